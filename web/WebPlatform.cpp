// SPDX-License-Identifier: MIT
// The web platform's calls (WebPlatform.h), and what the page asks of a program: its tick count,
// where to stop ticking, a frame read back, a key pressed. State the emulation does not keep is
// kept here, in one record that glPushAttrib saves whole and glPopAttrib gives back.
#define HALOMERE_WEB_PLATFORM_ITSELF
#include "WebPlatform.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "GlutApp.h"

// The page's hooks (frame.html): where the title goes, the tick to stop at that the page asked
// for, and word of the first tick, whose frame is the first the page shows.
// These bodies are JavaScript, which clang-format would lay out as C++ (=== becomes == =).
// clang-format off
EM_JS(void, showTitle, (const char* title), {
    if (Module.onTitle) Module.onTitle(UTF8ToString(title));
});
EM_JS(int, stopTickAsked, (), { return Module.stopAt === undefined ? -1 : Module.stopAt; });
EM_JS(void, firstTickTaken, (), {
    if (Module.onFirstTick) Module.onFirstTick();
});
// clang-format on

namespace {

struct Colour {
    GLfloat v[4];
};

// What the emulation does not keep, or keeps where it cannot be read back.
struct State {
    bool depthTest = false, blend = false, cullFace = false, lighting = false;
    bool colourMaterial = false, light0 = false, normalize = false;
    GLboolean depthMask = GL_TRUE;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    GLenum culledFace = GL_BACK;
    GLenum colourMaterialFace = GL_FRONT_AND_BACK, colourMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    Colour colour{{1, 1, 1, 1}};
    Colour ambient{{0.2f, 0.2f, 0.2f, 1}}, diffuse{{0.8f, 0.8f, 0.8f, 1}};
};

State state;
std::vector<State> saved;

// The capabilities kept here, and where a state keeps each.
constexpr GLenum keptCapabilities[] = {GL_DEPTH_TEST, GL_BLEND,     GL_CULL_FACE,     GL_LIGHTING,
                                       GL_LIGHT0,     GL_NORMALIZE, GL_COLOR_MATERIAL};

bool* flagOf(State& kept, GLenum capability) {
    switch (capability) {
        case GL_DEPTH_TEST:
            return &kept.depthTest;
        case GL_BLEND:
            return &kept.blend;
        case GL_CULL_FACE:
            return &kept.cullFace;
        case GL_LIGHTING:
            return &kept.lighting;
        case GL_COLOR_MATERIAL:
            return &kept.colourMaterial;
        case GL_LIGHT0:
            return &kept.light0;
        case GL_NORMALIZE:
            return &kept.normalize;
        default:
            return nullptr;
    }
}

void setMaterial(GLenum name, const Colour& colour) {
    if (name == GL_AMBIENT) state.ambient = colour;
    if (name == GL_DIFFUSE) state.diffuse = colour;
    glMaterialfv(GL_FRONT_AND_BACK, name, colour.v);
}

// What colour material does: the current colour becomes the material it tracks.
void trackColour() {
    if (!state.colourMaterial) return;
    const GLenum mode = state.colourMaterialMode;
    if (mode == GL_AMBIENT || mode == GL_AMBIENT_AND_DIFFUSE) setMaterial(GL_AMBIENT, state.colour);
    if (mode == GL_DIFFUSE || mode == GL_AMBIENT_AND_DIFFUSE) setMaterial(GL_DIFFUSE, state.colour);
}

void setCapability(GLenum capability, bool on) {
    if (bool* flag = flagOf(state, capability)) *flag = on;
    // The emulation knows nothing of colour material: it is done here, in trackColour.
    if (capability == GL_COLOR_MATERIAL) {
        trackColour();
        return;
    }
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void multiply(const GLfloat m[16]) { glMultMatrixf(m); }

// The idle hook, called once per frame the browser shows, and the ticks taken so far.
void (*idleHook)() = nullptr;
int ticks = 0;
int stopAt = -1;  // no more ticks once this many are taken; -1: never stop

void tick() {
    if (stopAt >= 0 && ticks >= stopAt) return;
    ++ticks;
    if (idleHook) idleHook();
    if (ticks == 1) firstTickTaken();
}

std::vector<unsigned char> frame;

}  // namespace

void webEnable(GLenum capability) { setCapability(capability, true); }
void webDisable(GLenum capability) { setCapability(capability, false); }

GLboolean webIsEnabled(GLenum capability) {
    if (bool* flag = flagOf(state, capability)) return *flag ? GL_TRUE : GL_FALSE;
    return glIsEnabled(capability);
}

void webColorMaterial(GLenum face, GLenum mode) {
    state.colourMaterialFace = face;
    state.colourMaterialMode = mode;
    trackColour();
}

void webColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    state.colour = {{r, g, b, a}};
    glColor4f(r, g, b, a);
    trackColour();
}

