// SPDX-License-Identifier: MIT
// The gallery in a real window, driven through its own hooks as GLUT drives them: each exhibit
// of the table drawn at the stills' tick and compared with the right frame and with the lighting,
// depth and blending equations; every switch from one exhibit to another drawing exactly what
// the new one draws, with nothing of the old one's OpenGL state left behind; and the motion and
// the turn going on across switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "BitmapFont.h"
#include "Caption.h"
#include "CrossingValues.h"
#include "GalleryScene.h"
#include "GlErrors.h"
#include "GlState.h"
#include "GlutApp.h"
#include "GlutHarness.h"
#include "Keys.h"
#include "Overlay.h"
#include "PictureChecks.h"
#include "SceneWindow.h"
#include "TestNames.h"
#include "Waiting.h"

namespace {

constexpr int windowSize = 400;
constexpr unsigned char tabKey = '\t';
// The stills' moment: the yellow sphere half out of the red one, the view held still.
constexpr int stillTick = 100;

// The gallery's window in this process, its first reshape awaited, the view held still and the
// caption hidden unless asked for; closed at the end. Gallery is the gallery's class or one
// that changes what the window asks for.
template <class Gallery = ProbeOf<GalleryScene>>
class GalleryWindowOf {
public:
    explicit GalleryWindowOf(bool turning = false, bool caption = false,
                             FrameWatcher* watcher = nullptr, bool plainOpenGl = false)
        : gallery(optionsFor(turning, caption, watcher, plainOpenGl)) {
        // Fully on screen, so that X can read back every pixel of it.
        glutInitWindowPosition(40, 40);
        gallery.open();
        pumpUntil([&] { return gallery.reshapes > 0; });
    }
    ~GalleryWindowOf() { destroyCurrentWindow(); }

    // A key as the gallery gets it from GLUT, and an idle tick.
    void press(unsigned char key) { GlutApp::instance->keyboard(key); }
    // Shows exhibit with the yellow sphere half out of the red one, as in the stills.
    void showHalfOut(std::size_t exhibit) {
        gallery.offset = 0.5f;
        gallery.show(exhibit);
    }
    // Each key of keys in turn.
    void pressEach(const char* keys) {
        for (const char* key = keys; *key; ++key) press(static_cast<unsigned char>(*key));
    }
    void tick() { GlutApp::instance->idle(); }
    // The frame that pressing key draws, read back from the window.
    Image frameAfter(unsigned char key) {
        return presentAndCapture([&] { press(key); });
    }
    double offset() const { return gallery.offset; }

