// SPDX-License-Identifier: MIT
// Depth peeling on the web page, whose emulation of fixed-function OpenGL cannot peel: the web
// platform draws each peel with WebGL's own shaders and depth textures (web/WebPeel.js), from the
// spheres as the scene places them here. Built for the web page only.
#include <array>

#include "CrossingValues.h"
#include "FramePeels.h"
#include "GlutHeaders.h"
#include "SceneValues.h"

namespace v = sceneValues;

// The spheres placed once a frame. The peels draw into textures of their own, so the frame needs
// nothing kept before them: the canvas keeps the opaque frame and its depth until the composite.
void drawPeels(SceneSteps& scene, int width, int height, int peels) {
    const float* red = scene.redColour();
    const std::array<float, 3> blue = scene.blueCentre();
    const WebSphere opaque{{scene.yellowOffset(), 0, 0},
                           static_cast<float>(v::yellowRadius),
                           {v::yellow[0], v::yellow[1], v::yellow[2], v::yellow[3]}};
    const WebSphere translucent[2] = {
        {{0, 0, 0}, static_cast<float>(v::redRadius), {red[0], red[1], red[2], red[3]}},
        {{blue[0], blue[1], blue[2]},
         static_cast<float>(crossing::blueRadius),
         {crossing::blue[0], crossing::blue[1], crossing::blue[2], crossing::blue[3]}}};
    const WebPeelFrame frame{width, height, v::sphereSlices, v::sphereStacks, peeling::bias};
    takePeelSteps(
        scene, peels,
        [&](int peel) { webPeel(peel, peels, frame, opaque, translucent, 2, scene.shownLast()); },
        [&] { webCompositePeels(peels); });
}
