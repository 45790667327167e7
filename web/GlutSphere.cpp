// SPDX-License-Identifier: MIT
#include "GlutSphere.h"

#include <cmath>

std::vector<std::array<double, 3>> glutSphereStrips(int slices, int stacks) {
    std::vector<double> sinSlice(slices), cosSlice(slices), sinStack(stacks + 1),
        cosStack(stacks + 1);
    for (int j = 0; j < slices; ++j) {
        // Slice angles run negative: with 4 slices they are 0°, -90°, -180° and -270°.
        const double angle = -2 * M_PI * j / slices;
        sinSlice[j] = std::sin(angle);
        cosSlice[j] = std::cos(angle);
    }
    for (int i = 0; i <= stacks; ++i) {
        // Stack angles run from 0 at the +z pole (cos 1) to 180° at the -z pole (cos -1).
        const double angle = M_PI * i / stacks;
        sinStack[i] = std::sin(angle);
        cosStack[i] = std::cos(angle);
    }
    // Vertex k of freeglut's array: 0 the top pole, then each inner ring, then the bottom pole.
    const int bottom = 1 + (stacks - 1) * slices;
    std::vector<std::array<double, 3>> strips;
    strips.reserve(static_cast<std::size_t>(2 * (slices + 1) * stacks));
    auto vertex = [&](int k) {
        double x = 0, y = 0, z = 1;
        // With 4 slices and 3 stacks the two inner rings are vertices 1 to 8 and the bottom pole
        // is 9.
        if (k == bottom) {
            z = -1;
        } else if (k > 0) {
            // With 4 slices, k = 5 gives ring 2, slice 0.
            const int ring = (k - 1) / slices + 1, slice = (k - 1) % slices;
            x = cosSlice[slice] * sinStack[ring];
            y = sinSlice[slice] * sinStack[ring];
            z = cosStack[ring];
        }
        strips.push_back({x, y, z});
    };
    for (int stack = 0; stack < stacks; ++stack) {
        for (int j = 0; j <= slices; ++j) {
            // j reaches slices itself and wraps to slice 0, closing each strip where it began.
            const int slice = j % slices;
            if (stack == 0) {
                vertex(1 + slice);
                vertex(0);
            } else if (stack == stacks - 1) {
                vertex(bottom);
                // The last stack pairs the bottom pole with the last inner ring, which starts at 1
                // + (stacks - 2) * slices.
                vertex(1 + (stacks - 2) * slices + slice);
            } else {
                const int offset = 1 + (stack - 1) * slices;
                vertex(offset + slice + slices);
                vertex(offset + slice);
            }
        }
    }
    return strips;
}
