// SPDX-License-Identifier: MIT
// Depth peeling on the page: the C++ side of WebPeel.js, which draws the peels with WebGL's own
// shaders and depth textures. Here the spheres become the records and the vertex array that the
// shaders read; what each peel keeps, and how, is WebPeel.js's.
#define HALOMERE_WEB_PLATFORM_ITSELF
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "GlutSphere.h"
#include "WebPlatform.h"

extern "C" {
int webPeelingLacksDepthTextures();
void webPeelLayer(int peel, int peels, int width, int height, const float* spheres, int count,
                  const float* vertices, int vertexCount, int strip, float bias, int alone);
void webPeelComposite(int peels);
}

namespace {

// freeglut's sphere of slices and stacks as packed floats, made once each.
const std::vector<float>& unitSphere(int slices, int stacks) {
    static std::map<std::pair<int, int>, std::vector<float>> made;
    std::vector<float>& floats = made[{slices, stacks}];
    if (floats.empty())
        for (const auto& vertex : glutSphereStrips(slices, stacks))
            for (double c : vertex) floats.push_back(static_cast<float>(c));
    return floats;
}

}  // namespace

const char* webPeelingLacks(bool plain) {
    return plain || webPeelingLacksDepthTextures() ? "depth textures (WEBGL_depth_texture)" : "";
}

void webPeel(int peel, int peels, const WebPeelFrame& frame, const WebSphere& opaque,
             const WebSphere* translucent, int count, bool alone) {
    std::vector<float> records;
    for (int i = -1; i < count; ++i) {
        const WebSphere& sphere = i < 0 ? opaque : translucent[i];
        records.insert(records.end(), sphere.centre, sphere.centre + 3);
        records.push_back(sphere.radius);
        records.insert(records.end(), sphere.colour, sphere.colour + 4);
    }
    const std::vector<float>& vertices = unitSphere(frame.slices, frame.stacks);
    webPeelLayer(peel, peels, frame.width, frame.height, records.data(), count + 1, vertices.data(),
                 static_cast<int>(vertices.size() / 3), 2 * (frame.slices + 1), frame.bias,
                 alone ? 1 : 0);
}

void webCompositePeels(int peels) { webPeelComposite(peels); }
