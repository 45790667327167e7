// SPDX-License-Identifier: MIT
// A pixel's story in words: its verdict on the predicted and the read-back colour, for each way
// they can stand to each other.
#include <gtest/gtest.h>

#include <string>

#include "StoryText.h"
#include "TestNames.h"

namespace {

// A story of two red layers blended in one pass, near first, over white.
PixelStory twoRedLayers(bool rough) {
    PixelStory story{};
    story.clearsDepth = true;
    story.depthAtStart = 1;
    story.expected = {{0.68, 0.36, 0.36}, 2, "red near + red far", rough, 0.45};
    story.sharedPass = "the red sphere";
    story.otherOrder = {0.80, 0.36, 0.36};
    return story;
}

struct Verdict {
    const char* what;
    Rgb readBack;
    bool rough;
    const char* says;
};

void PrintTo(const Verdict& v, std::ostream* out) { *out << v.what; }

class StoryVerdict : public ::testing::TestWithParam<Verdict> {};

TEST_P(StoryVerdict, SaysHowThePredictedAndTheReadBackColourStand) {
    const Verdict& v = GetParam();
    const std::string words = storyInWords(twoRedLayers(v.rough), 10, 20, v.readBack, 8);
    EXPECT_NE(words.find(v.says), std::string::npos) << words;
    EXPECT_EQ(words.find("Pixel (10, 20)."), 0u);
    EXPECT_NE(words.find("The other order would give (204, 92, 92)."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, StoryVerdict,
    ::testing::Values(
        Verdict{"equal", {0.68, 0.36, 0.36}, false, "read back (173, 92, 92): the same."},
        Verdict{"rounding", {0.688, 0.36, 0.36}, false, "within the rounding of its passes"},
        Verdict{"the other order",
                {0.80, 0.36, 0.36},
                false,
                "31 levels apart. The frame took the layers in the other order"},
        Verdict{"rough shading", {0.60, 0.36, 0.36}, true, "nearly edge on"},
        Verdict{"unexplained",
                {0.60, 0.36, 0.36},
                false,
                "More than rounding and the polygons' shading explain."}),
    [](const ::testing::TestParamInfo<Verdict>& info) { return testNameFrom(info.param.what); });

}  // namespace