void webColor4fv(const GLfloat* rgba) { webColor4f(rgba[0], rgba[1], rgba[2], rgba[3]); }

void webMaterialfv(GLenum, GLenum name, const GLfloat* values) {
    const Colour colour{{values[0], values[1], values[2], values[3]}};
    if (name == GL_AMBIENT_AND_DIFFUSE) {
        setMaterial(GL_AMBIENT, colour);
        setMaterial(GL_DIFFUSE, colour);
    } else {
        setMaterial(name, colour);
    }
}

void webGetMaterialfv(GLenum, GLenum name, GLfloat* values) {
    const Colour& colour = name == GL_AMBIENT ? state.ambient : state.diffuse;
    for (int i = 0; i < 4; ++i) values[i] = colour.v[i];
}

void webGetFloatv(GLenum name, GLfloat* values) {
    if (name == GL_CURRENT_COLOR)
        for (int i = 0; i < 4; ++i) values[i] = state.colour.v[i];
    else
        glGetFloatv(name, values);
}

void webGetIntegerv(GLenum name, GLint* values) {
    if (name == GL_COLOR_MATERIAL_FACE)
        *values = static_cast<GLint>(state.colourMaterialFace);
    else if (name == GL_COLOR_MATERIAL_PARAMETER)
        *values = static_cast<GLint>(state.colourMaterialMode);
    else
        glGetIntegerv(name, values);
}

void webDepthMask(GLboolean on) {
    state.depthMask = on;
    glDepthMask(on);
}

void webBlendFunc(GLenum source, GLenum destination) {
    state.blendSource = source;
    state.blendDestination = destination;
    glBlendFunc(source, destination);
}

void webCullFace(GLenum face) {
    state.culledFace = face;
    glCullFace(face);
}

// Saves all the state kept here, whatever the mask names: restoring more than was asked for
// gives back values that nothing between the push and the pop changed, so it changes nothing.
void webPushAttrib(GLbitfield) { saved.push_back(state); }

void webPopAttrib() {
    if (saved.empty()) return;
    State back = saved.back();
    saved.pop_back();
    state.colourMaterial = false;  // so that the materials below are set as they were saved
    setMaterial(GL_AMBIENT, back.ambient);
    setMaterial(GL_DIFFUSE, back.diffuse);
    state.colour = back.colour;
    glColor4fv(back.colour.v);
    // Colour material comes last, so that switching it on takes the restored colour.
    for (GLenum capability : keptCapabilities) setCapability(capability, *flagOf(back, capability));
    state.colourMaterialFace = back.colourMaterialFace;
    state.colourMaterialMode = back.colourMaterialMode;
    webDepthMask(back.depthMask);
    webBlendFunc(back.blendSource, back.blendDestination);
    webCullFace(back.culledFace);
}

void webPushClientAttrib(GLbitfield) {}
void webPopClientAttrib() {}

void webShadeModel(GLenum) {}

void webRecti(GLint x1, GLint y1, GLint x2, GLint y2) {
    glBegin(GL_TRIANGLES);
    glVertex2i(x1, y1);
    glVertex2i(x2, y1);
    glVertex2i(x2, y2);
    glVertex2i(x1, y1);
    glVertex2i(x2, y2);
    glVertex2i(x1, y2);
    glEnd();
}

void webRasterPos2i(GLint, GLint) {}
void webBitmapCharacter(void*, int) {}
int webBitmapWidth(void*, int) { return 0; }

// As GLU computes it: a rotation that turns the line of sight to -z, then the eye to the origin,
// multiplied onto the current matrix.
void webLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
               GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    double f[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
    const double fLength = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& c : f) c /= fLength;
    double s[3] = {f[1] * upZ - f[2] * upY, f[2] * upX - f[0] * upZ, f[0] * upY - f[1] * upX};
    const double sLength = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double& c : s) c /= sLength;
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                         s[0] * f[1] - s[1] * f[0]};
    const GLfloat m[16] = {GLfloat(s[0]),
                           GLfloat(u[0]),
                           GLfloat(-f[0]),
                           0,
                           GLfloat(s[1]),
                           GLfloat(u[1]),
                           GLfloat(-f[1]),
                           0,
                           GLfloat(s[2]),
                           GLfloat(u[2]),
                           GLfloat(-f[2]),
                           0,
                           0,
                           0,
                           0,
                           1};
    multiply(m);
    glTranslatef(GLfloat(-eyeX), GLfloat(-eyeY), GLfloat(-eyeZ));
}

