// SPDX-License-Identifier: MIT
// The GLUT header (which brings GL's and GLU's), chosen per platform in this one place. Apple's
// own GLUT framework keeps it at <GLUT/glut.h>; freeglut and the other GLUTs at <GL/glut.h>; on
// the web, Emscripten's, with what its emulation lacks supplied by web/WebPlatform.h.
// Apple marks its OpenGL and GLUT deprecated: this program uses them knowingly, so those warnings
// are silenced, for that framework alone.
#pragma once

#if defined(__EMSCRIPTEN__)
#include "WebPlatform.h"
#elif defined(__APPLE__)
#ifndef GL_SILENCE_DEPRECATION
#define GL_SILENCE_DEPRECATION
#endif
#include <GLUT/glut.h>
#else
#include <GL/glut.h>
#endif