    Gallery gallery;

private:
    static GalleryOptions optionsFor(bool turning, bool caption, FrameWatcher* watcher,
                                     bool plainOpenGl) {
        GalleryOptions options;
        options.plainOpenGl = plainOpenGl;
        options.turning = turning;
        options.caption = caption;
        options.watcher = watcher;
        return options;
    }
};
using GalleryWindow = GalleryWindowOf<>;

// Draws an exhibit as the stills are drawn: a first frame drawn right, then the exhibit from the
// first tick on, the last tick's frame read back.
struct Still {
    Image image;
    double offset;
    Vec3 blueCentre;
};
Still stillOf(std::size_t exhibit) {
    GalleryWindow window;
    window.press('z');  // the first frame, drawn right
    window.press(keyOf(exhibit));
    for (int tick = 1; tick < stillTick; ++tick) window.tick();
    const Image image = presentAndCapture([&] { window.tick(); });
    return {image, window.offset(), window.gallery.modelOfFrame().blueCentre};
}

class Still_ : public ::testing::TestWithParam<std::size_t> {};

// A per-triangle exhibit is measured away from where the spheres cut each other (see
// triangleMargin); it is wrong nowhere else, so the equations may show it no different there.
TEST_P(Still_, DiffersFromItsReferenceWhereTheEquationsSayAndNowhereElse) {
    const Exhibit& exhibit = exhibits()[GetParam()];
    const std::size_t reference = referenceOf(GetParam());
    const Still right = stillOf(reference);
    const Still shown = stillOf(GetParam());
    ASSERT_EQ(right.offset, shown.offset) << "the same tick";
    const int bits = currentChannelBits();
    SceneModel rightModel{windowSize, windowSize, right.offset,
                          exhibits()[reference].change.drawingPlan()};
    SceneModel model{windowSize, windowSize, shown.offset, exhibit.change.drawingPlan()};
    rightModel.blueCentre = right.blueCentre;
    model.blueCentre = shown.blueCentre;
    const bool byTriangle = std::string(exhibit.name) == "sorted-by-triangle";
    // Peeling as many layers as a pixel has at this tick is exact.
    const int peels = exhibit.change.drawingPlan().peels;
    const bool meantExact =
        byTriangle || (peels > 0 && peels >= static_cast<int>(layerCounts(model).size()) - 1);

    const ExpectedPicture rightPicture(rightModel), picture(model);
    int differing = 0;
    for (int y = 8; y < windowSize; y += 6)
        for (int x = 8; x < windowSize; x += 6) {
            if (!steadyAround(rightPicture, x, y, 3) || !steadyAround(picture, x, y, 3) ||
                (byTriangle && nearAnOrderChange(picture, x, y, triangleMargin)))
                continue;
            const Expectation &r = rightPicture.at(x, y), &w = picture.at(x, y);
            if (r.rough || w.rough) continue;
            const double tolerance = pictureTolerance(bits, w.passes);
            EXPECT_TRUE(pixelNear(std::string(exhibits()[reference].name) + ": " + r.region, x, y,
                                  r.colour, right.image.at(x, y),
                                  pictureTolerance(bits, r.passes)));
            // Where the equations give the same surfaces and the same colour, the exhibit must
            // show what its reference shows; elsewhere, what the equations give for it.
            if (r.region == w.region && distance(r.colour, w.colour) < 1e-9) {
                EXPECT_TRUE(pixelNear(std::string(exhibit.name) + " where it should equal " +
                                          exhibits()[reference].name + ": " + w.region,
                                      x, y, right.image.at(x, y), shown.image.at(x, y), tolerance));
            } else {
                EXPECT_TRUE(pixelNear(std::string(exhibit.name) + ": " + w.region, x, y, w.colour,
                                      shown.image.at(x, y), tolerance));
                // A probe where the exhibit drawing its reference's colour would fail the check
                // above. With 5-bit channels, the order-free blend's eight roundings hide most of
                // its error, so twice the tolerance would leave too few.
                differing += distance(r.colour, w.colour) > tolerance;
            }
        }
    if (meantExact)
        EXPECT_EQ(differing, 0) << "right away from the curve where the spheres cut each other";
    else
        EXPECT_GT(differing, 20) << "the exhibit should change the picture";
}

// Every exhibit but the references: the right frame and the exact blend.
std::vector<std::size_t> measuredExhibits() {
    std::vector<std::size_t> measured;
    for (std::size_t i = 0; i < exhibits().size(); ++i)
        if (referenceOf(i) != i) measured.push_back(i);
    return measured;
}

INSTANTIATE_TEST_SUITE_P(Exhibits, Still_, ::testing::ValuesIn(measuredExhibits()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testNameFrom(exhibits()[info.param].name);
                         });

// Switching from one exhibit to every exhibit at some tick, in one window: the next frame is
// what the new exhibit draws at that offset and view, and the OpenGL state it leaves is the
// state its frame left when the window first showed the exhibits in turn, so nothing of the old
// one's state leaks, seen in the pixels or not. Before each switch the right frame is drawn, so
// that what an exhibit that keeps earlier depth keeps is known: the depth of the last frame drawn
// before. One window for each exhibit switched from covers every ordered pair.
class SwitchFrom : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SwitchFrom, ToEachTheNextFrameIsTheNewExhibitsAndNoStateLeaks) {
    const std::size_t from = GetParam();
    GalleryWindow window;
    std::vector<GlState> leftBy;
    for (std::size_t to = 0; to < exhibits().size(); ++to) {
        window.gallery.show(to);
        leftBy.push_back(readGlState());
    }
    for (std::size_t to = 0; to < exhibits().size(); ++to) {
        SCOPED_TRACE(std::string(exhibits()[from].name) + " to " + exhibits()[to].name);
        window.showHalfOut(0);

        const double before = window.offset();
        window.press(keyOf(from));
        window.tick();
        const double at = window.offset();
        ASSERT_NE(before, at) << "the tick moves the sphere";
        const Image image = window.frameAfter(keyOf(to));
        ASSERT_EQ(window.gallery.showing(), to);
        ASSERT_EQ(window.offset(), at) << "a switch moves nothing";
        EXPECT_EQ(takeGlErrors(), "");
        EXPECT_EQ(differences(leftBy[to], readGlState()), "")
            << "the state its frame leaves, and the state after the switch";

        const DrawingPlan fromPlan = exhibits()[from].change.drawingPlan();
        SceneModel model{windowSize,
                         windowSize,
                         at,
                         exhibits()[to].change.drawingPlan(),
                         {{DrawingPlan{}, before}, {fromPlan, before}, {fromPlan, at}}};
        model.blueCentre = window.gallery.modelOfFrame().blueCentre;
        const bool byTriangle = std::string(exhibits()[to].name) == "sorted-by-triangle";
        // Sorted triangles are checked away from where the spheres cut each other, on a finer
        // grid that still reaches the small regions there.
        EXPECT_TRUE(matchesOnGrid(image, model, currentChannelBits(), byTriangle ? 4 : 10, 8,
                                  byTriangle ? triangleMargin : 0));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryExhibit, SwitchFrom,
                         ::testing::Range(std::size_t{0}, exhibits().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testNameFrom(exhibits()[info.param].name);
                         });

// OpenGL's errors are the tests' to read: no exhibit's frame may take an error raised before it
// out of the queue, or the switching test above could not see one that a switch raises.
class ErrorsBefore : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ErrorsBefore, AFrameLeavesThemInTheQueue) {
    GalleryWindow window;
    window.press(keyOf(GetParam()));
    ASSERT_EQ(takeGlErrors(), "");
    glEnable(0);  // not a capability: GL_INVALID_ENUM
    window.tick();
    EXPECT_EQ(takeGlErrors(), "GL_INVALID_ENUM");
}

INSTANTIATE_TEST_SUITE_P(EveryExhibit, ErrorsBefore,
                         ::testing::Range(std::size_t{0}, exhibits().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return testNameFrom(exhibits()[info.param].name);
                         });

// Depth peeling with each number of peels from one to more than the four layers a pixel has, set
// by the keys: the frame is the model's blend of the nearest layers, as many as the peels, so the
// layers past the last peel are missing where the model says a pixel has more, and only there.
// With OpenGL's extensions hidden, the model's answer takes the peels' place, and says so.
struct PeelCase {
    int peels;
    bool plainOpenGl;
};

void PrintTo(const PeelCase& c, std::ostream* out) {
    *out << c.peels << " peels" << (c.plainOpenGl ? ", plain OpenGL" : "");
}

class Peels : public ::testing::TestWithParam<PeelCase> {};

TEST_P(Peels, DrawTheLayersTheModelKeeps) {
    GalleryWindow window(false, false, nullptr, GetParam().plainOpenGl);
    window.showHalfOut(*exhibitNamed("depth-peeling"));
    for (int i = 0; i < peeling::most; ++i) window.press('[');
    ASSERT_EQ(window.gallery.peels(), peeling::fewest);
    while (window.gallery.peels() < GetParam().peels) window.press(']');
    const Image image = window.frameAfter('z');
    EXPECT_EQ(takeGlErrors(), "");
    const SceneModel model = window.gallery.modelOfFrame();
    ASSERT_EQ(model.plan.peels, GetParam().peels);
    EXPECT_TRUE(matchesOnGrid(image, model, currentChannelBits(), 6, 8, triangleMargin));
}

