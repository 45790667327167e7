// SPDX-License-Identifier: MIT
// OpenGL errors by name, as a conformance report gives them: GL_INVALID_VALUE, not 1281.
#pragma once

#include <string>

// The name the GL headers give an error code; unknown codes in hexadecimal.
std::string glErrorName(unsigned int error);

// Every error the current context has recorded since it was last asked, by name and comma
// separated, clearing them; empty when there is none.
std::string takeGlErrors();

// The lines of a program's standard error in which Mesa, with MESA_DEBUG set, reports a GL error
// that the program raised; empty when there is none. Other output (driver notices, warnings
// about the environment) is not an error of the program's and is left out.
std::string mesaGlErrorLines(const std::string& standardError);
