// SPDX-License-Identifier: MIT
// Depth peeling drawn by fixed-function OpenGL: a second depth test made of depth textures,
// texture coordinate generation, the shadow comparison and the alpha test, the layers kept in
// textures copied from the frame and blended back far to near. Not built for the web page,
// whose emulation of fixed-function OpenGL has none of those (PagePeels.cpp peels there).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Crossing.h"
#include "CrossingValues.h"
#include "FramePeels.h"
#include "GlutHeaders.h"
#include "Overlay.h"
#include "SceneValues.h"

// OpenGL 1.4 made these core; headers that stop at 1.1 (Windows') lack the names.
#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif
#ifndef GL_DEPTH_COMPONENT24_ARB
#define GL_DEPTH_COMPONENT24_ARB 0x81A6
#endif
#ifndef GL_DEPTH_TEXTURE_MODE_ARB
#define GL_DEPTH_TEXTURE_MODE_ARB 0x884B
#endif
#ifndef GL_TEXTURE_COMPARE_MODE_ARB
#define GL_TEXTURE_COMPARE_MODE_ARB 0x884C
#endif
#ifndef GL_TEXTURE_COMPARE_FUNC_ARB
#define GL_TEXTURE_COMPARE_FUNC_ARB 0x884D
#endif
#ifndef GL_COMPARE_R_TO_TEXTURE_ARB
#define GL_COMPARE_R_TO_TEXTURE_ARB 0x884E
#endif

namespace {

namespace v = sceneValues;

// What a peel changes and takes back. Not the current colour or the lighting: taking those back
// leaves the material as the last glColor made it in some implementations (Mesa's), and the next
// frame's glColor of the same colour would then not reach it.
constexpr GLbitfield peelState = GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                 GL_STENCIL_BUFFER_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT |
                                 GL_SCISSOR_BIT;

// The textures a frame uses, by slot: the opaque frame's colour and depth; the last peel's depth;
// and per peel, its layer's colour and its layer's alpha.
constexpr std::size_t opaqueSlot = 0, opaqueDepthSlot = 1, lastPeelSlot = 2;
std::size_t colourSlot(int peel) { return 1 + 2 * static_cast<std::size_t>(peel); }
std::size_t alphaSlot(int peel) { return 2 + 2 * static_cast<std::size_t>(peel); }

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// A box of pixels, (x, y) its bottom left.
struct Box {
    int x, y, width, height;
    bool empty() const { return width <= 0 || height <= 0; }
};

Box unionOf(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

Box intersectionOf(const Box& a, const Box& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The frame's size and the textures' (square, a power of two, as OpenGL 1.1 wants them), and the
// boxes the translucent spheres lie in: both together, outside which peeling changes nothing,
// and where both lie, outside which no pixel has more than two layers.
struct Frame {
    int width, height, size;
    Box spheres, overlap;
    Box whole() const { return {0, 0, width, height}; }
    // Where peel peel can find a surface. A closed convex shape lies over a pixel at most twice,
    // front and back, so a pixel under one sphere has at most two layers: peels 3 and 4 find
    // surfaces only where both spheres lie, and later peels none.
    Box ofPeel(int peel) const {
        return peel <= 2 ? spheres : peel <= 4 ? overlap : Box{0, 0, 0, 0};
    }
};

// The box around the corners of the cube that holds a sphere, through the modelview and
// projection matrices given, a pixel wider each way and within the frame; the whole frame if a
// corner lies behind the eye.
Box boxOf(const std::array<float, 3>& centre, double radius, const GLfloat* modelview,
          const GLfloat* projection, int width, int height) {
    double left = width, right = 0, bottom = height, top = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const double p[4] = {centre[0] + ((corner & 1) ? radius : -radius),
                             centre[1] + ((corner & 2) ? radius : -radius),
                             centre[2] + ((corner & 4) ? radius : -radius), 1};
        double eye[4] = {0, 0, 0, 0}, clip[4] = {0, 0, 0, 0};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) eye[r] += modelview[4 * c + r] * p[c];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) clip[r] += projection[4 * c + r] * eye[c];
        if (clip[3] <= 0) return {0, 0, width, height};
        const double x = (clip[0] / clip[3] + 1) / 2 * width;
        const double y = (clip[1] / clip[3] + 1) / 2 * height;
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(top)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The frame, with the boxes of the translucent spheres through the current matrices.
Frame frameOf(const SceneSteps& scene, int width, int height) {
    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const Box red = boxOf({0, 0, 0}, v::redRadius, modelview, projection, width, height);
    const Box blue =
        boxOf(scene.blueCentre(), crossing::blueRadius, modelview, projection, width, height);
    return {width, height, powerOfTwoAtLeast(std::max(width, height)), unionOf(red, blue),
            intersectionOf(red, blue)};
}

// Binds texture, giving it room for the frame's texels in format (GL_RGB8, GL_INTENSITY8 or
// GL_DEPTH_COMPONENT24_ARB) first if it has not that yet.
void bindSized(GLuint texture, const Frame& frame, GLenum format) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint have = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &have);
    if (have == frame.size) return;
    const bool depth = format == GL_DEPTH_COMPONENT24_ARB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), frame.size, frame.size, 0,
                 depth ? GL_DEPTH_COMPONENT : GL_RGB, depth ? GL_UNSIGNED_INT : GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