INSTANTIATE_TEST_SUITE_P(Counts, Peels,
                         ::testing::Values(PeelCase{1, false}, PeelCase{2, false},
                                           PeelCase{3, false}, PeelCase{6, false},
                                           PeelCase{2, true}),
                         [](const ::testing::TestParamInfo<PeelCase>& info) {
                             return std::to_string(info.param.peels) +
                                    (info.param.plainOpenGl ? "PlainOpenGl" : "");
                         });

// The layers view of the exact exhibit at the stills' moment, read back from a window of
// Gallery, with the frame's model and the tolerance of the window's colours.
struct LayersSeen {
    Image image;
    SceneModel model;
    double tolerance;

    // Whether pixel (x, y) shows the colour of the layers the model counts there.
    ::testing::AssertionResult showsTheModelsCount(int x, int y) const {
        const int layers = model.translucentLayers(x, y);
        const LayerColour& c = colourOfLayers(layers);
        return pixelNear(std::to_string(layers) + " layers", x, y,
                         {c.r / 255.0, c.g / 255.0, c.b / 255.0}, image.at(x, y), tolerance);
    }
};

template <class Gallery>
LayersSeen layersViewIn() {
    GalleryWindowOf<Gallery> window;
    window.showHalfOut(*exhibitNamed("exact"));
    window.press('l');
    Image image = window.frameAfter('z');
    EXPECT_EQ(takeGlErrors(), "");
    return {std::move(image), window.gallery.modelOfFrame(),
            pictureTolerance(currentChannelBits(), 1)};
}

// The layers view shows, at each pixel, the translucent layers in front of the opaque sphere as
// OpenGL counts them in the stencil buffer: the model's count wherever the count is the same all
// around (the polygons' outlines lie up to a pixel off the true spheres').
TEST(LayersView, ShowsTheLayersTheModelCounts) {
    const LayersSeen seen = layersViewIn<ProbeOf<GalleryScene>>();
    std::set<int> counted;
    for (int y = 30; y < windowSize - 2; y += 5)
        for (int x = 2; x < windowSize - 2; x += 5) {
            const int layers = seen.model.translucentLayers(x, y);
            bool steady = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    steady = steady && seen.model.translucentLayers(x + dx, y + dy) == layers;
            if (!steady) continue;
            EXPECT_TRUE(seen.showsTheModelsCount(x, y));
            counted.insert(layers);
        }
    // Three layers lie only along slivers at this moment, too thin to be steady.
    EXPECT_EQ(counted, (std::set<int>{0, 1, 2, 4}));
}

// A gallery whose window asks for no stencil buffer, as on the page: whatever the visual has,
// the gallery counts no layers in it.
struct GalleryWithoutStencil : ProbeOf<GalleryScene> {
    using ProbeOf<GalleryScene>::ProbeOf;
    unsigned int extraBuffers() const override { return 0; }
};

// Without a stencil buffer the layers view shows the picture model's own count, frame by frame:
// every pixel of it, outlines included, as the model counts that pixel.
TEST(LayersView, WithoutAStencilBufferShowsTheModelsCountAtEveryPixel) {
    const LayersSeen seen = layersViewIn<GalleryWithoutStencil>();
    int differing = 0;
    std::string examples;
    for (int y = 30; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const auto near = seen.showsTheModelsCount(x, y);
            if (!near && ++differing <= 10) examples += std::string("\n  ") + near.message();
        }
    EXPECT_EQ(differing, 0) << examples;
}

