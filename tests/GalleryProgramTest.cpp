// SPDX-License-Identifier: MIT
// The built gallery, started as a user starts it and driven only by real key presses on the test
// command's own display: each digit shows its exhibit (compared with the picture model), Tab
// goes through all of them and back, h removes the caption and brings it back, space stops the
// turning and Escape ends it with status 0. Every wait is for something the gallery shows (its
// title, its caption, the sphere's motion), never for a length of time.
// HALOMERE_GALLERY names another build of the gallery, such as the Windows one under wine.
#include <gtest/gtest.h>
// Xlib's headers come after the others, whose names its macros would disturb.
// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "GalleryScene.h"
#include "Keys.h"
#include "PictureChecks.h"
#include "ProgramUnderTest.h"
#include "StoryText.h"
#include "TestNames.h"
#include "Waiting.h"
#include "Watching.h"
#include "XWindows.h"

namespace {

constexpr int windowSize = 400;

std::vector<std::string> galleryCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> command =
        ProgramUnderTest::commandNamedBy("HALOMERE_GALLERY", HALOMERE_GALLERY_BINARY);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::string titleOf(ProgramUnderTest& program) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(program.display(), program.windowId(), &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// The caption's text is drawn black, darker than any frame of the scene (the darkest, unlit
// white, is 0.2); the caption lies in its panel, right of the picture.
bool showsCaption(const Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = windowSize; x < image.width; ++x) {
            const Rgb c = image.at(x, y);
            if (c.r < 0.16 && c.g < 0.16 && c.b < 0.16 && distance(c, {c.r, c.r, c.r}) < 0.02)
                return true;
        }
    return false;
}

// Waits until what the window shows satisfies shown(), and returns that picture.
template <class Shown>
std::optional<Image> waitForPicture(ProgramUnderTest& program, Shown shown) {
    std::optional<Image> seen;
    waitUntil([&] {
        Image image = program.capture();
        if (!shown(image)) return false;
        seen = std::move(image);
        return true;
    });
    return seen;
}

bool waitForTitle(ProgramUnderTest& program, const std::string& title) {
    return waitUntil([&] { return titleOf(program) == title; });
}

// With the caption hidden, shows it with h and hides it again, and returns the frame without it.
// Keys are taken in order, so the first frame without the caption after it was shown is drawn
// after every key sent before: with the motion paused, it is the frame that stays.
std::optional<Image> frameAfterTheKeysSoFar(ProgramUnderTest& program) {
    program.pressKey(XK_h);
    if (!waitForPicture(program, showsCaption)) return std::nullopt;
    program.pressKey(XK_h);
    return waitForPicture(program, [](const Image& image) { return !showsCaption(image); });
}

// The gallery starts with its caption shown; p pauses the motion and h then hides the caption,
// so the first frame without it is the one that stays.
std::optional<Image> pauseAndHideTheCaption(ProgramUnderTest& program) {
    program.pressKey(XK_p);
    program.pressKey(XK_h);
    return waitForPicture(program, [](const Image& image) { return !showsCaption(image); });
}

// Where the yellow sphere of a right frame, seen with the view not turned, lies along x: the
// offset whose yellow disc, on the window's middle row, is what the picture shows.
double offsetSeenIn(const Image& image) {
    double best = 0;
    int fewest = windowSize + 1;
    for (int k = -1400; k <= 1400; ++k) {
        const YellowSphere yellow(SceneModel{windowSize, windowSize, k / 1000.0});
        int wrong = 0;
        for (int x = 0; x < windowSize; ++x)
            wrong += yellow.meets(x, windowSize / 2) != yellowish(image.at(x, windowSize / 2));
        if (wrong < fewest) fewest = wrong, best = k / 1000.0;
    }
    return best;
}

// The gallery with the view held still and the motion paused, its caption hidden: a picture
// that the model can give, with the sphere where it was when the motion stopped.
TEST(GalleryProgram, OpensOnTheRightFrameAndEachKeyShowsItsExhibit) {
    ProgramUnderTest program(galleryCommand({"--still"}), galleryTitle(0));
    ASSERT_TRUE(program.found()) << "no window titled \"" << galleryTitle(0) << "\" appeared";
    const Image first = program.capture();
    EXPECT_EQ(first.width, windowSize + Caption::panelWidth()) << "the picture and the caption";
    EXPECT_EQ(first.height, windowSize);
    if (galleryCommand({}).front() != "wine") {  // under wine the window's class is wine's
        const XWindowClass windowClass = windowClassOf(program.display(), program.windowId());
        EXPECT_EQ(windowClass.name, "halomere-gallery");
        EXPECT_EQ(windowClass.className, "Halomere-gallery");
        EXPECT_EQ(desktopEntryValue(HALOMERE_SOURCE_DIR "/data/halomere-gallery.desktop",
                                    "StartupWMClass"),
                  windowClass.className);
    }
    const auto right = pauseAndHideTheCaption(program);
    ASSERT_TRUE(right) << "h did not hide the caption";
    const double offset = offsetSeenIn(*right);
    const int bits = program.channelBits();
    SceneModel model{windowSize, windowSize, offset, {}, {}};
    EXPECT_TRUE(matchesOnGrid(*right, model, bits, 10)) << "the right frame, offset " << offset;

    for (std::size_t exhibit = 1; exhibit < exhibits().size(); ++exhibit) {
        SCOPED_TRACE(exhibits()[exhibit].name);
        program.pressKey(keyOf(exhibit));
        ASSERT_TRUE(waitForTitle(program, galleryTitle(exhibit)));
        // Where the second chapter's blue sphere is cannot be seen from outside as surely as
        // the yellow one's: its pictures are checked in-process (GalleryTest.cpp).
        if (exhibits()[exhibit].chapter != 1) continue;
        model.before.push_back({model.plan, offset});
        model.plan = exhibits()[exhibit].change.drawingPlan();
        const auto frame = frameAfterTheKeysSoFar(program);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(matchesOnGrid(*frame, model, bits, 10));
    }
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

TEST(GalleryProgram, TabGoesThroughEveryExhibitAndBackToTheFirst) {
    ProgramUnderTest program(galleryCommand({}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    for (std::size_t i = 1; i <= exhibits().size(); ++i) {
        program.pressKey(XK_Tab);
        EXPECT_TRUE(waitForTitle(program, galleryTitle(i % exhibits().size())))
            << "after " << i << " presses of Tab the title is \"" << titleOf(program) << "\"";
    }
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// With the motion paused, hiding the caption changes only the caption's panel, beside the
// picture, and showing it again gives back the same picture.
TEST(GalleryProgram, HRemovesTheCaptionsPixelsAndBringsThemBack) {
    ProgramUnderTest program(galleryCommand({"--still"}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const auto bare = pauseAndHideTheCaption(program);
    ASSERT_TRUE(bare) << "h hides the caption";
    program.pressKey(XK_h);
    const auto captioned = waitForPicture(program, showsCaption);
    ASSERT_TRUE(captioned) << "h brings the caption back";
    ASSERT_EQ(captioned->width, bare->width) << "the panel stays, blank while hidden";
    int leftmost = captioned->width;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < captioned->width; ++x)
            if (distance(bare->at(x, y), captioned->at(x, y)) > 0) leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, captioned->width) << "the caption shows";
    EXPECT_GE(leftmost, windowSize) << "the caption lies beside the picture";
    program.pressKey(XK_h);
    const auto again = waitForPicture(program, [](const Image& i) { return !showsCaption(i); });
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *bare) << "the caption leaves nothing behind";
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// The gallery turns the view as the program does, and space stops the turning: the sphere then
// slides along one fixed line.
TEST(GalleryProgram, SpaceStopsTheTurning) {
    ProgramUnderTest program(galleryCommand({}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    program.pressKey(XK_h);
    ASSERT_TRUE(waitForPicture(program, [](const Image& i) { return !showsCaption(i); }));
    // The picture's centre: the caption's panel lies right of the picture.
    const Point centre = windowCentre(Image{windowSize, windowSize, {}});
    std::vector<Point> turning;
    EXPECT_TRUE(watchUntil(program, turning, [&](const std::vector<Point>& p, const Image&) {
        return spreadOfDirections(p, centre) > 15 && distanceBetween(p.back(), centre) > 110;
    })) << "the view should turn";
    program.pressKey(XK_space);
    ASSERT_TRUE(waitForMotion(program, 6));
    std::vector<Point> still;
    ASSERT_TRUE(watchUntil(program, still, [](const std::vector<Point>& p, const Image&) {
        return span(p) > 100;
    })) << "the sphere stopped sliding";
    EXPECT_LT(spreadOfDirections(still, centre), 4.0) << "after space the sphere leaves its line";
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// s steps through the frame, the title naming each step and the state it drew with, read back
// from OpenGL; after the last step the title is the exhibit's again.
TEST(GalleryProgram, SStepsThroughTheFrameNamingEachStepsState) {
    ProgramUnderTest program(galleryCommand({}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const std::string right = "Halomere gallery: 1 right - ";
    for (const char* step :
         {"Step 1 of 3: after the clear, drawn with depth test on, depth writes on, blending off, "
          "colour material on.",
          "Step 2 of 3: after the yellow sphere, drawn with depth test on, depth writes on, "
          "blending off, colour material on.",
          "Step 3 of 3: after the red sphere, drawn with depth test on, depth writes off, "
          "blending on, colour material on."}) {
        program.pressKey(XK_s);
        EXPECT_TRUE(waitForTitle(program, right + step))
            << "the title is \"" << titleOf(program) << "\"";
    }
    program.pressKey(XK_s);
    EXPECT_TRUE(waitForTitle(program, galleryTitle(0)));
    // An exhibit that draws the red sphere in two culled halves steps through each.
    const auto named = exhibitNamed("back-faces-first");
    ASSERT_TRUE(named);
    const std::size_t backFacesFirst = *named;
    program.pressKey(keyOf(backFacesFirst));
    for (int press = 0; press < 3; ++press) program.pressKey(XK_s);
    EXPECT_TRUE(waitForTitle(
        program, galleryTitle(backFacesFirst,
                              "Step 3 of 4: after the red sphere's back faces, drawn with "
                              "depth test on, depth writes off, blending on, colour "
                              "material on.")))
        << "the title is \"" << titleOf(program) << "\"";
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// + and - turn the red sphere's alpha, the picture following the equations at the ends, 1 and 0,
// with the sphere where it stood when the motion was paused.
TEST(GalleryProgram, PlusAndMinusTurnTheRedSpheresAlpha) {
    ProgramUnderTest program(galleryCommand({"--still"}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const auto right = pauseAndHideTheCaption(program);
    ASSERT_TRUE(right);
    const double offset = offsetSeenIn(*right);
    SceneModel model{windowSize, windowSize, offset, {}, {{DrawingPlan{}, offset}}};
    for (const auto& [key, presses, alpha] :
         {std::tuple{XK_plus, 6, 1.0}, std::tuple{XK_minus, 10, 0.0}}) {
        for (int press = 0; press < presses; ++press) program.pressKey(key);
        const auto frame = frameAfterTheKeysSoFar(program);
        ASSERT_TRUE(frame);
        model.redAlpha = alpha;
        EXPECT_TRUE(matchesOnGrid(*frame, model, program.channelBits(), 10)) << "alpha " << alpha;
    }
    EXPECT_EQ(
        titleOf(program).find("Halomere gallery: 1 right - Red alpha 0 (the program's is 0.4)."),
        0u)
        << titleOf(program);
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

// A pixel whose surfaces the model names as region, well away from any edge between regions.
std::optional<PixelPlace> pixelShowing(const SceneModel& model, const std::string& region) {
    const ExpectedPicture picture(model);
    for (int y = windowSize / 3; y < windowSize - 8; y += 3)
        for (int x = 8; x < windowSize - 8; x += 3)
            if (picture.at(x, y).region == region && steadyAround(picture, x, y, 4))
                return PixelPlace{x, y};
    return std::nullopt;
}

// The names of the surfaces a story lists, in its order: each of its numbered lines begins
// with one, up to the first comma.
std::vector<std::string> surfacesNamed(const std::string& story) {
    std::vector<std::string> names;
    std::istringstream lines(story);
    for (std::string line; std::getline(lines, line);) {
        const auto dot = line.find(". ");
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) ||
            dot == std::string::npos)
            continue;
        names.push_back(line.substr(dot + 2, line.find(',') - dot - 2));
    }
    return names;
}

// A left click tells the clicked pixel's story on standard output (and in the caption): the
// surfaces that the model names there, in the order the exhibit draws them, and the colour the
// frame shows there, read back.
struct ClickCase {
    const char* exhibit;
    const char* region;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.exhibit << ", " << c.region; }

class ClickStory : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickStory, NamesTheModelsSurfacesAndTheFramesColour) {
    const ClickCase& c = GetParam();
    ProgramUnderTest program(galleryCommand({"--still"}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const auto right = pauseAndHideTheCaption(program);
    ASSERT_TRUE(right);
    const double offset = offsetSeenIn(*right);
    const auto exhibit = exhibitNamed(c.exhibit);
    ASSERT_TRUE(exhibit);
    SceneModel model{windowSize,
                     windowSize,
                     offset,
                     exhibits()[*exhibit].change.drawingPlan(),
                     {{DrawingPlan{}, offset}}};
    program.pressKey(keyOf(*exhibit));
    const auto frame = frameAfterTheKeysSoFar(program);
    ASSERT_TRUE(frame);
    const auto pixel = pixelShowing(model, c.region);
    ASSERT_TRUE(pixel) << "the model shows " << c.region << " nowhere at offset " << offset;

    program.click(pixel->x, pixel->y);
    std::string story;
    ASSERT_TRUE(waitUntil([&] {
        story = program.standardOutput();
        return story.find("\n\n") != std::string::npos;
    })) << "no story on standard output";
    std::vector<std::string> expected;
    for (const SurfaceStory& s : model.story(pixel->x, pixel->y).surfaces)
        expected.push_back(s.name);
    EXPECT_EQ(surfacesNamed(story), expected) << story;
    // The gallery reads the pixel through OpenGL, the test through X: on a display of fewer bits
    // a channel each widens the levels to 8 bits its own way, a level apart at most.
    const auto at = story.find("read back (");
    ASSERT_NE(at, std::string::npos) << story;
    int r = -1, g = -1, b = -1;
    ASSERT_EQ(std::sscanf(story.c_str() + at, "read back (%d, %d, %d)", &r, &g, &b), 3) << story;
    const double apart = distance({r / 255.0, g / 255.0, b / 255.0}, frame->at(pixel->x, pixel->y));
    EXPECT_LE(apart * 255, program.channelBits() < 8 ? 1.0 + 1e-9 : 0.0)
        << "the frame shows " << inLevels(frame->at(pixel->x, pixel->y)) << " there:\n"
        << story;
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, ClickStory,
    ::testing::Values(ClickCase{"right", "yellow front + red near"},
                      ClickCase{"right", "red near + red far"}, ClickCase{"right", "white"},
                      ClickCase{"translucent-first", "red near + red far + yellow front"},
                      ClickCase{"translucent-writes-depth", "yellow front + red near"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) {
        return testNameFrom(std::string(info.param.exhibit) + " " + info.param.region);
    });

// d shows the depth buffer as grey: the yellow sphere, nearer, darker than the white clear.
// Under "depth never cleared" the depth of the sphere's earlier place stays, where the right
// frame's depth view shows white.
TEST(GalleryProgram, DShowsTheDepthBufferAndWhatNeverClearedKeeps) {
    ProgramUnderTest program(galleryCommand({"--still"}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const auto right = pauseAndHideTheCaption(program);
    ASSERT_TRUE(right);
    const double first = offsetSeenIn(*right);
    const SceneModel before{windowSize, windowSize, first};
    const auto yellow = pixelShowing(before, "yellow front + red near");
    ASSERT_TRUE(yellow);
    auto grey = [](const Rgb& c) { return distance(c, {c.r, c.r, c.r}) < 0.01; };

    program.pressKey(XK_d);
    const auto depth = frameAfterTheKeysSoFar(program);
    ASSERT_TRUE(depth);
    EXPECT_TRUE(grey(depth->at(yellow->x, yellow->y)) && grey(depth->at(4, windowSize - 4)));
    EXPECT_LT(depth->at(yellow->x, yellow->y).r, 0.8) << "the yellow sphere is near: dark";
    EXPECT_GT(depth->at(4, windowSize - 4).r, 0.99) << "the clear leaves the far plane: white";

    // The sphere moves on under "depth never cleared"; its first place keeps its depth.
    program.pressKey(XK_d);
    program.pressKey(keyOf(*exhibitNamed("depth-never-cleared")));
    program.pressKey(XK_p);
    ASSERT_TRUE(waitUntil([&] { return std::abs(offsetSeenIn(program.capture()) - first) > 1.0; }))
        << "the sphere did not move away";
    program.pressKey(XK_p);
    program.pressKey(XK_d);
    const auto kept = frameAfterTheKeysSoFar(program);
    ASSERT_TRUE(kept);
    const double now = offsetSeenIn(*kept);
    const SceneModel moved{windowSize, windowSize, now};
    const auto old = pixelShowing(before, "yellow front + red near");
    ASSERT_FALSE(meetsYellow(moved, old->x, old->y)) << "the sphere has left the probe";
    EXPECT_LT(kept->at(old->x, old->y).r, 0.8) << "the old sphere's depth is kept";
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

TEST(GalleryProgram, AfterADigitEscapeEndsItWithStatusZero) {
    ProgramUnderTest program(galleryCommand({}), galleryTitle(0));
    ASSERT_TRUE(program.found());
    const std::size_t last = exhibits().size() - 1;
    program.pressKey(keyOf(last));
    EXPECT_TRUE(waitForTitle(program, galleryTitle(last)));
    program.pressKey(XK_Escape);
    EXPECT_TRUE(program.endsCleanly(guardSeconds));
}

}  // namespace
