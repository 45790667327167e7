// SPDX-License-Identifier: MIT
// One tick of a to-and-fro motion along a line, as the spheres move: the step is taken in double
// precision and refused, not clamped, when it would pass a bound; on that tick the position stays
// put and the step changes sign for the next one. A position exactly on a bound still counts as
// inside.
#pragma once

inline void stepWithin(float& position, float& step, double bound) {
    const double next = static_cast<double>(position) + step;
    if (next > bound || next < -bound)
        step = -step;
    else
        position = static_cast<float>(next);
}
