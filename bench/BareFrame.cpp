// SPDX-License-Identifier: MIT
#include "BareFrame.h"

#include <GL/freeglut.h>

namespace {
// The yellow sphere's slide along x, and its change per tick.
float offset = 0.0f;
float step = 0.005f;
}  // namespace

void bareOpenWindow(const char* title, int width, int height) {
    if (!glutGet(GLUT_INIT_STATE)) {  // the shell may have initialised GLUT in this process
        static char name[] = "bare";
        char* argv[] = {name, nullptr};
        int argc = 1;
        glutInit(&argc, argv);
    }
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    glutDisplayFunc(bareTick);
    const float white[] = {1, 1, 1, 1}, light[] = {1, 1, 1, 0};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(40, double(width) / height, 2, 100);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(0, 0, 4, 0, 0, 0, 0, 1, 0);
    glClearColor(1, 1, 1, 1);
}

void bareTick() {
    // The offset is checked before it is stored, so it never passes ±1.4: near 1.4, adding 0.005
    // overshoots, and that tick only reverses step.
    const double next = double(offset) + step;
    if (next > 1.4 || next < -1.4)
        step = -step;
    else
        offset = float(next);
    // Nothing resets the modelview between ticks, so each tick turns the view one more degree.
    glRotatef(1, 0.1f, 1, 0.2f);

    // Depth writes go back on before the clear, which obeys the depth mask and would otherwise
    // leave the last tick's depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 0, 1);
    glPushMatrix();
    glTranslatef(offset, 0, 0);
    glutSolidSphere(0.5, 32, 32);
    glPopMatrix();
    // The translucent red sphere is tested against the yellow one's depth but writes none of its
    // own.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glColor4f(1, 0, 0, 0.4f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glutSolidSphere(0.8, 32, 32);
    glutSwapBuffers();
}