// What depth peeling needs, found among the extensions' names whole, not as a prefix of another.
TEST(DepthPeeling, NamesWhatOpenGlLacks) {
    const struct {
        const char* extensions;
        bool stencil;
        const char* lacks;
    } cases[] = {
        {"GL_ARB_multitexture GL_ARB_depth_texture GL_ARB_shadow", true, ""},
        {"GL_ARB_shadow_ambient GL_ARB_depth_texture GL_ARB_multitexture", true, "GL_ARB_shadow"},
        {"GL_ARB_shadow GL_ARB_multitexture", true, "GL_ARB_depth_texture"},
        {"GL_ARB_shadow GL_ARB_depth_texture", true, "GL_ARB_multitexture"},
        {"GL_ARB_multitexture GL_ARB_depth_texture GL_ARB_shadow", false, "a stencil buffer"},
        {"GL_ARB_shadow", true, "GL_ARB_depth_texture and GL_ARB_multitexture"},
        {"", false,
         "GL_ARB_depth_texture, GL_ARB_multitexture, GL_ARB_shadow and a stencil buffer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(whatPeelingLacks(c.extensions, c.stencil), c.lacks)
            << c.extensions << (c.stencil ? "" : ", no stencil");
}

using Matrix = std::array<float, 16>;
Matrix modelview() {
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Keys switch what is drawn without restarting the motion or losing the turn.
TEST(GalleryKeys, SwitchingKeepsTheMotionAndTheTurn) {
    GalleryWindow window(true);
    for (int tick = 0; tick < 300; ++tick) window.tick();  // past the first reversal
    const auto& g = window.gallery;
    const float offset = g.offset, step = g.step;
    ASSERT_LT(step, 0) << "after 300 ticks the sphere is on its way back";
    const Matrix turn = modelview();
    for (unsigned char key : {tabKey, keyOf(2), tabKey, keyOf(4), keyOf(0)}) {
        window.press(key);
        EXPECT_EQ(g.offset, offset);
        EXPECT_EQ(g.step, step);
        EXPECT_TRUE(g.rotating);
        EXPECT_EQ(g.width, windowSize);
        EXPECT_EQ(modelview(), turn) << "after the key " << int(key);
    }
    window.tick();
    EXPECT_FLOAT_EQ(window.offset(), offset + step) << "the motion goes on";
    EXPECT_NE(modelview(), turn) << "and so does the turn";
}

// The second chapter's blue sphere swings along its whole path and back as the yellow sphere
// does: every tick a step of its size, up or down; a step past a bound refused and reversed, so
// that it never leaves the path; both ends reached and its start passed again on the way up.
TEST(BlueSphere, SwingsToBothEndsAndBack) {
    GalleryWindow window;
    // A small window: the ticks' frames are not looked at.
    glutReshapeWindow(40, 40);
    ASSERT_TRUE(pumpUntil([&] { return window.gallery.width == 40; }));
    auto blueY = [&] { return window.gallery.modelOfFrame().blueCentre.y; };
    const double start = blueY(), step = crossing::step, bound = crossing::bound;
    double last = start, highest = start, lowest = start;
    bool backUpPastTheStart = false;
    const int swing = static_cast<int>(4 * bound / step) + 10;
    for (int tick = 0; tick < swing && !backUpPastTheStart; ++tick) {
        window.tick();
        const double y = blueY();
        ASSERT_LE(std::fabs(y), bound + 1e-6) << "past a bound at tick " << tick;
        const double moved = std::fabs(y - last);
        ASSERT_TRUE(std::fabs(moved - step) < 1e-5 || (moved == 0 && bound - std::fabs(y) < step))
            << "moved " << moved << " from " << last << " at tick " << tick;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        backUpPastTheStart = lowest < -bound + step && y > start && y > last;
        last = y;
    }
    EXPECT_GT(highest, bound - step) << "the top end reached";
    EXPECT_LT(lowest, -bound + step) << "the bottom end reached";
    EXPECT_TRUE(backUpPastTheStart) << "and back up past the start within a swing";
}

// s holds the motion and shows the frame after each of its drawing steps, in the exhibit's own
// order (the clear, then the spheres in the order it draws them, or each peel's layer alone and
// then their composite), each against the equations for that much of the frame; after the last
// step play goes on.
struct SteppedExhibit {
    const char* name;
    int steps;
};

class Stepping : public ::testing::TestWithParam<SteppedExhibit> {};

TEST_P(Stepping, EachSShowsOneStepMoreThenPlayGoesOn) {
    const auto named = exhibitNamed(GetParam().name);
    ASSERT_TRUE(named) << "no exhibit named " << GetParam().name;
    GalleryWindow window;
    window.showHalfOut(*named);
    const double offset = window.offset();
    for (int step = 1; step <= GetParam().steps; ++step) {
        const Image image = window.frameAfter('s');
        ASSERT_EQ(window.gallery.stepShown(), step);
        SceneModel model = window.gallery.modelOfFrame();
        model.before = {{DrawingPlan{}, offset}};
        // The crossing's small regions need a finer grid.
        const bool crossing = model.plan.blueSphere;
        EXPECT_TRUE(matchesOnGrid(image, model, currentChannelBits(), crossing ? 4 : 10, 8,
                                  crossing ? triangleMargin : 0))
            << "step " << step;
        window.tick();
        EXPECT_EQ(window.offset(), offset) << "stepping holds the motion";
    }
    window.press('s');
    EXPECT_EQ(window.gallery.stepShown(), 0) << "after the last step, play goes on";
    window.tick();
    EXPECT_NE(window.offset(), offset);
}

INSTANTIATE_TEST_SUITE_P(Exhibits, Stepping,
                         ::testing::Values(SteppedExhibit{"right", 3},
                                           SteppedExhibit{"translucent-first", 3},
                                           SteppedExhibit{"depth-peeling", 3 + peeling::atStart}),
                         [](const ::testing::TestParamInfo<SteppedExhibit>& info) {
                             return testNameFrom(info.param.name);
                         });

// + and - turn the red sphere's alpha by 0.1 within 0 to 1, in every exhibit, and the picture
// follows the equations with that alpha: at 0 the red sphere adds nothing; at 1 it is opaque
// but writes no depth, so the layer drawn last shows where its layers overlap. The exact blend,
// which the picture model draws, takes the alpha too.
struct AlphaCase {
    const char* keys;
    double alpha;
    const char* exhibit = "right";
};

void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << c.keys << " gives " << c.alpha << " in " << c.exhibit;
}

class Alpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(Alpha, TheRedSphereTakesTheAlphaTheKeysSet) {
    const AlphaCase& c = GetParam();
    const auto exhibit = exhibitNamed(c.exhibit);
    ASSERT_TRUE(exhibit);
    GalleryWindow window;
    window.showHalfOut(0);
    window.pressEach(c.keys);
    EXPECT_NEAR(window.gallery.redAlpha(), c.alpha, 1e-9);
    window.press(keyOf(1));
    EXPECT_NEAR(window.gallery.redAlpha(), c.alpha, 1e-9) << "a switch keeps the alpha";
    const Image image = window.frameAfter(keyOf(*exhibit));
    SceneModel model{windowSize, windowSize, window.offset(),
                     exhibits()[*exhibit].change.drawingPlan()};
    model.redAlpha = c.alpha;
    model.blueCentre = window.gallery.modelOfFrame().blueCentre;
    EXPECT_TRUE(matchesOnGrid(image, model, currentChannelBits(), 10));
}

INSTANTIATE_TEST_SUITE_P(Keys, Alpha,
                         ::testing::Values(AlphaCase{"", 0.4}, AlphaCase{"+++", 0.7},
                                           AlphaCase{"++++++", 1.0}, AlphaCase{"+++++++++", 1.0},
                                           AlphaCase{"----", 0.0}, AlphaCase{"-------+", 0.1},
                                           AlphaCase{"+++", 0.7, "exact"},
                                           AlphaCase{"---", 0.1, "exact"}));

// A click marks its pixel with a black cross, drawn over whatever the window shows: the frame,
// or the depth or difference view in its place. Each case picks a view and an exhibit that show
// no black under the cross's arms, so that a cross drawn under the view would be missed.
struct MarkCase {
    const char* view;  // the key of the view, or "" for the frame's colours
    const char* exhibit;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.view << " " << c.exhibit; }

class Mark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Mark, TheCrossLiesOverTheViewShown) {
    const MarkCase& c = GetParam();
    const auto exhibit = exhibitNamed(c.exhibit);
    ASSERT_TRUE(exhibit);
    GalleryWindow window;
    window.showHalfOut(*exhibit);
    window.pressEach(c.view);
    // On the yellow sphere, inside the red one, where translucent-first leaves it untinted.
    const SceneModel model{windowSize, windowSize, window.offset()};
    const ExpectedPicture picture(model);
    int x = -1, y = -1;
    for (int probeY = 150; probeY < 250 && x < 0; probeY += 5)
        for (int probeX = 150; probeX < 250 && x < 0; probeX += 5)
            if (picture.at(probeX, probeY).region == "yellow front + red near" &&
                steadyAround(picture, probeX, probeY, 9)) {
                x = probeX;
                y = probeY;
            }
    ASSERT_GE(x, 0) << "no probe well inside the yellow sphere's tinted part";
    const std::array<std::array<int, 2>, 4> arms = {
        {{x - 5, y}, {x + 5, y}, {x, y - 5}, {x, y + 5}}};
    const Image unmarked = window.frameAfter('z');
    for (const auto& [ax, ay] : arms)
        ASSERT_GT(distance(unmarked.at(ax, ay), {0, 0, 0}), 0.05)
            << "the view is black under the arm at (" << ax << ", " << ay << ")";
    // The shell counts the click's y from the window's bottom edge, the top row being the height.
    const Image marked = presentAndCapture([&] { window.gallery.mouse(false, x, y + 1); });
    for (const auto& [ax, ay] : arms)
        EXPECT_LT(distance(marked.at(ax, ay), {0, 0, 0}), 1e-9)
            << "the cross's arm at (" << ax << ", " << ay << ")";
}

INSTANTIATE_TEST_SUITE_P(Views, Mark,
                         ::testing::Values(MarkCase{"", "right"}, MarkCase{"d", "right"},
                                           MarkCase{"x", "translucent-first"},
                                           MarkCase{"l", "right"}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return testNameFrom(
                                 std::string(*info.param.view ? info.param.view : "colours") + " " +
                                 info.param.exhibit);
                         });

// x shows the frame's difference from the exact right picture, and its numbers are a recount of
// that frame against the model: every pixel that differs at all, those beyond the tolerance, and
// the largest difference. The right frame differs only by rounding and the polygons' shading; a
// mistake differs where it goes wrong.
struct DifferenceCase {
    const char* exhibit;
    bool wrong;
};

void PrintTo(const DifferenceCase& c, std::ostream* out) { *out << c.exhibit; }

class DifferenceView : public ::testing::TestWithParam<DifferenceCase> {};

// Reads each frame the gallery finishes back through OpenGL, before it is presented.
class FrameReader : public FrameWatcher {
public:
    void frameFinished(long, int width, int height) override {
        std::vector<std::uint8_t> rgba(4 * static_cast<std::size_t>(width) * height);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        last = Image{width, height, {}};
        for (std::size_t i = 0; i < rgba.size() / 4; ++i)
            last.rgb.insert(last.rgb.end(), {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]});
    }
    void tickEnded(long) override {}
    Image last;
};

