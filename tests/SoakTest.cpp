// SPDX-License-Identifier: MIT
// A long run of the real scene, ticked as GLUT's main loop ticks it (events first, then idle),
// with keys, resizes and a zero height sprinkled through. After every tick it checks what must
// hold however long the program runs; at the end Escape must still end it with status 0.
// The whole run happens in a child process (a death test), which is what lets Escape end it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "GlErrors.h"
#include "SceneWindow.h"

namespace {

constexpr long soakTicks = 20000;

class SoakScene : public SceneProbe {
public:
    long frames = 0;
    void display() override {
        ++frames;
        BlendScene::display();
    }
};

std::string describeTick(long tick, const std::string& what) {
    return "tick " + std::to_string(tick) + ": " + what;
}

// The first thing found wrong after a tick, or nothing.
std::string checkAfterTick(const SoakScene& scene, long tick) {
    const std::string errors = takeGlErrors();
    if (!errors.empty()) return describeTick(tick, errors);
    if (!(scene.offset >= -1.4f && scene.offset <= 1.4f))
        return describeTick(tick, "offset " + std::to_string(scene.offset) + " out of bounds");
    const auto m = SceneWindow::matrix(GL_MODELVIEW_MATRIX);
    if (rigidityError(m) > 1e-5)
        return describeTick(tick,
                            "rotation not orthonormal: off by " + std::to_string(rigidityError(m)));
    if (std::fabs(m[12]) > 1e-5 || std::fabs(m[13]) > 1e-5 || std::fabs(m[14] + 4) > 1e-5)
        return describeTick(tick, "camera translation moved");
    return {};
}

// Something a user might do, chosen by the tick number so that every run is the same.
void sprinkle(SoakScene& scene, long tick) {
    if (tick % 1500 == 700) scene.keyboard(spaceKey);
    if (tick % 997 == 500) scene.keyboard(static_cast<unsigned char>('a' + tick % 26));
    if (tick % 2500 == 1200) {
        static const int sizes[][2] = {{300, 200}, {1, 1}, {640, 480}, {400, 400}};
        const auto& size = sizes[(tick / 2500) % 4];
        glutReshapeWindow(size[0], size[1]);
    }
    if (tick % 5000 == 3000) scene.reshape(scene.width, 0);  // as a minimised window reports
}

std::string soak(SoakScene& scene) {
    for (long tick = 1; tick <= soakTicks; ++tick) {
        glutMainLoopEvent();
        sprinkle(scene, tick);
        scene.idle();
        const std::string problem = checkAfterTick(scene, tick);
        if (!problem.empty()) return problem;
    }
    if (scene.frames < soakTicks) return "fewer frames than ticks";
    return {};
}

TEST(Soak, TwentyThousandTicksStaySoundAndEscapeStillEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            WindowOf<SoakScene> window(400, 400);
            SoakScene& scene = window.scene;
            const std::string problem = soak(scene);
            if (!problem.empty()) {
                std::fprintf(stderr, "soak failed at %s\n", problem.c_str());
                std::_Exit(1);
            }
            std::fputs("soak passed\n", stderr);
            scene.keyboard(escapeKey);
            std::fputs("still running after Escape\n", stderr);
        },
        ::testing::ExitedWithCode(0), "soak passed\n$");
}

}  // namespace
