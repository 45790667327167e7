// SPDX-License-Identifier: MIT
// One exhibit of the live gallery: a scene of the table's (the program's own, or a mistake) that
// runs as the program runs it, with the gallery's keys, caption and saving of frames added. The
// gallery makes a new one at each switch and hands it what the scene had reached.
#pragma once

#include <memory>

#include "BlendScene.h"
#include "Gallery.h"

// The gallery's view of an exhibit, whatever scene class it wraps.
class LiveExhibit {
public:
    virtual ~LiveExhibit() = default;
    virtual BlendScene& scene() = 0;
    // The scene's state, to carry over to the next exhibit, and taking it over from the last.
    virtual Motion snapshot() const = 0;
    virtual void adopt(const Motion& motion) = 0;
};

template <class Scene>
class Live final : public Scene, public LiveExhibit {
public:
    explicit Live(Gallery& gallery) : gallery(gallery) {}

    BlendScene& scene() override { return *this; }
    Motion snapshot() const override {
        return {this->width, this->height, this->rotating, this->offset, this->step};
    }
    void adopt(const Motion& m) override {
        this->width = m.width;
        this->height = m.height;
        this->rotating = m.rotating;
        this->offset = m.offset;
        this->step = m.step;
    }

    // Called once, with the window's context current, when the first exhibit's window opens.
    void init() override {
        Scene::init();
        gallery.opened();
    }
    void reshape(int width, int height) override {
        Scene::reshape(width, height);
        gallery.reshaped();
    }
    void idle() override {
        if (!gallery.beginTick()) return;
        Scene::idle();
        gallery.endTick();
    }
    // The gallery's keys first; every other key is the scene's.
    void keyboard(unsigned char key) override {
        if (gallery.keyboard(key, snapshot())) return;  // this exhibit may just have been replaced
        Scene::keyboard(key);
    }

protected:
    void presentFrame() override {
        gallery.finishFrame(this->width, this->height);
        Scene::presentFrame();
    }

private:
    Gallery& gallery;
};

template <class Scene>
std::unique_ptr<LiveExhibit> makeLive(Gallery& gallery) {
    return std::make_unique<Live<Scene>>(gallery);
}