TEST_P(DifferenceView, ItsNumbersAreARecountOfTheFrameAgainstTheModel) {
    const auto exhibit = exhibitNamed(GetParam().exhibit);
    ASSERT_TRUE(exhibit);
    FrameReader reader;
    GalleryWindow window(false, false, &reader);
    window.showHalfOut(0);
    window.gallery.show(*exhibit);
    window.frameAfter('z');
    // The frame read back through OpenGL before it was presented, as the gallery reads it: on a
    // display of fewer bits a channel, X widens the levels to 8 bits otherwise, a level apart
    // here and there.
    const Image frame = reader.last;
    window.press('x');
    ASSERT_EQ(window.gallery.viewShown(), FrameView::difference);
    const Difference shown = window.gallery.lastDifference();

    const SceneModel right{windowSize, windowSize, window.offset()};
    const int bits = currentChannelBits();
    Difference recount;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const Expectation e = right.expect(x, y);
            const double apart = distance(e.colour, frame.at(x, y));
            const int levels = static_cast<int>(std::lround(apart * 255));
            recount.differing += levels > 0;
            recount.beyondTolerance += apart > pictureTolerance(bits, e.passes);
            recount.largest = std::max(recount.largest, levels);
        }
    EXPECT_EQ(shown.differing, recount.differing);
    EXPECT_EQ(shown.beyondTolerance, recount.beyondTolerance);
    EXPECT_EQ(shown.largest, recount.largest);
    if (GetParam().wrong)
        EXPECT_GT(shown.beyondTolerance, 1000) << "the mistake shows where it goes wrong";
    else
        EXPECT_LT(shown.beyondTolerance, windowSize * windowSize / 100)
            << "right, only edges and rough shading stray";

    // The view is drawn in the frame's place, every pixel of it: each channel's difference in
    // levels times the gain, black where the frame is exact. A display of fewer bits a channel
    // rounds the view too, and widens it back as X does.
    const Image view = presentAndCapture([&] { window.press('z'); });
    EXPECT_LT(distance(view.at(4, windowSize - 4), {0, 0, 0}), 1e-9) << "white is exact";
    const double viewTolerance = bits >= 8 ? 0 : 2.0 * (256 >> bits) / 255;
    int misdrawn = 0;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const Rgb e = right.expect(x, y).colour, seen = frame.at(x, y);
            auto amplified = [](double expected, double seen) {
                const long apart = std::labs(std::lround(seen * 255) - std::lround(expected * 255));
                return std::min(255L, differenceGain * apart) / 255.0;
            };
            const Rgb shown{amplified(e.r, seen.r), amplified(e.g, seen.g), amplified(e.b, seen.b)};
            if (distance(view.at(x, y), shown) > viewTolerance + 1e-9 && misdrawn++ == 0)
                ADD_FAILURE() << "the view at (" << x << ", " << y << ") is ("
                              << view.at(x, y).r * 255 << ", " << view.at(x, y).g * 255 << ", "
                              << view.at(x, y).b * 255 << "), the difference (" << shown.r * 255
                              << ", " << shown.g * 255 << ", " << shown.b * 255 << ") times "
                              << differenceGain;
        }
    EXPECT_EQ(misdrawn, 0);
    window.press('x');
    EXPECT_EQ(window.gallery.viewShown(), FrameView::colours);
}

