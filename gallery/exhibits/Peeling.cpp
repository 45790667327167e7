// SPDX-License-Identifier: MIT
#include "Peeling.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "Crossing.h"
#include "FramePeels.h"
#include "GlutHeaders.h"
#include "SceneValues.h"

// With marked, the stencil reference is set before each sphere, red then blue, and compared
// through all bits (~0u).
void drawTranslucentSpheres(SceneSteps& scene, bool marked) {
    if (marked) glStencilFunc(GL_ALWAYS, peeling::redMark, ~0u);
    glColor4fv(scene.redColour());
    glutSolidSphere(sceneValues::redRadius, sceneValues::sphereSlices, sceneValues::sphereStacks);
    if (marked) glStencilFunc(GL_ALWAYS, peeling::blueMark, ~0u);
    drawBlueSphereAt(scene.blueCentre());
}

// Every whitespace-separated name in extensions is struck from the list, and a missing stencil is
// added last. The rest are joined as words: with two extensions and the stencil lacking, the
// result is "A, B and a stencil buffer"; with one, just its name; with none, empty.
std::string whatPeelingLacks(const std::string& extensions, bool stencil) {
    std::vector<std::string> lacking = {"GL_ARB_depth_texture", "GL_ARB_multitexture",
                                        "GL_ARB_shadow"};
    std::istringstream names(extensions);
    for (std::string name; names >> name;)
        lacking.erase(std::remove(lacking.begin(), lacking.end(), name), lacking.end());
    if (!stencil) lacking.emplace_back("a stencil buffer");
    std::string words;
    for (std::size_t i = 0; i < lacking.size(); ++i)
        words += (i == 0 ? "" : i + 1 == lacking.size() ? " and " : ", ") + lacking[i];
    return words;
}

void DepthPeeling::drawTranslucentSphere(SceneSteps& scene) const {
    // Without what peeling needs, the model's answer is drawn as one own step instead, with the
    // keys' count of peels.
    if (!scene.peelingLacks().empty()) {
        DrawingPlan plan = drawingPlan();
        plan.peels = scene.peels();
        scene.ownStep("the picture model's answer, as the peels would give it",
                      [&] { drawByTheModel(scene, plan); });
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    // An empty viewport draws no translucent spheres at all.
    if (width <= 0 || height <= 0) return;
    drawPeels(scene, width, height, scene.peels());
}

void takePeelSteps(SceneSteps& scene, int peels, const std::function<void(int)>& peel,
                   const std::function<void()>& composite) {
    // With peels at 0 there are no peel steps, only the composite.
    for (int k = 1; k <= peels; ++k) {
        // Stepped to, the frame shows its layer alone, over white.
        const std::string name = "peel " + std::to_string(k) + " of " + std::to_string(peels);
        scene.ownStep(name.c_str(), [&] { peel(k); });
    }
    scene.ownStep("the layers, far to near over the opaque frame", composite);
}

DrawingPlan DepthPeeling::drawingPlan() const {
    DrawingPlan plan = crossingPlan(TranslucentOrder::farToNear);
    // The gallery's starting count; the planned order is far to near, as the peels take the
    // layers.
    plan.peels = peeling::atStart;
    return plan;
}

// Short, as the marked pixel's story follows it in the caption.
std::string DepthPeeling::said(const SceneSteps& scene, const SceneModel& frame) const {
    std::string words;
    if (!scene.peelingLacks().empty())
        words = "The model's answer, not peeled: this OpenGL lacks " + scene.peelingLacks() + ". ";
    const std::vector<int> counts = layerCounts(frame);
    const int peels = frame.plan.peels, most = static_cast<int>(counts.size()) - 1;
    int missing = 0;
    // counts[n] is how many pixels hold n layers. With 2 peels and counts {9, 4, 6, 5, 3}, most is
    // 4 and missing is 5 + 3 = 8. With peels at most or above it, the loop adds nothing.
    for (int layers = peels + 1; layers <= most; ++layers) missing += counts[layers];
    words += std::to_string(peels) + (peels == 1 ? " peel" : " peels") + " ([ ]), " +
             std::to_string(most) + " layers at most: ";
    return words + (missing == 0 ? std::string("every layer peeled.")
                                 : std::to_string(missing) + " pixels miss a layer.");
}

void OrderFreeBlend::drawTranslucentSphere(SceneSteps& scene) const {
    // GL_ZERO with GL_ONE_MINUS_SRC_ALPHA scales the colour already there by 1 - alpha for each
    // layer drawn. Both steps draw every layer in whatever order they arrive.
    scene.ownStep("every layer's 1 - alpha, multiplied in", [&] {
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        drawTranslucentSpheres(scene);
    });
    scene.ownStep("every layer's alpha times its colour, added", [&] {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawTranslucentSpheres(scene);
    });
}

DrawingPlan OrderFreeBlend::drawingPlan() const {
    return crossingPlan(TranslucentOrder::orderFree);
}
