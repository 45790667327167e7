// SPDX-License-Identifier: MIT
// A scene in a real window for picture tests: opened at a given size, its first reshape awaited,
// its state open to the test, and frames drawn on request and read back.
#pragma once

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "BlendScene.h"
#include "GlutHarness.h"
#include "Image.h"

// A BlendScene, or any scene derived from it, with its state open to the test and its reshapes
// counted.
template <class Scene>
class ProbeOf : public Scene {
public:
    using Scene::height;
    using Scene::offset;
    using Scene::rotating;
    using Scene::Scene;
    using Scene::step;
    using Scene::width;

    int reshapes = 0;
    void reshape(int w, int h) override {
        Scene::reshape(w, h);
        ++reshapes;
    }
};
using SceneProbe = ProbeOf<BlendScene>;

// The keys the scene acts on, by the characters it is handed.
constexpr unsigned char escapeKey = '\x1b';
constexpr unsigned char spaceKey = ' ';

using Matrix = std::array<float, 16>;

// Largest deviation of a matrix's rotation part from orthonormality: axis lengths from 1 and
// dot products from 0.
inline double rigidityError(const Matrix& m) {
    double worst = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b) {
            double d = 0;
            for (int k = 0; k < 3; ++k) d += double(m[4 * a + k]) * m[4 * b + k];
            worst = std::max(worst, std::fabs(d - (a == b ? 1.0 : 0.0)));
        }
    return worst;
}

template <class Probe>
class WindowOf {
public:
    WindowOf(int width, int height) {
        opened = openWindowAndAwaitReshape(scene, "BlendScene test", width, height,
                                           [&] { return scene.reshapes > 0; });
    }
    ~WindowOf() { destroyCurrentWindow(); }

    // Draws one frame through the scene's own display() and reads back what it presented.
    Image frame() {
        return presentAndCapture([&] { scene.display(); });
    }
    // Resizes the real window and waits until the scene has been told.
    bool resize(int width, int height) {
        glutReshapeWindow(width, height);
        return pumpUntil([&] { return scene.width == width && scene.height == height; });
    }
    static Matrix matrix(GLenum which) {
        Matrix m{};
        glGetFloatv(which, m.data());
        return m;
    }

    Probe scene;
    bool opened = false;  // whether the first reshape arrived
};
using SceneWindow = WindowOf<SceneProbe>;
