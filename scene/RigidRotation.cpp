// SPDX-License-Identifier: MIT
#include "RigidRotation.h"

#include <cmath>

#include "GlutHeaders.h"

namespace {

struct Axis {
    double x, y, z;
};

double dot(const Axis& a, const Axis& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Axis unit(const Axis& a) {
    const double length = std::sqrt(dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

// Column c of a column-major matrix starts at index 4c, so column 1 reads m[4], m[5] and m[6],
// leaving the fourth (translation or bottom-row) entry alone.
Axis column(const float* m, int c) { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }

void store(float* m, int c, const Axis& a) {
    m[4 * c] = static_cast<float>(a.x);
    m[4 * c + 1] = static_cast<float>(a.y);
    m[4 * c + 2] = static_cast<float>(a.z);
}

}  // namespace

void restoreRigidRotation(float m[16]) {
    const Axis x = unit(column(m, 0));
    const Axis raw = column(m, 1);
    const double along = dot(x, raw);
    // Removing y's projection onto the unit x makes it perpendicular to x before it is scaled to
    // length 1.
    const Axis y = unit({raw.x - along * x.x, raw.y - along * x.y, raw.z - along * x.z});
    // The cross product of two perpendicular unit axes is already unit length, so z needs no
    // scaling and the frame stays right-handed.
    const Axis z = {x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
    store(m, 0, x);
    store(m, 1, y);
    store(m, 2, z);
}

void makeModelviewRigid() {
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    restoreRigidRotation(modelview);
    // Loading replaces the current matrix, which is why the modelview mode must be current.
    glLoadMatrixf(modelview);
}
