// SPDX-License-Identifier: MIT
#include "PictureChecks.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Colour.h"
#include "Image.h"

namespace {

// The surfaces a region names, whatever their order.
std::vector<std::string> surfacesOf(const std::string& region) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t at; (at = region.find(" + ", from)) != std::string::npos; from = at + 3)
        names.push_back(region.substr(from, at - from));
    names.push_back(region.substr(from));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ExpectedPicture::ExpectedPicture(const SceneModel& model)
    : model(model), inside(static_cast<std::size_t>(model.width) * model.height) {}

const Expectation& ExpectedPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= model.width || y >= model.height) {
        const auto found = outside.find({x, y});
        if (found != outside.end()) return found->second;
        return outside.emplace(std::pair{x, y}, model.expect(x, y)).first->second;
    }
    std::optional<Expectation>& kept = inside[static_cast<std::size_t>(y) * model.width + x];
    if (!kept) kept = model.expect(x, y);
    return *kept;
}

bool nearAnOrderChange(const ExpectedPicture& picture, int x, int y, int margin) {
    if (margin <= 0) return false;
    const std::string& region = picture.at(x, y).region;
    const std::vector<std::string> surfaces = surfacesOf(region);
    for (int dy = -margin; dy <= margin; dy += 2)
        for (int dx = -margin; dx <= margin; dx += 2) {
            const std::string& there = picture.at(x + dx, y + dy).region;
            if (there != region && surfacesOf(there) == surfaces) return true;
        }
    return false;
}

::testing::AssertionResult matchesOnGrid(const Image& image, const SceneModel& model,
                                         int channelBits, int step, int bottom, int orderMargin) {
    // The regions the model predicts, and how much of the window each covers, sampled every few
    // pixels: a comparison that leaves one of the larger ones out has not looked at the picture.
    constexpr int sample = 4;
    const ExpectedPicture picture(model);
    std::map<std::string, int> covered, probed;
    for (int y = 0; y < model.height; y += sample)
        for (int x = 0; x < model.width; x += sample) ++covered[picture.at(x, y).region];

    int probes = 0, differing = 0;
    std::string examples;
    for (int y = bottom; y < model.height - 4; y += step)
        for (int x = 8; x < model.width - 4; x += step) {
            if (!steadyAround(picture, x, y, 3) || nearAnOrderChange(picture, x, y, orderMargin))
                continue;
            const Expectation& e = picture.at(x, y);
            if (e.rough) continue;
            ++probes;
            ++probed[e.region];
            const auto near = pixelNear(e.region, x, y, e.colour, image.at(x, y),
                                        pictureTolerance(channelBits, e.passes));
            if (!near && ++differing <= 10) examples += std::string("\n  ") + near.message();
        }

    // A region that lies all within orderMargin of an order change cannot be probed: it is
    // left out on purpose.
    auto allNearAnOrderChange = [&](const std::string& region) {
        for (int y = 0; y < model.height; y += sample)
            for (int x = 0; x < model.width; x += sample)
                if (picture.at(x, y).region == region &&
                    !nearAnOrderChange(picture, x, y, orderMargin))
                    return false;
        return true;
    };
    std::string unprobed;
    const int samples =
        ((model.width + sample - 1) / sample) * ((model.height + sample - 1) / sample);
    for (const auto& [region, count] : covered)
        if (100.0 * count / samples >= minimumRegionPercent && probed[region] == 0 &&
            !(orderMargin > 0 && allNearAnOrderChange(region)))
            unprobed += "\n  " + region + " (" + std::to_string(100 * count / samples) +
                        " % of the window)";
    if (!unprobed.empty())
        return ::testing::AssertionFailure()
               << probes << " probes compared, none of them in these regions that the model "
               << "predicts, so the picture was not checked there:" << unprobed;
    if (differing == 0) return ::testing::AssertionSuccess() << probes << " probes agree";
    return ::testing::AssertionFailure()
           << differing << " of " << probes
           << " probes differ from the model, among them:" << examples;
}

namespace {

// The right frame of the same view and offset, with no earlier frame: its depth buffer holds the
// yellow sphere's front wherever a ray meets the sphere, and the clear's far plane elsewhere, as
// no other surface of it writes depth.
SceneModel rightFrameOf(const SceneModel& model) {
    SceneModel right{model.width, model.height, model.offset, DrawingPlan{}, {}};
    right.modelview = model.modelview;
    return right;
}

}  // namespace

YellowSphere::YellowSphere(const SceneModel& model) : right(rightFrameOf(model)), pixels(right) {}

bool YellowSphere::meets(int x, int y) const { return pixels.colourAndDepth(x, y).depth < 1.0; }

bool meetsYellow(const SceneModel& model, int x, int y) { return YellowSphere(model).meets(x, y); }

bool steadyAround(const ExpectedPicture& picture, int x, int y, int margin) {
    const std::string& region = picture.at(x, y).region;
    for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
            if (picture.at(x + dx, y + dy).region != region) return false;
    return true;
}
