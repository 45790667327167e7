// SPDX-License-Identifier: MIT
// The web platform: what the programs need of OpenGL 1.1, GLU and GLUT, supplied on top of
// Emscripten's legacy GL emulation (WebGL underneath) and its GLUT, for the programs compiled to
// WebAssembly. app/GlutHeaders.h includes this instead of the GLUT header when building for the
// web, so the shell, the scene and the gallery compile unchanged. WebGl.cpp fills OpenGL's and
// GLU's gaps; PageBridge.cpp GLUT's, and joins the program to its page.
//
// Supplied or mended here, each call renamed to the version below by a macro:
//   [x] glutSolidSphere: missing; drawn with the same slices, stacks, order and normals as freeglut
//   [x] colour material: the emulation ignores GL_COLOR_MATERIAL; glColor sets the material here
//   [x] glMaterialfv with GL_AMBIENT_AND_DIFFUSE, which the emulation rejects
//   [x] gluLookAt, whose emulation leaves the matrix unchanged, and gluPerspective, whose
//       emulation replaces the matrix instead of multiplying it
//   [x] glPushAttrib / glPopAttrib, missing: the state kept here, by the groups the mask names
//   [x] glGetFloatv(GL_CURRENT_COLOR), glGetMaterialfv and the colour material queries
//   [x] glRecti, missing; glShadeModel, which only prints a TODO (shading is always smooth)
//   [x] glDrawElements of triangles over packed float vertex and normal arrays, which the
//       emulation draws with a stale material: drawn in immediate mode
//   [x] glutShowWindow and glutSetWindowTitle, missing (the title goes to the page)
//   [x] glutIdleFunc and glutMainLoop: one idle tick per frame the browser shows, where GLUT's
//       emulation ticks on a 4 ms timer, several times per frame shown
//   [x] depth peeling, which the emulation cannot do (it has no texture coordinate generation
//       and no shadow comparison): drawn by WebGL's own shaders and depth textures instead, called
//       by name (WebPeel.cpp, WebPeel.js)
//   [x] glutDisplayFunc and glutKeyboardFunc: GLUT's, with the callbacks also kept, through
//       which the page draws a frame to read back and presses a key
// Not supplied:
//   [ ] bitmap text (glutBitmapCharacter, glRasterPos): not used; the gallery's caption goes to
//       the page, which shows it beside the canvas (gallery/views/PageCaption.cpp)
//   [ ] glPushClientAttrib: nothing to keep, as the pixel store is only ever set, not read
#pragma once

#include <GL/glut.h>

#ifndef GL_CURRENT_COLOR
#define GL_CURRENT_COLOR 0x0B00
#endif

void webEnable(GLenum capability);
void webDisable(GLenum capability);
GLboolean webIsEnabled(GLenum capability);
void webColorMaterial(GLenum face, GLenum mode);
void webColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void webColor4fv(const GLfloat* rgba);
void webMaterialfv(GLenum face, GLenum name, const GLfloat* values);
void webGetMaterialfv(GLenum face, GLenum name, GLfloat* values);
void webGetFloatv(GLenum name, GLfloat* values);
void webGetIntegerv(GLenum name, GLint* values);
void webDepthMask(GLboolean on);
void webBlendFunc(GLenum source, GLenum destination);
void webCullFace(GLenum face);
void webPushAttrib(GLbitfield mask);
void webPopAttrib();
void webPushClientAttrib(GLbitfield mask);
void webPopClientAttrib();
void webShadeModel(GLenum mode);
void webRecti(GLint x1, GLint y1, GLint x2, GLint y2);
void webVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void webNormalPointer(GLenum type, GLsizei stride, const void* pointer);
void webDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
void webLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ);
void webPerspective(GLdouble fieldOfView, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void webSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void webShowWindow();
void webSetWindowTitle(const char* title);
void webDisplayFunc(void (*display)());
void webKeyboardFunc(void (*keyboard)(unsigned char, int, int));
void webIdleFunc(void (*idle)());
void webMainLoop();

// Depth peeling on the page. A sphere as the peels draw it: where its centre is in the
// modelview's space, its radius, and its colour (the ambient and diffuse material).
struct WebSphere {
    float centre[3];
    float radius;
    float colour[4];
};
// What the page lacks for peeling, in words, with WebGL's extensions hidden when plain; empty
// when it lacks nothing.
const char* webPeelingLacks(bool plain);
// A frame to peel: its size in pixels, each sphere's slices and stacks, and how far behind the
// last peel's depth a surface must lie to be peeled next (window depth units).
struct WebPeelFrame {
    int width, height, slices, stacks;
    float bias;
};
// Peel peel of peels, each sphere freeglut's, lit as the emulation lights, through the current
// matrices: into a layer of its own, the nearest surface of the translucent spheres that lies in
// front of the opaque sphere and, from the second peel on, behind the last peel's. alone: the
// frame then shows the layer alone, over white.
void webPeel(int peel, int peels, const WebPeelFrame& frame, const WebSphere& opaque,
             const WebSphere* translucent, int count, bool alone);
// The layers from peel peels down to the first blended over the frame, as depth peeling's
// composite.
void webCompositePeels(int peels);

#ifndef HALOMERE_WEB_PLATFORM_ITSELF
#define glEnable webEnable
#define glDisable webDisable
#define glIsEnabled webIsEnabled
#define glColorMaterial webColorMaterial
#define glColor4f webColor4f
#define glColor4fv webColor4fv
#define glMaterialfv webMaterialfv
#define glGetMaterialfv webGetMaterialfv
#define glGetFloatv webGetFloatv
#define glGetIntegerv webGetIntegerv
#define glDepthMask webDepthMask
#define glBlendFunc webBlendFunc
#define glCullFace webCullFace
#define glPushAttrib webPushAttrib
#define glPopAttrib webPopAttrib
#define glPushClientAttrib webPushClientAttrib
#define glPopClientAttrib webPopClientAttrib
#define glShadeModel webShadeModel
#define glRecti webRecti
#define glVertexPointer webVertexPointer
#define glNormalPointer webNormalPointer
#define glDrawElements webDrawElements
#define gluLookAt webLookAt
#define gluPerspective webPerspective
#define glutSolidSphere webSolidSphere
#define glutShowWindow webShowWindow
#define glutSetWindowTitle webSetWindowTitle
#define glutDisplayFunc webDisplayFunc
#define glutKeyboardFunc webKeyboardFunc
#define glutIdleFunc webIdleFunc
#define glutMainLoop webMainLoop
#endif
