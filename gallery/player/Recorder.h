// SPDX-License-Identifier: MIT
// Saves chosen frames of the gallery as PPM pictures, read back with glReadPixels, and ends the
// run once the last one is saved: how the stills in docs/ are drawn. It watches frames; it draws
// nothing and takes no keys.
#pragma once

#include <string>

#include "GalleryScene.h"

// Frames to save: the idle ticks first, first + every, ... up to last. Saved as out when first
// is last, else as out-0001.ppm, out-0002.ppm, ...; the run ends with status 0 after tick last.
struct SavedFrames {
    long first = 1, last = 1, every = 1;
    std::string out;
};

class Recorder : public FrameWatcher {
public:
    explicit Recorder(const SavedFrames& frames) : frames(frames) {}
    void frameFinished(long tick, int width, int height) override;
    void tickEnded(long tick) override;

private:
    SavedFrames frames;
    long saved = 0;
};