INSTANTIATE_TEST_SUITE_P(Exhibits, DifferenceView,
                         ::testing::Values(DifferenceCase{"right", false},
                                           DifferenceCase{"translucent-writes-depth", true},
                                           DifferenceCase{"translucent-first", true},
                                           DifferenceCase{"no-colour-material", true}),
                         [](const ::testing::TestParamInfo<DifferenceCase>& info) {
                             return testNameFrom(info.param.exhibit);
                         });

// d draws every pixel's depth, as the frame left it, as the nearest of 256 greys (black at the
// near plane, white at the far one). The buffer is read in the frame's last moment, before the
// view is presented; the view's pixels are read back from the window. A mistake that writes the
// translucent sphere's depth shows it where the right frame shows the yellow sphere's or white.
class DepthReader : public FrameWatcher {
public:
    void frameFinished(long, int width, int height) override {
        last = readDepth(0, 0, width, height);
    }
    void tickEnded(long) override {}
    std::vector<float> last;
};

class DepthView : public ::testing::TestWithParam<const char*> {};

TEST_P(DepthView, ShowsEachPixelsDepthAsItsNearestGrey) {
    const auto exhibit = exhibitNamed(GetParam());
    ASSERT_TRUE(exhibit);
    DepthReader reader;
    GalleryWindow window(false, false, &reader);
    window.showHalfOut(*exhibit);
    const Image view = window.frameAfter('d');
    ASSERT_EQ(window.gallery.viewShown(), FrameView::depth);
    ASSERT_EQ(reader.last.size(), static_cast<std::size_t>(windowSize) * windowSize);

    // On a display of fewer bits a channel the grey is rounded to its levels and widened by X.
    const int bits = currentChannelBits();
    const double tolerance = bits >= 8 ? 0 : 2.0 * (256 >> bits) / 255;
    int misdrawn = 0, dark = 0;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const double depth = reader.last[static_cast<std::size_t>(y) * windowSize + x];
            const double level = std::lround(depth * 255) / 255.0;
            dark += level < 0.8;
            if (distance(view.at(x, y), {level, level, level}) > tolerance + 1e-9 &&
                misdrawn++ == 0)
                ADD_FAILURE() << "the view at (" << x << ", " << y << ") is ("
                              << view.at(x, y).r * 255 << ", " << view.at(x, y).g * 255 << ", "
                              << view.at(x, y).b * 255 << "), the depth " << depth << " ("
                              << level * 255 << ")";
        }
    EXPECT_EQ(misdrawn, 0);
    EXPECT_GT(dark, windowSize * windowSize / 20) << "the yellow sphere is near: dark";
}

INSTANTIATE_TEST_SUITE_P(Exhibits, DepthView,
                         ::testing::Values("right", "translucent-writes-depth",
                                           "depth-never-cleared"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return testNameFrom(info.param);
                         });

// The caption's fonts, read back from GLUT, set every character with the very pixels GLUT draws.
struct FontCase {
    const char* name;
    void* font;
    int line;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

bool inkedAt(const InkImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x] == rgbaPixel(0, 0, 0);
}

class CaptionFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(CaptionFont, SetsEveryCharacterAsGlutDrawsIt) {
    GalleryWindow window;
    const BitmapFont font(GetParam().font, GetParam().line);
    InkImage set;
    set.clear(windowSize, windowSize);
    {
        const Overlay overlay(windowSize, windowSize);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0, 0, 0);
        // Every character from the space on, 16 a line, each line twice its height below the last.
        for (int first = 32; first < 256; first += 16) {
            std::string text;
            for (int c = first; c < first + 16; ++c) text += static_cast<char>(c);
            const int x = 10, y = windowSize - 30 - (first - 32) / 16 * (GetParam().line + 4);
            glRasterPos2i(x, y);
            for (unsigned char c : text) glutBitmapCharacter(GetParam().font, c);
            font.set(set, x, y, text);
        }
    }
    std::vector<unsigned char> drawn(4 * windowSize * windowSize);
    glReadPixels(0, 0, windowSize, windowSize, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    int differing = 0, inked = 0;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            const bool glut = drawn[4 * (static_cast<std::size_t>(y) * windowSize + x)] < 128;
            inked += glut;
            if (glut != inkedAt(set, x, y) && differing++ == 0)
                ADD_FAILURE() << "at (" << x << ", " << y << ") GLUT drew "
                              << (glut ? "ink" : "paper") << ", the font set "
                              << (glut ? "paper" : "ink");
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 1000) << "GLUT drew the characters";
}

