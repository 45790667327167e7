// SPDX-License-Identifier: MIT
// What the programs need of OpenGL 1.1 and GLU that Emscripten's legacy GL emulation lacks or
// gets wrong, supplied on top of it, with freeglut's solid sphere (see WebPlatform.h). State the
// emulation does not keep is kept here, in one record that the attribute stack saves. Nothing
// here speaks to the page; that is PageBridge.cpp's.
#define HALOMERE_WEB_PLATFORM_ITSELF
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "GlutSphere.h"
#include "WebPlatform.h"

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
    Colour specular{{0, 0, 0, 1}};
};

State state;
// The attribute stack: each entry the state when it was pushed and the groups to give back.
struct Pushed {
    State state;
    GLbitfield mask;
};
std::vector<Pushed> saved;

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

// The attribute groups that hold each kept capability's switch, besides GL_ENABLE_BIT.
GLbitfield groupsOf(GLenum capability) {
    switch (capability) {
        case GL_DEPTH_TEST:
            return GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT;
        case GL_BLEND:
            return GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT;
        case GL_CULL_FACE:
            return GL_ENABLE_BIT | GL_POLYGON_BIT;
        case GL_NORMALIZE:
            return GL_ENABLE_BIT | GL_TRANSFORM_BIT;
        default:  // lighting, light 0, colour material
            return GL_ENABLE_BIT | GL_LIGHTING_BIT;
    }
}

// Where the state keeps a material parameter, or null for one it does not keep.
Colour* materialOf(State& kept, GLenum name) {
    switch (name) {
        case GL_AMBIENT:
            return &kept.ambient;
        case GL_DIFFUSE:
            return &kept.diffuse;
        case GL_SPECULAR:
            return &kept.specular;
        default:
            return nullptr;
    }
}

void setMaterial(GLenum name, const Colour& colour) {
    if (Colour* kept = materialOf(state, name)) *kept = colour;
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

// Answers for the colours kept here (ambient, diffuse, specular: the ones the emulation takes);
// for any other name, which the emulation cannot answer either, values are left as they are.
void webGetMaterialfv(GLenum, GLenum name, GLfloat* values) {
    if (const Colour* colour = materialOf(state, name))
        for (int i = 0; i < 4; ++i) values[i] = colour->v[i];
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

// Gives back, of the state kept here, what the groups that the push named hold: the current
// colour (GL_CURRENT_BIT), the switches (GL_ENABLE_BIT and each switch's own group), materials and
// colour material (GL_LIGHTING_BIT), the depth write mask (GL_DEPTH_BUFFER_BIT), the blend
// function (GL_COLOR_BUFFER_BIT) and the culled face (GL_POLYGON_BIT). State kept by the emulation
// itself, such as the light's or the viewport, is not saved: nothing here pushes it.
void webPushAttrib(GLbitfield mask) { saved.push_back({state, mask}); }

void webPopAttrib() {
    if (saved.empty()) return;
    const GLbitfield mask = saved.back().mask;
    State was = saved.back().state;
    saved.pop_back();
    const bool colourMaterial = state.colourMaterial;
    state.colourMaterial = false;  // so that the materials below are set as they were saved
    if (mask & GL_LIGHTING_BIT) {
        setMaterial(GL_AMBIENT, was.ambient);
        setMaterial(GL_DIFFUSE, was.diffuse);
        setMaterial(GL_SPECULAR, was.specular);
        state.colourMaterialFace = was.colourMaterialFace;
        state.colourMaterialMode = was.colourMaterialMode;
    }
    if (mask & GL_CURRENT_BIT) {
        state.colour = was.colour;
        glColor4fv(was.colour.v);
    }
    state.colourMaterial = colourMaterial;
    // Colour material comes last, so that switching it on takes the restored colour.
    for (GLenum capability : keptCapabilities)
        if (mask & groupsOf(capability)) setCapability(capability, *flagOf(was, capability));
    if (mask & GL_DEPTH_BUFFER_BIT) webDepthMask(was.depthMask);
    if (mask & GL_COLOR_BUFFER_BIT) webBlendFunc(was.blendSource, was.blendDestination);
    if (mask & GL_POLYGON_BIT) webCullFace(was.culledFace);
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

namespace {
const GLfloat* vertexArray = nullptr;  // the client arrays as glVertexPointer and glNormalPointer
const GLfloat* normalArray = nullptr;  // give them, when tightly packed floats
}  // namespace

void webVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    vertexArray = size == 3 && type == GL_FLOAT && stride == 0
                      ? static_cast<const GLfloat*>(pointer)
                      : nullptr;
    glVertexPointer(size, type, stride, pointer);
}

void webNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
    normalArray = type == GL_FLOAT && stride == 0 ? static_cast<const GLfloat*>(pointer) : nullptr;
    glNormalPointer(type, stride, pointer);
}

// The emulation draws client arrays with the material of its first such draw, whatever colour
// material has made of it since; triangles from packed float arrays are drawn in immediate mode
// instead, which takes the current material, a few hundred at a time (as much as one glBegin
// of the emulation holds).
void webDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (mode != GL_TRIANGLES || type != GL_UNSIGNED_SHORT || !vertexArray || !normalArray) {
        glDrawElements(mode, count, type, indices);
        return;
    }
    const auto* index = static_cast<const GLushort*>(indices);
    constexpr GLsizei batch = 3 * 256;
    for (GLsizei first = 0; first < count; first += batch) {
        glBegin(GL_TRIANGLES);
        for (GLsizei i = first; i < std::min(count, first + batch); ++i) {
            glNormal3fv(normalArray + 3 * index[i]);
            glVertex3fv(vertexArray + 3 * index[i]);
        }
        glEnd();
    }
}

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

// freeglut's solid sphere, its triangles in the same order and with the same normals, so that
// they reach the framebuffer as freeglut's do.
void webSolidSphere(GLdouble radius, GLint slices, GLint stacks) {
    const std::vector<std::array<double, 3>> strips = glutSphereStrips(slices, stacks);
    const std::size_t strip = 2 * static_cast<std::size_t>(slices + 1);
    for (std::size_t first = 0; first < strips.size(); first += strip) {
        glBegin(GL_TRIANGLE_STRIP);
        for (std::size_t i = first; i < first + strip; ++i) {
            const auto& [x, y, z] = strips[i];
            glNormal3f(GLfloat(x), GLfloat(y), GLfloat(z));
            glVertex3f(GLfloat(x * radius), GLfloat(y * radius), GLfloat(z * radius));
        }
        glEnd();
    }
}