// Copies the frame within box into the texture in slot, each pixel to its own texel, as format
// keeps it: its colour (GL_RGB8), its red as every channel (GL_INTENSITY8) or its depth
// (GL_DEPTH_COMPONENT24_ARB, as deep as the gallery's depth buffer, which the software renderer
// copies from faster than into a format of its own choosing).
void copyInto(SceneSteps& scene, std::size_t slot, const Frame& frame, const Box& box,
              GLenum format) {
    glPushAttrib(GL_TEXTURE_BIT);
    bindSized(scene.ownTexture(slot), frame, format);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.x, box.y, box.width, box.height);
    glPopAttrib();
}

// Selects the texture unit (0 or 1) that the texture calls after it set. OpenGL 1.3 made it
// core; Windows' OpenGL 1.1 library gives it only by name, once a context is current.
void selectTextureUnit(int unit) {
    const auto name = static_cast<GLenum>(GL_TEXTURE0_ARB + unit);
#ifdef _WIN32
    using Select = void(APIENTRY*)(GLenum);
    static const auto select =
        reinterpret_cast<Select>(reinterpret_cast<void*>(wglGetProcAddress("glActiveTextureARB")));
    select(name);
#else
    glActiveTexture(name);
#endif
}

// On the selected texture unit, within an Overlay, the texture in slot applied as env says, each
// texel on its own pixel: its coordinates are generated from the overlay's, which are pixels.
void applyTexture(SceneSteps& scene, std::size_t slot, const Frame& frame, GLenum env) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, scene.ownTexture(slot));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(env));
    const float texel = 1.0f / static_cast<float>(frame.size);
    const GLfloat across[4] = {texel, 0, 0, 0}, up[4] = {0, texel, 0, 0};
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(GL_S, GL_OBJECT_PLANE, across);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, up);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}

void fillBox(const Box& box) { glRecti(box.x, box.y, box.x + box.width, box.y + box.height); }

// The opaque frame, as copied before the first peel, back in place.
void restoreOpaque(SceneSteps& scene, const Frame& frame) {
    const Overlay overlay(frame.width, frame.height);
    applyTexture(scene, opaqueSlot, frame, GL_REPLACE);
    fillBox(frame.whole());
}

// Peel peel's layer over what the framebuffer holds, as one quad over the peel's box: unit 0
// gives the layer's alpha in every channel, unit 1 multiplies its colour by that, and blending
// adds what lies under it times 1 - alpha.
void compositeLayer(SceneSteps& scene, int peel, const Frame& frame) {
    const Overlay overlay(frame.width, frame.height);
    applyTexture(scene, alphaSlot(peel), frame, GL_REPLACE);
    selectTextureUnit(1);
    applyTexture(scene, colourSlot(peel), frame, GL_MODULATE);
    selectTextureUnit(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    fillBox(frame.ofPeel(peel));
}

// On the selected texture unit, the depth texture in slot compared with each fragment's own
// depth: texture coordinates generated from eye coordinates and carried through the projection
// into window coordinates, (s, t) onto the texel under the fragment and r the fragment's depth
// moved by shift. The comparison's result, 1 where r and the texel's depth meet test, else 0,
// becomes the texture's alpha and modulates the fragment's, which the alpha test then meets.
void compareDepthWith(SceneSteps& scene, std::size_t slot, GLenum test, float shift,
                      const Frame& frame) {
    glBindTexture(GL_TEXTURE_2D, scene.ownTexture(slot));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, GL_COMPARE_R_TO_TEXTURE_ARB);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, static_cast<GLint>(test));
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE_ARB, GL_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPushMatrix();
    glLoadIdentity();
    const GLenum coordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    const GLenum generated[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                 GL_TEXTURE_GEN_Q};
    for (int i = 0; i < 4; ++i) {
        GLfloat plane[4] = {0, 0, 0, 0};
        plane[i] = 1;
        // Given with the identity modelview, each plane picks one eye coordinate.
        glTexGeni(coordinates[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coordinates[i], GL_EYE_PLANE, plane);
        glEnable(generated[i]);
    }
    glPopMatrix();
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glScalef(static_cast<float>(frame.width) / frame.size,
             static_cast<float>(frame.height) / frame.size, 1.0f);
    glTranslatef(0.5f, 0.5f, 0.5f + shift);
    glScalef(0.5f, 0.5f, 0.5f);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}