INSTANTIATE_TEST_SUITE_P(Fonts, CaptionFont,
                         ::testing::Values(FontCase{"heading", GLUT_BITMAP_HELVETICA_18, 22},
                                           FontCase{"text", GLUT_BITMAP_HELVETICA_12, 15},
                                           FontCase{"keys", GLUT_BITMAP_HELVETICA_10, 14}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             return std::string(info.param.name);
                         });

// Tab goes through the exhibits in the table's order and wraps to the first; a key of no exhibit
// and no action only draws a frame; h and p switch the caption and the motion.
TEST(GalleryKeys, TabCyclesDigitsPickHAndPSwitch) {
    GalleryWindow window(false, true);
    const std::size_t count = exhibits().size();
    for (std::size_t i = 1; i <= count; ++i) {
        window.press('\t');
        EXPECT_EQ(window.gallery.showing(), i % count);
    }
    window.press(keyOf(3));
    EXPECT_EQ(window.gallery.showing(), 3u);
    ASSERT_FALSE(exhibitOfKey('z'));
    window.press('z');
    EXPECT_EQ(window.gallery.showing(), 3u) << "a key of no exhibit switches nothing";
    EXPECT_TRUE(window.gallery.captionShown());
    window.press('h');
    EXPECT_FALSE(window.gallery.captionShown());
    window.press('H');
    EXPECT_TRUE(window.gallery.captionShown());

    const double offset = window.offset();
    window.press('p');
    for (int tick = 0; tick < 10; ++tick) window.tick();
    EXPECT_EQ(window.offset(), offset) << "paused, the sphere stays put";
    window.press('p');
    window.tick();
    EXPECT_NE(window.offset(), offset) << "and moves again after the second p";
}

// Paused, the gallery leaves GLUT's main loop waiting for events: its idle hook, which then has
// nothing to do, is not called again and again (each call a poll of the X connection, and a core
// kept busy for nothing). The main loop runs for real, in a child process: a timer, an event of
// GLUT's own, presses p again, and the ticks go on from there until the loop is left. Each event
// that may end the pause (a key, a reshape) lets idle() decide once more, so a stray one costs a
// call: fewer than ten pass, where a loop that polls makes hundreds of thousands. Should the
// second p not bring the ticks back, the loop would wait for ever: a last timer, far beyond a
// passing run, ends the child with that said instead.
class IdleCountingGallery : public ProbeOf<GalleryScene> {
public:
    using ProbeOf<GalleryScene>::ProbeOf;
    int idleCalls = 0, callsWhenResumed = -1;
    void idle() override {
        ++idleCalls;
        ProbeOf<GalleryScene>::idle();
        if (callsWhenResumed >= 0 && idleCalls >= callsWhenResumed + 3) {
            std::fprintf(stderr, "idle calls while paused: %d; ticking again\n", callsWhenResumed);
            std::_Exit(0);
        }
    }
};

TEST(GalleryKeys, PausedTheMainLoopWaitsForEventsAndPResumesTheTicks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static GalleryWindowOf<IdleCountingGallery> window;
            window.press('p');
            glutTimerFunc(
                200,
                [](int) {
                    window.gallery.callsWhenResumed = window.gallery.idleCalls;
                    window.press('p');
                },
                0);
            glutTimerFunc(
                static_cast<unsigned>(guardSeconds * 1000),
                [](int) {
                    std::fprintf(stderr, "no tick came after the second p\n");
                    std::_Exit(1);
                },
                0);
            glutMainLoop();
        },
        ::testing::ExitedWithCode(0), "idle calls while paused: [0-9]; ticking again\n$");
}

// The title's and the caption's words, from what is shown, without a window: the exhibit's
// caption, or the step shown, or a marked pixel's story in its place; the alpha when it is not
// the program's; what the frame's questions said first; nothing in a hidden caption.
struct WordsCase {
    const char* what;
    Shown shown;
    const char* inTitle;
    const char* inText;  // "" for a hidden caption
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.what; }

class CaptionWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CaptionWords, SayWhatIsShown) {
    const WordsCase& c = GetParam();
    const FrameWords words = wordsFor(c.shown);
    EXPECT_EQ(words.title.rfind(galleryTitle(c.shown.exhibit, ""), 0), 0u) << words.title;
    EXPECT_NE(words.title.find(c.inTitle), std::string::npos) << words.title;
    if (!*c.inText) {
        EXPECT_EQ(words.caption.heading, "");
        EXPECT_EQ(words.caption.text, "");
        return;
    }
    EXPECT_NE(words.caption.heading.find(spokenName(exhibits()[c.shown.exhibit])),
              std::string::npos)
        << words.caption.heading;
    EXPECT_NE(words.caption.text.find(c.inText), std::string::npos) << words.caption.text;
    EXPECT_EQ(words.caption.keys, keysHint());
}

Shown shownWith(void (*change)(Shown&)) {
    Shown shown;
    shown.exhibit = 2;
    change(shown);
    return shown;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionWords,
    ::testing::Values(WordsCase{"playing", shownWith([](Shown&) {}), exhibits()[2].caption,
                                exhibits()[2].caption},
                      WordsCase{"opaque red", shownWith([](Shown& s) { s.redAlphaTenths = 10; }),
                                "Red alpha 1 (the program's is 0.4). Now opaque", "Now opaque"},
                      WordsCase{"stepping", shownWith([](Shown& s) {
                                    s.stepShown = 2;
                                    s.stepsInFrame = 3;
                                    s.lastStepTaken = "the yellow sphere";
                                }),
                                "Step 2 of 3: after the yellow sphere.", "s: the next step."},
                      WordsCase{"marked", shownWith([](Shown& s) {
                                    s.marked = true;
                                    s.story = "Pixel (1, 2).";
                                }),
                                exhibits()[2].caption, "Pixel (1, 2)."},
                      WordsCase{"a view",
                                shownWith([](Shown& s) { s.seen = "Depth buffer, read back"; }),
                                exhibits()[2].caption, "Depth buffer, read back\n"},
                      WordsCase{"hidden", shownWith([](Shown& s) { s.captionShown = false; }),
                                exhibits()[2].caption, ""}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return testNameFrom(info.param.what); });

