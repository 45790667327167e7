// SPDX-License-Identifier: MIT
#include "Inspection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Overlay.h"

namespace {

// Draws width x height pixels (bottom row first) in the frame's place: the window cleared to the
// grey level background, then only the box around the pixels of another colour drawn through
// image. The views are mostly background, and a software renderer's time goes with the pixels
// it draws.
void showInPlace(const PixelMemory& pixels, int width, int height, unsigned char background,
                 WindowImage& image) {
    const std::uint32_t plain = rgbaPixel(background, background, background);
    auto pixel = [&](int x, int y) -> const std::uint32_t& {
        return pixels[static_cast<std::size_t>(y) * width + x];
    };
    int left = width, right = 0, bottom = height, top = 0;  // the box, right and top just past
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width && pixel(x, y) == plain) ++x;
        if (x == width) continue;
        int end = width;
        while (pixel(end - 1, y) == plain) --end;
        left = std::min(left, x);
        right = std::max(right, end);
        bottom = std::min(bottom, y);
        top = y + 1;
    }
    // The whole window is cleared: under zink, a clear scissored to the frame's place left the
    // frame undrawn around the box. Whatever lies beside the frame (the caption's panel) is drawn
    // again after the view.
    const Overlay overlay(width, height);
    glClearColor(background / 255.0f, background / 255.0f, background / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (left >= right) return;
    image.setPart(&pixel(left, bottom), width, right - left, top - bottom);
    image.draw(left, bottom);
}

// A grey level's pixel, however bytes are ordered.
std::uint32_t greyPixel(std::uint32_t level) {
    const std::uint32_t black = rgbaPixel(0, 0, 0), step = rgbaPixel(1, 1, 1) - black;
    return black + step * level;
}

// A depth (0 to 1) as its grey pixel.
std::uint32_t greyOf(float depth) {
    return greyPixel(std::clamp(static_cast<std::int32_t>(depth * 255 + 0.5f), 0, 255));
}

// The top 24 bits of a depth buffer's value read as a whole number are a 24-bit buffer's own
// value; a finer buffer is rounded to 24 bits, beyond any use here.
float depthOfWord(GLuint word) {
    return static_cast<float>(static_cast<std::int32_t>(word >> 8)) / 16777215.0f;
}

// The same value's grey pixel in whole numbers, which compilers turn into vector code: with
// 16777215 = 255 x 65793, the nearest level is the value over 65793, rounded.
std::uint32_t greyOfWord(GLuint word) { return greyPixel(((word >> 8) + 32896) / 65793); }

}  // namespace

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

// Read as whole numbers, which the common depth buffers hold, so that they come over as they are,
// several times faster than converted to floating point on the way.
std::vector<float> readDepth(int x, int y, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    const std::unique_ptr<GLuint[]> held(new GLuint[count]);  // no need to zero what is read
    glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, held.get());
    std::vector<float> depth(count);
    for (std::size_t i = 0; i < count; ++i) depth[i] = depthOfWord(held[i]);
    return depth;
}

Rgb readPixel(int x, int y) {
    unsigned char c[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
    return colourOfBytes(c);
}

int channelBits() {
    GLint bits = 8;
    glGetIntegerv(GL_RED_BITS, &bits);
    return bits > 0 ? bits : 8;
}

// Each word read back becomes its grey pixel in the same place.
void showDepthBuffer(int width, int height, PixelMemory& memory, WindowImage& image) {
    memory.resize(static_cast<std::size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, memory.data());
    for (std::uint32_t& word : memory) word = greyOfWord(word);
    showInPlace(memory, width, height, 255, image);
}

void showDepth(const std::vector<float>& depth, int width, int height, PixelMemory& memory,
               WindowImage& image) {
    memory.resize(depth.size());
    for (std::size_t i = 0; i < depth.size(); ++i) memory[i] = greyOf(depth[i]);
    showInPlace(memory, width, height, 255, image);
}

std::vector<unsigned char> readStencil(int width, int height) {
    std::vector<unsigned char> counts(static_cast<std::size_t>(width) * height);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, counts.data());
    glPopClientAttrib();
    return counts;
}

const LayerColour& colourOfLayers(int layers) {
    static const LayerColour colours[layersShown + 1] = {
        {255, 255, 255, "white"}, {255, 230, 120, "yellow"}, {255, 150, 40, "orange"},
        {220, 40, 30, "red"},     {110, 20, 120, "purple"},  {0, 0, 0, "black"}};
    return colours[std::clamp(layers, 0, layersShown)];
}

void showLayers(const std::vector<unsigned char>& counts, int width, int height,
                PixelMemory& memory, WindowImage& image) {
    memory.resize(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const LayerColour& c = colourOfLayers(counts[i]);
        memory[i] = rgbaPixel(c.r, c.g, c.b);
    }
    // The legend: a square of each colour, none on the left, each with a grey edge.
    constexpr int square = 14, gap = 4;
    for (int layers = 0; layers <= layersShown; ++layers) {
        const LayerColour& c = colourOfLayers(layers);
        const int left = gap + layers * (square + gap);
        for (int y = gap; y < gap + square && y < height; ++y)
            for (int x = left; x < left + square && x < width; ++x) {
                const bool edge =
                    y == gap || y == gap + square - 1 || x == left || x == left + square - 1;
                memory[static_cast<std::size_t>(y) * width + x] =
                    edge ? rgbaPixel(128, 128, 128) : rgbaPixel(c.r, c.g, c.b);
            }
    }
    showInPlace(memory, width, height, 255, image);
}

namespace {

// Compares the frame's pixels (RGBA) with the model, writing the amplified difference in place
// of their colours.
Difference compareRows(const SceneModel& model, unsigned char* pixels, int bits) {
    const FramePixels frame(model);
    Difference d;
    for (int y = 0; y < model.height; ++y)
        for (int x = 0; x < model.width; ++x) {
            const Expectation e = frame.colourAndDepth(x, y);
            unsigned char* p = &pixels[4 * (static_cast<std::size_t>(y) * model.width + x)];
            const Rgb seen = colourOfBytes(p);
            const double apart = distance(e.colour, seen);
            const double expected[3] = {e.colour.r, e.colour.g, e.colour.b};
            for (int c = 0; c < 3; ++c) {
                const int level = std::abs(p[c] - levelOf(expected[c]));
                p[c] = static_cast<unsigned char>(std::min(255, differenceGain * level));
            }
            p[3] = 255;  // whatever alpha the frame's pixel has
            const int levels = levelOf(apart);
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
Difference compareWithModel(const SceneModel& model, PixelMemory& memory, WindowImage* shown) {
    memory.resize(static_cast<std::size_t>(model.width) * model.height);
    glReadPixels(0, 0, model.width, model.height, GL_RGBA, GL_UNSIGNED_BYTE, memory.data());
    const Difference d =
        compareRows(model, reinterpret_cast<unsigned char*>(memory.data()), channelBits());
    if (shown) showInPlace(memory, model.width, model.height, 0, *shown);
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
