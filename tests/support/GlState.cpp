// SPDX-License-Identifier: MIT
#include "GlState.h"

#include <GL/gl.h>

#include <sstream>

namespace {

struct Named {
    GLenum name;
    const char* words;
};

#define NAMED(name) \
    Named { name, #name }

constexpr Named enables[] = {
    NAMED(GL_DEPTH_TEST),     NAMED(GL_BLEND),         NAMED(GL_CULL_FACE),
    NAMED(GL_COLOR_MATERIAL), NAMED(GL_LIGHTING),      NAMED(GL_LIGHT0),
    NAMED(GL_NORMALIZE),      NAMED(GL_ALPHA_TEST),    NAMED(GL_STENCIL_TEST),
    NAMED(GL_SCISSOR_TEST),   NAMED(GL_TEXTURE_2D),    NAMED(GL_TEXTURE_GEN_S),
    NAMED(GL_TEXTURE_GEN_T),  NAMED(GL_TEXTURE_GEN_R), NAMED(GL_TEXTURE_GEN_Q),
};

constexpr Named numbers[] = {
    NAMED(GL_DEPTH_WRITEMASK),
    NAMED(GL_DEPTH_FUNC),
    NAMED(GL_BLEND_SRC),
    NAMED(GL_BLEND_DST),
    NAMED(GL_CULL_FACE_MODE),
    NAMED(GL_FRONT_FACE),
    NAMED(GL_ALPHA_TEST_FUNC),
    NAMED(GL_ALPHA_TEST_REF),
    NAMED(GL_STENCIL_FUNC),
    NAMED(GL_STENCIL_REF),
    NAMED(GL_STENCIL_FAIL),
    NAMED(GL_STENCIL_PASS_DEPTH_FAIL),
    NAMED(GL_STENCIL_PASS_DEPTH_PASS),
    NAMED(GL_COLOR_WRITEMASK),
    NAMED(GL_SHADE_MODEL),
    NAMED(GL_MATRIX_MODE),
    NAMED(GL_COLOR_MATERIAL_FACE),
    NAMED(GL_COLOR_MATERIAL_PARAMETER),
    NAMED(GL_TEXTURE_BINDING_2D),
    NAMED(GL_CURRENT_COLOR),
    NAMED(GL_TEXTURE_MATRIX),
    NAMED(GL_COLOR_CLEAR_VALUE),
    NAMED(GL_DEPTH_CLEAR_VALUE),
};

constexpr Named materials[] = {NAMED(GL_AMBIENT), NAMED(GL_DIFFUSE), NAMED(GL_SPECULAR),
                               NAMED(GL_EMISSION)};

// The values of the enumerated pieces above, so that a difference reads "GL_BACK, GL_FRONT".
constexpr Named values[] = {
    NAMED(GL_FRONT),
    NAMED(GL_BACK),
    NAMED(GL_FRONT_AND_BACK),
    NAMED(GL_NEVER),
    NAMED(GL_LESS),
    NAMED(GL_EQUAL),
    NAMED(GL_LEQUAL),
    NAMED(GL_GREATER),
    NAMED(GL_NOTEQUAL),
    NAMED(GL_GEQUAL),
    NAMED(GL_ALWAYS),
    NAMED(GL_SRC_ALPHA),
    NAMED(GL_ONE_MINUS_SRC_ALPHA),
    NAMED(GL_DST_COLOR),
    NAMED(GL_KEEP),
    NAMED(GL_INCR),
    NAMED(GL_DECR),
    NAMED(GL_REPLACE),
    NAMED(GL_MODELVIEW),
    NAMED(GL_PROJECTION),
    NAMED(GL_TEXTURE),
    NAMED(GL_SMOOTH),
    NAMED(GL_FLAT),
    NAMED(GL_CCW),
    NAMED(GL_CW),
    NAMED(GL_AMBIENT_AND_DIFFUSE),
    NAMED(GL_AMBIENT),
    NAMED(GL_DIFFUSE),
    NAMED(GL_MODULATE),
    NAMED(GL_DECAL),
    NAMED(GL_BLEND),
    NAMED(GL_ADD),
    NAMED(GL_EYE_LINEAR),
    NAMED(GL_OBJECT_LINEAR),
    NAMED(GL_SPHERE_MAP),
};

constexpr Named generated[] = {NAMED(GL_S), NAMED(GL_T), NAMED(GL_R), NAMED(GL_Q)};

#undef NAMED

bool enumerated(GLenum piece) {
    for (GLenum e : {GL_DEPTH_FUNC, GL_BLEND_SRC, GL_BLEND_DST, GL_CULL_FACE_MODE, GL_FRONT_FACE,
                     GL_ALPHA_TEST_FUNC, GL_STENCIL_FUNC, GL_STENCIL_FAIL,
                     GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS, GL_SHADE_MODEL,
                     GL_MATRIX_MODE, GL_COLOR_MATERIAL_FACE, GL_COLOR_MATERIAL_PARAMETER})
        if (e == piece) return true;
    return false;
}

// GL_ZERO and GL_ONE share their values with GL_FALSE, GL_TRUE and GL_NONE: said as numbers.
std::string enumInWords(GLint value) {
    for (const Named& v : values)
        if (static_cast<GLint>(v.name) == value) return v.words;
    return std::to_string(value);
}

std::string inWords(const float* values, int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

}  // namespace

GlState readGlState() {
    GlState state;
    for (const Named& e : enables) state.emplace_back(e.words, glIsEnabled(e.name) ? "on" : "off");
    for (const Named& n : numbers) {
        if (enumerated(n.name)) {
            GLint value = 0;
            glGetIntegerv(n.name, &value);
            state.emplace_back(n.words, enumInWords(value));
            continue;
        }
        // The largest of these is a matrix; the rest leave the unused values as they were.
        float values[16] = {};
        glGetFloatv(n.name, values);
        const int count = n.name == GL_TEXTURE_MATRIX ? 16
                          : n.name == GL_CURRENT_COLOR || n.name == GL_COLOR_WRITEMASK ||
                                  n.name == GL_COLOR_CLEAR_VALUE
                              ? 4
                              : 1;
        state.emplace_back(n.words, inWords(values, count));
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    state.emplace_back("GL_TEXTURE_ENV_MODE", enumInWords(mode));
    for (const Named& g : generated) {
        glGetTexGeniv(g.name, GL_TEXTURE_GEN_MODE, &mode);
        state.emplace_back(std::string(g.words) + " GL_TEXTURE_GEN_MODE", enumInWords(mode));
    }
    for (const GLenum face : {GL_FRONT, GL_BACK})
        for (const Named& m : materials) {
            float values[4] = {};
            glGetMaterialfv(face, m.name, values);
            state.emplace_back(std::string(face == GL_FRONT ? "front " : "back ") + m.words,
                               inWords(values, 4));
        }
    return state;
}

std::string differences(const GlState& first, const GlState& second) {
    std::string found;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i].second != second[i].second)
            found += first[i].first + ": " + first[i].second + ", " + second[i].second + "\n";
    return found;
}