// As GLU computes it, multiplied onto the current matrix.
void webPerspective(GLdouble fieldOfView, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double f = 1.0 / std::tan(fieldOfView * M_PI / 360.0);
    const double depth = zNear - zFar;
    const GLfloat m[16] = {GLfloat(f / aspect),
                           0,
                           0,
                           0,
                           0,
                           GLfloat(f),
                           0,
                           0,
                           0,
                           0,
                           GLfloat((zFar + zNear) / depth),
                           -1,
                           0,
                           0,
                           GLfloat(2 * zFar * zNear / depth),
                           0};
    multiply(m);
}

// freeglut's solid sphere: the poles on z, the stacks from the +z pole down, each a triangle
// strip around the slices in the same order, with the same normals (the unit position), so that
// its triangles reach the framebuffer in the same order as freeglut's.
void webSolidSphere(GLdouble radius, GLint slices, GLint stacks) {
    std::vector<double> sinSlice(slices), cosSlice(slices), sinStack(stacks + 1),
        cosStack(stacks + 1);
    for (int j = 0; j < slices; ++j) {
        const double angle = -2 * M_PI * j / slices;
        sinSlice[j] = std::sin(angle);
        cosSlice[j] = std::cos(angle);
    }
    for (int i = 0; i <= stacks; ++i) {
        const double angle = M_PI * i / stacks;
        sinStack[i] = std::sin(angle);
        cosStack[i] = std::cos(angle);
    }
    // Vertex k of freeglut's array: 0 the top pole, then each inner ring, then the bottom pole.
    const int bottom = 1 + (stacks - 1) * slices;
    auto vertex = [&](int k) {
        double x = 0, y = 0, z = 1;
        if (k == bottom) {
            z = -1;
        } else if (k > 0) {
            const int ring = (k - 1) / slices + 1, slice = (k - 1) % slices;
            x = cosSlice[slice] * sinStack[ring];
            y = sinSlice[slice] * sinStack[ring];
            z = cosStack[ring];
        }
        glNormal3f(GLfloat(x), GLfloat(y), GLfloat(z));
        glVertex3f(GLfloat(x * radius), GLfloat(y * radius), GLfloat(z * radius));
    };
    for (int stack = 0; stack < stacks; ++stack) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= slices; ++j) {
            const int slice = j % slices;
            if (stack == 0) {
                vertex(1 + slice);
                vertex(0);
            } else if (stack == stacks - 1) {
                vertex(bottom);
                vertex(1 + (stacks - 2) * slices + slice);
            } else {
                const int offset = 1 + (stack - 1) * slices;
                vertex(offset + slice + slices);
                vertex(offset + slice);
            }
        }
        glEnd();
    }
}

void webShowWindow() {}

void webSetWindowTitle(const char* title) { showTitle(title); }

void webIdleFunc(void (*idle)()) { idleHook = idle; }

// GLUT's own main loop reshapes the window and asks for a first display; the ticks come from
// the browser's animation frames, one per frame shown.
void webMainLoop() {
    stopAt = stopTickAsked();
    emscripten_set_main_loop(tick, 0, 0);
    glutMainLoop();
}

// What the page asks of the program.
extern "C" {

EMSCRIPTEN_KEEPALIVE int webTicks() { return ticks; }

// Ticks on until this many ticks have been taken in all, then holds still.
EMSCRIPTEN_KEEPALIVE void webRunTo(int tick) { stopAt = tick; }

// Draws the frame of the tick reached and reads it back, bottom row first, RGBA: read in the
// same task as it is drawn, before the browser shows and discards it.
EMSCRIPTEN_KEEPALIVE unsigned char* webFrame(int width, int height) {
    GlutApp::instance->display();
    frame.assign(4 * static_cast<size_t>(width) * height, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame.data();
}

// A key, as GLUT hands it to the program.
EMSCRIPTEN_KEEPALIVE void webKey(int key) {
    GlutApp::instance->keyboard(static_cast<unsigned char>(key));
}

// Ends the program's run as Escape's exit() means to: the C library's exit leaves the page's
// runtime and its main loop running, so the exit is forced.
void __wrap_exit(int status) { emscripten_force_exit(status); }
}

// The fonts GLUT's header names by address; nothing is drawn with them here.
extern "C" {
void* glutBitmap9By15 = nullptr;
void* glutBitmap8By13 = nullptr;
void* glutBitmapTimesRoman10 = nullptr;
void* glutBitmapTimesRoman24 = nullptr;
void* glutBitmapHelvetica10 = nullptr;
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;
}
