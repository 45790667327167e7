// SPDX-License-Identifier: MIT
#include "Inspection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Overlay.h"

// From the window's bottom left corner, as they are: nothing tested, blended or lit on the way.
void drawOver(int width, int height, const unsigned char* rgba) {
    const Overlay overlay(width, height);
    glRasterPos2i(0, 0);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

bool depthReadable() {
    while (glGetError() != GL_NO_ERROR) {
    }
    GLfloat depth = 0;
    glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return glGetError() == GL_NO_ERROR;
}

std::vector<unsigned char> readFrame(int width, int height) {
    std::vector<unsigned char> rgba(4 * static_cast<std::size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

ViewMatrix currentModelview() {
    GLfloat modelview[16];  // as OpenGL holds it
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    ViewMatrix m;
    std::copy(modelview, modelview + 16, m.begin());
    return m;
}

std::vector<float> readDepth(int x, int y, int width, int height) {
    std::vector<float> depth(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

Rgb readPixel(int x, int y) {
    unsigned char c[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
    return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
}

int channelBits() {
    GLint bits = 8;
    glGetIntegerv(GL_RED_BITS, &bits);
    return bits > 0 ? bits : 8;
}

// As bytes of RGBA, the format that every OpenGL draws fastest.
void showDepth(const std::vector<float>& depth, int width, int height) {
    std::vector<unsigned char> grey(4 * depth.size(), 255);
    for (std::size_t i = 0; i < depth.size(); ++i)
        grey[4 * i] = grey[4 * i + 1] = grey[4 * i + 2] =
            static_cast<unsigned char>(std::lround(std::clamp(depth[i], 0.0f, 1.0f) * 255));
    drawOver(width, height, grey.data());
}

namespace {

// Compares the frame's pixels (RGBA) with the model, writing the amplified difference in place
// of their colours.
Difference compareRows(const SceneModel& model, std::vector<unsigned char>& pixels, int bits) {
    Difference d;
    for (int y = 0; y < model.height; ++y)
        for (int x = 0; x < model.width; ++x) {
            const Expectation e = model.quickly(x, y);
            unsigned char* p = &pixels[4 * (static_cast<std::size_t>(y) * model.width + x)];
            const Rgb seen{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
            const double apart = distance(e.colour, seen);
            const double expected[3] = {e.colour.r, e.colour.g, e.colour.b};
            for (int c = 0; c < 3; ++c) {
                const long level = std::labs(p[c] - std::lround(expected[c] * 255));
                p[c] = static_cast<unsigned char>(std::min(255L, differenceGain * level));
            }
            const int levels = static_cast<int>(std::lround(apart * 255));
            if (levels == 0) continue;
            ++d.differing;
            d.largest = std::max(d.largest, levels);
            if (apart > pictureTolerance(bits, e.passes)) ++d.beyondTolerance;
        }
    return d;
}

}  // namespace

// One core does the work, though a ray for each of the window's pixels is the most any view asks
// for: the web build and mingw-w64's Win32-thread compilers have no threads to share it with.
Difference compareWithModel(const SceneModel& model, bool shown) {
    std::vector<unsigned char> pixels = readFrame(model.width, model.height);
    const Difference d = compareRows(model, pixels, channelBits());
    if (shown) drawOver(model.width, model.height, pixels.data());
    return d;
}

void markPixel(int x, int y, int width, int height) {
    constexpr int gap = 2, arm = 7;
    const Overlay overlay(width, height);
    glColor3f(0, 0, 0);
    // Each arm a one-pixel-wide rectangle, so that the cross lands on whole pixels.
    glRecti(x - arm, y, x - gap, y + 1);
    glRecti(x + gap + 1, y, x + arm + 1, y + 1);
    glRecti(x, y - arm, x + 1, y - gap);
    glRecti(x, y + gap + 1, x + 1, y + arm + 1);
}
