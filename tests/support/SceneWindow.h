// A BlendScene in a real window for picture tests: opened at a given size, its first reshape
// awaited, its state open to the test, and frames drawn on request and read back.
#pragma once

#include <GL/glut.h>

#include <array>

#include "BlendScene.h"
#include "GlutHarness.h"
#include "Image.h"

class SceneProbe : public BlendScene {
public:
    using BlendScene::height;
    using BlendScene::offset;
    using BlendScene::rotating;
    using BlendScene::step;
    using BlendScene::width;

    int reshapes = 0;
    void reshape(int w, int h) override {
        BlendScene::reshape(w, h);
        ++reshapes;
    }
};

class SceneWindow {
public:
    SceneWindow(int width, int height) {
        glutInitWindowPosition(40, 40);
        scene.openWindow("BlendScene test", true, width, height);
        pumpUntil([&] { return scene.reshapes > 0; });
    }
    ~SceneWindow() { destroyCurrentWindow(); }

    // Draws one frame through the scene's own display() and reads back what it presented.
    Image frame() {
        scene.display();
        return capturePresentedFrame();
    }
    // Resizes the real window and waits until the scene has been told.
    bool resize(int width, int height) {
        glutReshapeWindow(width, height);
        return pumpUntil([&] { return scene.width == width && scene.height == height; });
    }
    static std::array<float, 16> matrix(GLenum which) {
        std::array<float, 16> m{};
        glGetFloatv(which, m.data());
        return m;
    }

    SceneProbe scene;
};
