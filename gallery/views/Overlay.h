// SPDX-License-Identifier: MIT
// Drawing over a finished frame in window pixels: while an Overlay lives, OpenGL draws unlit,
// unblended, unculled and without the depth test (so it writes no depth either) through an
// orthographic projection of the window, (0, 0) its bottom left corner. Every piece of state it
// or its user changes is restored when it ends.
#pragma once

#include "GlutHeaders.h"

class Overlay {
public:
    Overlay(int width, int height) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~Overlay() {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
};
