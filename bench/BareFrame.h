// SPDX-License-Identifier: MIT
// The baseline for measuring the program: the same idle tick and frame as the scene, written as
// bare GL, GLU and GLUT calls with no shell, no virtual dispatch and no turn repair.
#pragma once

// Opens a window of width x height pixels and sets the scene's fixed OpenGL state.
void bareOpenWindow(const char* title, int width, int height);

// One idle tick: a step of the sliding sphere, a turn of the view and a whole frame, swapped.
void bareTick();
