// SPDX-License-Identifier: MIT
// The gallery: the program's scene in one window, drawn right or with one classic mistake, and
// switched between them by keys while the spheres move, without restarting the motion or losing
// the turn. Run live, it animates as the program does; run for frames, it draws a fixed number
// of idle ticks and saves chosen frames, read with glReadPixels, as PPM pictures.
// Keys: 1 to 9 pick an exhibit in the table's order, Tab the next one (after the last, the
// first again), h hides or shows the caption, p stops all motion or starts it again, so that one
// moment can be studied, space stops or starts the turning, Escape ends it with status 0; every
// other key draws a frame, as in the program.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Exhibits.h"

// The scene's state that a switch carries from one exhibit to the next. The view's turn is not
// here: it lives in the modelview matrix, which a switch leaves alone.
struct Motion {
    int width = 0, height = 0;  // window pixels, from the latest reshape
    bool rotating = true;
    float offset = 0.0f;  // model units
    float step = 0.0f;    // model units per idle tick
};

// Frames to save: the idle ticks first, first + every, ... up to last, counted from the first
// reshape, which draws a first frame so that every run is the same. Saved as out when first is
// last, else as out-0001.ppm, out-0002.ppm, ...; the run ends with status 0 after tick last.
struct SavedFrames {
    long first = 1, last = 1, every = 1;
    std::string out;
};

struct GalleryOptions {
    std::size_t exhibit = 0;  // shown from the first tick on; the first frame is the right one
    bool turning = true;      // whether the view starts turning
    bool caption = true;      // whether the caption starts shown
    std::optional<SavedFrames> frames;
};

class LiveExhibit;

class Gallery {
public:
    explicit Gallery(const GalleryOptions& options);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // Opens the window, 400 x 400 pixels, on the right frame; a caller that pumps GLUT's events
    // itself (a test) uses this, and run() opens and then enters GLUT's main loop for good.
    void open();
    void run();

    // Shows exhibit index from now on, with the scene's state carried over, and draws its first
    // frame. OpenGL state that the exhibit before changed is taken back first, so none of it
    // leaks; the depth buffer is left as the last frame left it.
    void show(std::size_t index, const Motion& motion);

    std::size_t showing() const { return current; }
    bool captionShown() const { return caption; }
    bool paused() const { return pausedMotion; }
    Motion motion() const;
    // What the window's title says while an exhibit is shown: its number, name and caption.
    static std::string titleOf(std::size_t index);

    // Called by the live exhibit: its window has opened; it was reshaped; an idle tick begins
    // (false: skip it) and ends; a key came (true: taken, the scene must not see it; the
    // exhibit may then have been replaced); a frame is finished and about to be presented.
    void opened();
    void reshaped();
    bool beginTick();
    void endTick();
    bool keyboard(unsigned char key, const Motion& motion);
    void finishFrame(int width, int height);

private:
    void drawCaption(int width, int height) const;
    void saveFrame(int width, int height);

    GalleryOptions options;
    std::unique_ptr<LiveExhibit> live;
    // The exhibit that a switch replaced: kept until the next switch, because the switch is made
    // from inside one of its hooks.
    std::unique_ptr<LiveExhibit> replaced;
    std::size_t current = 0;
    bool caption;
    bool pausedMotion = false;
    bool started = false;
    bool inTick = false;
    long tick = 0;
    long saved = 0;
};
