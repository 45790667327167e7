// SPDX-License-Identifier: MIT
#include "GlState.h"

#include <GL/gl.h>

#include <algorithm>
#include <sstream>

namespace {

struct Named {
    GLenum name;
    const char* words;
};

// Stringizing the token makes the text exactly the name passed, so NAMED(GL_BLEND) gives
// {GL_BLEND, "GL_BLEND"}.
#define NAMED(name) \
    Named { name, #name }

// Capabilities read with glIsEnabled and given as on or off.
constexpr Named enables[] = {
    NAMED(GL_DEPTH_TEST),   NAMED(GL_BLEND),        NAMED(GL_CULL_FACE), NAMED(GL_COLOR_MATERIAL),
    NAMED(GL_LIGHTING),     NAMED(GL_LIGHT0),       NAMED(GL_NORMALIZE), NAMED(GL_ALPHA_TEST),
    NAMED(GL_STENCIL_TEST), NAMED(GL_SCISSOR_TEST),
};

// Each texture unit's own.
constexpr Named textureEnables[] = {
    NAMED(GL_TEXTURE_2D),    NAMED(GL_TEXTURE_GEN_S), NAMED(GL_TEXTURE_GEN_T),
    NAMED(GL_TEXTURE_GEN_R), NAMED(GL_TEXTURE_GEN_Q),
};

// A piece of state read with glGet, and how its value is said: as the name of an enumerated
// value, or as so many numbers.
struct Piece {
    GLenum name;
    const char* words;
    int numbers;  // 0: enumerated
};

// A Piece's count is how many floats are printed; read() fetches into a buffer of 16, so no count
// may exceed 16.
#define ENUMERATED(name) \
    Piece { name, #name, 0 }
#define NUMBERS(name, count) \
    Piece { name, #name, count }

// Read in this order into the result; differences() pairs two readings by position, so both must
// come from this same list.
constexpr Piece pieces[] = {
    NUMBERS(GL_DEPTH_WRITEMASK, 1),
    ENUMERATED(GL_DEPTH_FUNC),
    ENUMERATED(GL_BLEND_SRC),
    ENUMERATED(GL_BLEND_DST),
    ENUMERATED(GL_CULL_FACE_MODE),
    ENUMERATED(GL_FRONT_FACE),
    ENUMERATED(GL_ALPHA_TEST_FUNC),
    NUMBERS(GL_ALPHA_TEST_REF, 1),
    ENUMERATED(GL_STENCIL_FUNC),
    NUMBERS(GL_STENCIL_REF, 1),
    ENUMERATED(GL_STENCIL_FAIL),
    ENUMERATED(GL_STENCIL_PASS_DEPTH_FAIL),
    ENUMERATED(GL_STENCIL_PASS_DEPTH_PASS),
    NUMBERS(GL_COLOR_WRITEMASK, 4),
    NUMBERS(GL_SCISSOR_BOX, 4),
    ENUMERATED(GL_SHADE_MODEL),
    ENUMERATED(GL_MATRIX_MODE),
    ENUMERATED(GL_COLOR_MATERIAL_FACE),
    ENUMERATED(GL_COLOR_MATERIAL_PARAMETER),
    NUMBERS(GL_CURRENT_COLOR, 4),
    NUMBERS(GL_COLOR_CLEAR_VALUE, 4),
    NUMBERS(GL_DEPTH_CLEAR_VALUE, 1),
    NUMBERS(GL_STENCIL_CLEAR_VALUE, 1),
    NUMBERS(GL_ACTIVE_TEXTURE, 1),
};

// Each texture unit's own.
constexpr Piece texturePieces[] = {
    NUMBERS(GL_TEXTURE_BINDING_2D, 1),
    NUMBERS(GL_TEXTURE_MATRIX, 16),
};

#undef ENUMERATED
#undef NUMBERS

// Read for the front face and then the back face, four floats each.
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

// The texture coordinates whose generation mode each unit reports.
constexpr Named generated[] = {NAMED(GL_S), NAMED(GL_T), NAMED(GL_R), NAMED(GL_Q)};

#undef NAMED

// GL_ZERO and GL_ONE share their values with GL_FALSE, GL_TRUE and GL_NONE: said as numbers.
std::string enumInWords(GLint value) {
    // The first entry with the value wins; a value that is not listed is printed in decimal.
    for (const Named& v : values)
        if (static_cast<GLint>(v.name) == value) return v.words;
    return std::to_string(value);
}

std::string inWords(const float* values, int count) {
    std::ostringstream out;
    // Uses default stream formatting with spaces between values, so a current colour of 1, 0.5, 0,
    // 1 reads 1 0.5 0 1.
    for (int i = 0; i < count; ++i) out << (i ? " " : "") << values[i];
    return out.str();
}

void read(GlState& state, const Piece& piece, const std::string& prefix) {
    // Enumerated pieces go through glGetIntegerv so that their value can be looked up by name; the
    // others go through glGetFloatv and keep only their first numbers values, so a flag such as
    // GL_DEPTH_WRITEMASK reads 1 or 0.
    if (piece.numbers == 0) {
        GLint value = 0;
        glGetIntegerv(piece.name, &value);
        state.emplace_back(prefix + piece.words, enumInWords(value));
        return;
    }
    float values[16] = {};
    glGetFloatv(piece.name, values);
    state.emplace_back(prefix + piece.words, inWords(values, piece.numbers));
}

// The texture unit's enables, binding, matrix, environment and coordinate generation, each
// name led by the unit's; the active unit is left as it was.
void readTextureUnit(GlState& state, int unit) {
    // The per-unit queries read the active unit, so this switches to unit and restores the
    // caller's unit at the end, leaving the state it reports as it was.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    const std::string prefix = "unit " + std::to_string(unit) + " ";
    for (const Named& e : textureEnables)
        state.emplace_back(prefix + e.words, glIsEnabled(e.name) ? "on" : "off");
    for (const Piece& p : texturePieces) read(state, p, prefix);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    state.emplace_back(prefix + "GL_TEXTURE_ENV_MODE", enumInWords(mode));
    for (const Named& g : generated) {
        glGetTexGeniv(g.name, GL_TEXTURE_GEN_MODE, &mode);
        state.emplace_back(prefix + g.words + " GL_TEXTURE_GEN_MODE", enumInWords(mode));
    }
    glActiveTexture(static_cast<GLenum>(active));
}

}  // namespace

// Readings come in a fixed order: enables, then pieces, then at most two texture units, then
// materials.
GlState readGlState() {
    GlState state;
    for (const Named& e : enables) state.emplace_back(e.words, glIsEnabled(e.name) ? "on" : "off");
    for (const Piece& p : pieces) read(state, p, "");
    // units starts at 1, so unit 0 is read even if the query writes nothing; a context with one
    // unit yields a shorter reading than one with two.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (int unit = 0; unit < std::min(units, 2); ++unit) readTextureUnit(state, unit);
    // Each material is named by face, as in front GL_DIFFUSE, and read as four floats.
    for (const GLenum face : {GL_FRONT, GL_BACK})
        for (const Named& m : materials) {
            float values[4] = {};
            glGetMaterialfv(face, m.name, values);
            state.emplace_back(std::string(face == GL_FRONT ? "front " : "back ") + m.words,
                               inWords(values, 4));
        }
    return state;
}

// Pairs entries by position up to the shorter reading, so entries past it are never reported; each
// line uses the first reading's name, for example GL_BLEND: on, off.
std::string differences(const GlState& first, const GlState& second) {
    std::string found;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i].second != second[i].second)
            found += first[i].first + ": " + first[i].second + ", " + second[i].second + "\n";
    return found;
}