// The table goes chapter by chapter, each chapter's exhibits together and in the chapters'
// order, and each chapter has a title for the page and the sheet to head it with.
TEST(Exhibits, ComeChapterByChapterEachWithATitle) {
    int last = 0;
    for (const Exhibit& exhibit : exhibits()) {
        EXPECT_TRUE(exhibit.chapter == last || exhibit.chapter == last + 1) << exhibit.name;
        last = exhibit.chapter;
        EXPECT_STRNE(chapterTitle(exhibit.chapter), "") << exhibit.name;
    }
    EXPECT_EQ(chapters().size(), static_cast<std::size_t>(last)) << "a chapter with no exhibit";
}

// Every row of the keys' table names an action that the gallery carries out, and every action
// is named by a row: a key added without a handler, or a handler whose row went, fails here. No
// character belongs to two rows, or to a row and an exhibit.
TEST(GalleryKeys, EveryRowNamesAnActionAndEveryActionHasARow) {
    std::set<std::string> named, handled;
    std::map<unsigned char, std::string> owner;
    for (const GalleryKey& key : galleryKeys()) {
        named.insert(key.action);
        for (const char* c = key.characters; *c; ++c) {
            const auto character = static_cast<unsigned char>(*c);
            EXPECT_TRUE(owner.emplace(character, key.keys).second)
                << "character " << int(character) << " of both " << owner[character] << " and "
                << key.keys;
            EXPECT_FALSE(exhibitOfKey(character)) << key.keys << " takes an exhibit's key";
        }
    }
    for (const std::string& action : GalleryScene::keyActionNames()) handled.insert(action);
    EXPECT_EQ(named, handled);
}

// The README's table of the gallery's keys says what the one table of keys says, row for row.
TEST(GalleryKeys, TheReadmeListsTheKeysAsTheirTableWritesThem) {
    std::ifstream readme(HALOMERE_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "no README.md";
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "| in the gallery | what it does |") inTable = true;
        if (!inTable) continue;
        if (line.empty()) break;
        rows.push_back(line);
    }
    std::vector<std::string> expected = {"| in the gallery | what it does |", "|---|---|"};
    for (const GalleryKey& key : galleryKeys())
        expected.push_back(std::string("| ") + key.keys + " | " + key.does + " |");
    EXPECT_EQ(rows, expected);
}

// The caption lies in a panel beside the picture and changes nothing of it: the picture's pixels
// are the same with the caption shown and hidden, and the scene's; the caption's ink is all in
// the panel, which is blank while the caption is hidden; and the next frame without it is the
// same again.
TEST(GalleryKeys, TheCaptionLiesBesideThePictureAndLeavesNoTrace) {
    GalleryWindow window(false, true);
    const Image shown = window.frameAfter('z');
    const Image hidden = window.frameAfter('h');
    ASSERT_EQ(shown.width, windowSize + Caption::panelWidth());
    ASSERT_EQ(shown.height, windowSize);
    int inked = 0, blankPanel = 0;
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const bool differs = distance(shown.at(x, y), hidden.at(x, y)) > 0;
            if (x < windowSize) {
                ASSERT_FALSE(differs)
                    << "the caption reaches the picture at (" << x << ", " << y << ")";
                continue;
            }
            inked += differs;
            blankPanel += distance(hidden.at(x, y), {1, 1, 1}) < 1e-9;
        }
    EXPECT_GT(inked, 500) << "the caption shows in its panel";
    EXPECT_EQ(blankPanel, Caption::panelWidth() * windowSize) << "hidden, the panel is blank";
    EXPECT_TRUE(matchesOnGrid(hidden, SceneModel{windowSize, windowSize, window.offset()},
                              currentChannelBits(), 10));
    // The views draw in the picture's place only, and a frame that writes no colours (the depth
    // view's) still leaves the panel blank.
    for (unsigned char view : {'x', 'd'}) {
        const Image seen = window.frameAfter(view);
        int blank = 0;
        for (int y = 0; y < windowSize; ++y)
            for (int x = windowSize; x < seen.width; ++x)
                blank += distance(seen.at(x, y), {1, 1, 1}) < 1e-9;
        EXPECT_EQ(blank, Caption::panelWidth() * windowSize) << "after " << view;
    }
    window.press('d');
    EXPECT_EQ(window.frameAfter('h'), shown);
}

// Whatever is shown, every line of the caption fits its panel, wrapped, never cut: each exhibit
// with its caption, stepped through, with a pixel's story, with each view's words, and with an
// alpha of its own.
TEST(GalleryKeys, EveryCaptionFitsItsPanel) {
    GalleryWindow window(false, true);
    ASSERT_TRUE(window.gallery.captionShown());
    for (std::size_t exhibit = 0; exhibit < exhibits().size(); ++exhibit) {
        window.press(keyOf(exhibit));
        EXPECT_TRUE(window.gallery.captionFitted()) << exhibits()[exhibit].name;
        window.press('s');
        EXPECT_TRUE(window.gallery.captionFitted()) << exhibits()[exhibit].name << ", a step";
        window.press('s'), window.press('s'), window.press('s'), window.press('s');
        window.gallery.mouse(false, 250, 231);
        EXPECT_TRUE(window.gallery.captionFitted()) << exhibits()[exhibit].name << ", a story";
        for (const char* keys : {"d", "dx", "x+++++++", "------"}) {
            window.pressEach(keys);
            EXPECT_TRUE(window.gallery.captionFitted())
                << exhibits()[exhibit].name << ", after " << keys;
        }
        window.gallery.mouse(true, 0, 0);
        window.press('x');
        for (int i = 0; i < 6; ++i) window.press('+');
    }
}

}  // namespace
