// SPDX-License-Identifier: MIT
#include "GlErrors.h"

#include <GL/gl.h>

#include <cstdio>
#include <sstream>

std::string glErrorName(unsigned int error) {
    switch (error) {
        case GL_NO_ERROR:
            return "GL_NO_ERROR";
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_STACK_OVERFLOW:
            return "GL_STACK_OVERFLOW";
        case GL_STACK_UNDERFLOW:
            return "GL_STACK_UNDERFLOW";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        // Any other code is printed as four hexadecimal digits.
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "GL error 0x%04x", error);
            return text;
        }
    }
}

std::string takeGlErrors() {
    std::string names;
    // A context records at most one error of each kind; the bound only guards a broken one.
    for (int i = 0; i < 16; ++i) {
        // Each call returns one recorded error and clears it, so the loop drains them until
        // GL_NO_ERROR.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        // The separator goes only between names: two errors read GL_INVALID_ENUM,
        // GL_INVALID_VALUE.
        names += (names.empty() ? "" : ", ") + glErrorName(error);
    }
    return names;
}

std::string mesaGlErrorLines(const std::string& standardError) {
    std::istringstream lines(standardError);
    std::string line, found;
    // A plain substring test on each line; a matching line is kept whole, with its newline
    // restored, and only once, however many of the patterns it holds.
    while (std::getline(lines, line)) {
        const bool glError = line.find("GL_INVALID_") != std::string::npos ||
                             line.find("GL_OUT_OF_MEMORY") != std::string::npos ||
                             line.find("GL_STACK_") != std::string::npos ||
                             line.find("Mesa: User error") != std::string::npos;
        if (glError) found += line + "\n";
    }
    return found;
}
