// SPDX-License-Identifier: MIT
// The shell, on the real freeglut and a real X server: which hook each event reaches, with which
// arguments, and in which order. Input is sent through the X server, not by calling forwarders.
#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlutApp.h"
#include "GlutHarness.h"
#include "XInput.h"

namespace {

// Records every hook call as a line of text, in order.
class RecordingApp : public GlutApp {
public:
    std::vector<std::string> calls;

    void init() override { calls.push_back("init"); }
    void display() override {
        glClear(GL_COLOR_BUFFER_BIT);
        swapBuffers();
    }
    void reshape(int width, int height) override {
        calls.push_back("reshape " + std::to_string(width) + "x" + std::to_string(height));
    }
    void mouse(bool otherButton, int x, int y) override {
        calls.push_back(std::string("mouse ") + (otherButton ? "other" : "left") + " " + at(x, y));
    }
    void motion(int x, int y) override { calls.push_back("motion " + at(x, y)); }
    void keyboard(unsigned char key) override { calls.push_back(std::string("key ") + char(key)); }

    // Removes and returns what was recorded since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    bool has(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

private:
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

TEST(GlutAppInstance, ConstructionSetsItAndDestructionClearsIt) {
    EXPECT_EQ(GlutApp::instance, nullptr);
    {
        RecordingApp first;
        EXPECT_EQ(GlutApp::instance, &first);
        {
            RecordingApp second;
            EXPECT_EQ(GlutApp::instance, &second) << "a newer object takes the pointer over";
        }
        EXPECT_EQ(GlutApp::instance, nullptr) << "destroying either object leaves none";
    }
    EXPECT_EQ(GlutApp::instance, nullptr);
}

class GlutAppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openWindowAndAwaitReshape(app, "GlutApp test", 400, 400,
                                              [&] { return app.has("reshape 400x400"); }))
            << "no reshape arrived; recorded so far: " << app.calls.size() << " calls";
        window = currentXWindow();
        input.moveTo(window, 200, 200);  // with no window manager, keys go where the pointer is
        input.lockModifiers(0);          // no Caps Lock left on: the letters typed are lower case
    }
    void TearDown() override { destroyCurrentWindow(); }

    // Everything the hooks were called with since the last look, up to a marker: a key typed
    // now, after whatever the test sent. X delivers a client's events in order, so once the
    // marker has arrived, everything sent before it has arrived too, however slow the machine.
    std::vector<std::string> settle() {
        input.type(XK_z);
        if (!pumpUntil([&] { return app.has("key z"); })) return {"(the marker key never came)"};
        std::vector<std::string> calls = app.take();
        calls.erase(std::find(calls.begin(), calls.end(), "key z"), calls.end());
        return calls;
    }
    // Moves the pointer to (x, y) in X's terms (y down from the top row) and returns what that
    // caused.
    std::vector<std::string> pointerAt(int x, int y) {
        input.moveTo(window, x, y);
        return settle();
    }

    RecordingApp app;
    XInput input;
    XWindowId window = 0;
};

TEST_F(GlutAppWindow, InitRunsOnceBeforeTheFirstReshape) {
    const std::vector<std::string> calls = settle();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "init");
    EXPECT_EQ(calls[1], "reshape 400x400");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "init"), 1);
}

TEST_F(GlutAppWindow, WindowIsDoubleBufferedWithADepthBuffer) {
    GLboolean doubleBuffered = GL_FALSE;
    GLint depthBits = 0;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_TRUE(doubleBuffered);
    EXPECT_GE(depthBits, 16) << "without depth bits the depth test silently does nothing";
}

// One press and one release of each button; only the press reaches the hook, and only the left
// button counts as the left one. Top and bottom rows arrive as 400 and 1.
TEST_F(GlutAppWindow, PressesReachMouseWithYCountedUpwardAndReleasesDoNot) {
    struct Case {
        unsigned int button;
        int x, glutY;
        const char* expected;
    };
    const Case cases[] = {
        {1, 10, 0, "mouse left 10,400"},     {1, 10, 399, "mouse left 10,1"},
        {2, 20, 0, "mouse other 20,400"},    {2, 20, 399, "mouse other 20,1"},
        {3, 30, 0, "mouse other 30,400"},    {3, 30, 399, "mouse other 30,1"},
        {1, 200, 150, "mouse left 200,250"},
    };
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(pointerAt(c.x, c.glutY), std::vector<std::string>{})
            << "moving with no button held reaches no hook";
        input.button(c.button, true);
        input.button(c.button, false);
        EXPECT_EQ(settle(), std::vector<std::string>{c.expected});
    }
}

TEST_F(GlutAppWindow, DragsReachMotionWithYCountedUpward) {
    pointerAt(50, 100);
    input.button(1, true);
    settle();
    EXPECT_EQ(pointerAt(60, 0), std::vector<std::string>{"motion 60,400"});
    EXPECT_EQ(pointerAt(70, 399), std::vector<std::string>{"motion 70,1"});
    input.button(1, false);
    EXPECT_EQ(settle(), std::vector<std::string>{}) << "a release reaches no hook";
}

TEST_F(GlutAppWindow, HeightIsReadAfreshAfterAResize) {
    glutReshapeWindow(300, 200);
    ASSERT_TRUE(pumpUntil([&] { return app.has("reshape 300x200"); }));
    pointerAt(5, 0);
    input.button(1, true);
    input.button(1, false);
    EXPECT_EQ(settle(), std::vector<std::string>{"mouse left 5,200"});
    pointerAt(5, 199);
    input.button(1, true);
    EXPECT_EQ(settle(), std::vector<std::string>{"mouse left 5,1"});
    EXPECT_EQ(pointerAt(6, 0), std::vector<std::string>{"motion 6,200"});
    input.button(1, false);
}

TEST_F(GlutAppWindow, KeysPassTheirCharacter) {
    settle();
    input.type(XK_a);
    EXPECT_EQ(settle(), std::vector<std::string>{"key a"});
    input.type(XK_a, true);
    EXPECT_EQ(settle(), std::vector<std::string>{"key A"});
    input.type(XK_space);
    EXPECT_EQ(settle(), std::vector<std::string>{"key  "});
}

// A key acts when it goes down: held down, it has reached the hook before it is let go.
TEST_F(GlutAppWindow, AKeyArrivesWhenPressedNotWhenReleased) {
    settle();
    {
        const auto held = input.hold(XK_b);
        EXPECT_TRUE(pumpUntil([&] { return app.has("key b"); })) << "nothing while the key is down";
    }
    EXPECT_EQ(settle(), std::vector<std::string>{"key b"}) << "the release adds nothing";
}

}  // namespace
