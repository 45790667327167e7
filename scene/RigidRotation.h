// SPDX-License-Identifier: MIT
// Repair of a 4 x 4 OpenGL matrix whose upper 3 x 3 part should be a rotation but has drifted
// through rounding: the arithmetic on its own, and applied to the current modelview matrix.
#pragma once

// Makes the rotation part of a column-major matrix orthonormal again (Gram-Schmidt, in double
// precision): the first axis keeps its direction, the second is made perpendicular to it, and
// the third is their cross product. The translation and the bottom row are left as they are.
void restoreRigidRotation(float matrix[16]);

// Applies restoreRigidRotation to the current context's modelview matrix, which must be the
// current matrix mode.
void makeModelviewRigid();