// The depth tests of each peel after the first, beside the depth buffer's: on two texture units,
// a fragment is kept where it lies behind the last peel (unit 0) and in front of the opaque
// sphere (unit 1), each by the bias; the depth buffer, cleared, keeps the nearest of those.
void keepBetweenLastPeelAndOpaque(SceneSteps& scene, const Frame& frame) {
    selectTextureUnit(1);
    compareDepthWith(scene, opaqueDepthSlot, GL_LEQUAL, peeling::bias, frame);
    selectTextureUnit(0);
    compareDepthWith(scene, lastPeelSlot, GL_GEQUAL, -peeling::bias, frame);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
}

// Takes back the texture matrices that keepBetweenLastPeelAndOpaque set; the rest of its state
// the attribute stack takes back.
void endComparisons() {
    glMatrixMode(GL_TEXTURE);
    for (int unit : {1, 0}) {
        selectTextureUnit(unit);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
}

// Each marked sphere's alpha, as a grey, where the stencil buffer holds its mark: the alpha of
// the layer just peeled. Where no surface was peeled the peel's black stays, an alpha of 0.
// Colour material is off while the quads take their colour, so the material stays as the
// spheres left it.
void drawAlphas(SceneSteps& scene, const Frame& frame, const Box& box) {
    const Overlay overlay(frame.width, frame.height);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const auto& [mark, alpha] : {std::pair{peeling::redMark, scene.redColour()[3]},
                                      std::pair{peeling::blueMark, crossing::blue[3]}}) {
        glStencilFunc(GL_EQUAL, mark, ~0u);
        glColor3f(alpha, alpha, alpha);
        fillBox(box);
    }
}

void clearColour(float grey, float alpha) {
    glClearColor(grey, grey, grey, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The depth buffer cleared and the opaque sphere's depth drawn in it alone, the colours left as
// they are.
void drawOpaqueDepth(SceneSteps& scene) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(scene.yellowOffset(), 0.0f, 0.0f);
    glutSolidSphere(v::yellowRadius, v::sphereSlices, v::sphereStacks);
    glPopMatrix();
    glPopAttrib();
}

// Peel peel: the nearest translucent surface in front of the opaque sphere and behind the last
// peel, drawn once, unblended, over black; its colour, its alpha (drawn from the spheres' marks)
// and its depth (for the next peel) each kept in a texture; and where stepping stops here, the
// layer alone over white. The first peel's depth test is the opaque pass's own depth buffer.
// Nothing outside the peel's box (see Frame::ofPeel) is drawn or copied.
// A layer whose alpha is 0 is passed over from the second peel on, by the alpha test; it would
// add nothing to the picture.
void drawPeel(SceneSteps& scene, int peel, int peels, const Frame& frame) {
    glPushAttrib(peelState);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (peel > 1 ? GL_DEPTH_BUFFER_BIT : 0));
    // Only the peel's box is drawn, which saves most where it is smallest. The clear is not
    // clipped: the software renderer clears a clipped box slower than the whole frame.
    const Box box = frame.ofPeel(peel);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    if (peel > 1) keepBetweenLastPeelAndOpaque(scene, frame);
    if (peel == 1) {
        // The nearest surface of closed, convex shapes seen from outside them faces the eye:
        // the back faces cannot win the first peel, and need not be drawn for it.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    drawTranslucentSpheres(scene, true);
    if (peel > 1) endComparisons();
    glPopAttrib();
    copyInto(scene, colourSlot(peel), frame, box, GL_RGB8);
    if (peel < peels) copyInto(scene, lastPeelSlot, frame, box, GL_DEPTH_COMPONENT24_ARB);
    drawAlphas(scene, frame, box);
    copyInto(scene, alphaSlot(peel), frame, box, GL_INTENSITY8);

    if (!scene.shownLast()) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    clearColour(1, 1);
    glPopAttrib();
    compositeLayer(scene, peel, frame);
}

// The layers far to near over the opaque frame, and the opaque sphere's depth back in the depth
// buffer, as the frame would leave it drawn in one pass.
void drawComposite(SceneSteps& scene, int peels, const Frame& frame) {
    restoreOpaque(scene, frame);
    for (int k = peels; k >= 1; --k) compositeLayer(scene, k, frame);
    drawOpaqueDepth(scene);
}

}  // namespace

// The frame's boxes, worked out once, and the opaque frame kept before the first peel.
void drawPeels(SceneSteps& scene, int width, int height, int peels) {
    const Frame frame = frameOf(scene, width, height);
    copyInto(scene, opaqueSlot, frame, frame.whole(), GL_RGB8);
    copyInto(scene, opaqueDepthSlot, frame, frame.spheres, GL_DEPTH_COMPONENT24_ARB);
    takePeelSteps(
        scene, peels, [&](int peel) { drawPeel(scene, peel, peels, frame); },
        [&] { drawComposite(scene, peels, frame); });
}
