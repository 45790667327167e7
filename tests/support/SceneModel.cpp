// SPDX-License-Identifier: MIT
#include "SceneModel.h"

#include <map>
#include <string>

#include "Colour.h"
#include "Image.h"

::testing::AssertionResult matchesOnGrid(const Image& image, const SceneModel& model,
                                         int channelBits, int step, int bottom) {
    // The regions the model predicts, and how much of the window each covers, sampled every few
    // pixels: a comparison that leaves one of the larger ones out has not looked at the picture.
    constexpr int sample = 4;
    // covered counts sample points per predicted region and probed counts probes per region;
    // probed is later read with operator[], which makes a zero entry for a region that got no
    // probe.
    std::map<std::string, int> covered, probed;
    for (int y = 0; y < model.height; y += sample)
        for (int x = 0; x < model.width; x += sample) ++covered[model.expect(x, y).region];

    int probes = 0, differing = 0;
    std::string examples;
    // Probes start at x = 8 and y = bottom and stop 4 pixels short of the right and top edges.
    for (int y = bottom; y < model.height - 4; y += step)
        for (int x = 8; x < model.width - 4; x += step) {
            // A probe is dropped when pixels within 3 of it show other surfaces, and below when
            // its shading is rough; neither kind counts as a probe.
            if (!model.steadyAround(x, y, 3)) continue;
            const Expectation e = model.expect(x, y);
            if (e.rough) continue;
            ++probes;
            ++probed[e.region];
            const auto near = pixelNear(e.region, x, y, e.colour, image.at(x, y),
                                        pictureTolerance(channelBits, e.passes));
            // Only the first ten differing probes are described, but differing keeps counting all
            // of them.
            if (!near && ++differing <= 10) examples += std::string("\n  ") + near.message();
        }

    std::string unprobed;
    // The number of sample points the covering loop visits, rounded up per axis: a 400 by 300
    // window gives 100 × 75 = 7500, so a region needs 75 of them to reach 1 percent.
    const int samples =
        ((model.width + sample - 1) / sample) * ((model.height + sample - 1) / sample);
    // The threshold uses floating division, but the reported percentage is truncated by integer
    // division, so 1.9 percent prints as 1.
    for (const auto& [region, count] : covered)
        if (100.0 * count / samples >= minimumRegionPercent && probed[region] == 0)
            unprobed += "\n  " + region + " (" + std::to_string(100 * count / samples) +
                        " % of the window)";
    // Unprobed regions are reported ahead of differing probes.
    if (!unprobed.empty())
        return ::testing::AssertionFailure()
               << probes << " probes compared, none of them in these regions that the model "
               << "predicts, so the picture was not checked there:" << unprobed;
    if (differing == 0) return ::testing::AssertionSuccess() << probes << " probes agree";
    return ::testing::AssertionFailure()
           << differing << " of " << probes
           << " probes differ from the model, among them:" << examples;
}
