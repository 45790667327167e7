// SPDX-License-Identifier: MIT
// The gallery: a second application of the shell, which draws the program's frame, or the same
// frame with one classic mistake, and saves what its window shows at chosen idle ticks as PPM
// pictures. scripts/figures.sh runs it on a virtual X display to make the pictures in docs/; it
// reads the window back through X, so it runs on X only, unlike the program.
//   halomere-gallery list
//       one line per exhibit: its name, a tab, its caption
//   halomere-gallery NAME turning|still FIRST LAST EVERY OUT
//       runs the exhibit with the view turning or held still, and saves ticks FIRST, FIRST +
//       EVERY, ... up to LAST: as OUT when FIRST is LAST, else as OUT-0001.ppm, OUT-0002.ppm, ...
// Ticks are counted from the first reshape, which also draws a first frame, so that every run of
// an exhibit is the same.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GlutHeaders.h"
#include "Mistakes.h"

// After the GL headers, which Xlib's macros would otherwise disturb.
#include <GL/glx.h>
#include <X11/Xutil.h>

namespace {

constexpr int windowSize = 400;

struct Request {
    bool turning = true;
    long first = 0, last = 0, every = 1;
    std::string out;
};

// Writes what the current window shows, as the X server holds it, as a binary PPM.
bool saveWindow(const std::string& path) {
    glFinish();
    glXWaitGL();
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    XSync(display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        XDestroyImage(image);
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    // A 24-bit TrueColor screen, as the virtual display that figures.sh starts has.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                          static_cast<unsigned char>(pixel >> 8),
                                          static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, file);
        }
    XDestroyImage(image);
    return std::fclose(file) == 0;
}

// An exhibit: a scene run tick by tick as the program runs, with chosen frames saved.
template <class Scene>
class Exhibit : public Scene {
public:
    explicit Exhibit(const Request& request) : request(request) {
        this->rotating = request.turning;
    }

    void reshape(int w, int h) override {
        Scene::reshape(w, h);
        if (!started) {
            started = true;
            this->display();
        }
    }

    void idle() override {
        if (!started) return;
        Scene::idle();
        ++tick;
        if (tick >= request.first && tick <= request.last &&
            (tick - request.first) % request.every == 0)
            save();
        if (tick >= request.last) std::exit(0);
    }

private:
    void save() {
        std::string path = request.out;
        if (request.first != request.last) {
            char number[32];
            std::snprintf(number, sizeof number, "-%04ld.ppm", ++saved);
            path += number;
        }
        if (!saveWindow(path)) {
            std::fprintf(stderr, "halomere-gallery: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }

    Request request;
    bool started = false;
    long tick = 0;
    long saved = 0;
};

template <class Scene>
void show(const Request& request) {
    Exhibit<Scene> exhibit(request);
    // Fully on screen: pixels of a window that lie off the screen are undefined.
    glutInitWindowPosition(0, 0);
    exhibit.run("Halomere gallery", true, windowSize, windowSize);
}

struct Entry {
    const char* name;
    const char* caption;
    void (*show)(const Request&);
};

const Entry exhibits[] = {
    {"right",
     "As the program draws it: opaque yellow first, then the red sphere blended over it, "
     "depth-tested but writing no depth.",
     show<BlendScene>},
    {"translucent-writes-depth",
     "The red pass writes depth: its near layer hides its far layer, so off the yellow sphere "
     "only one layer of red shows.",
     show<TranslucentWritesDepth>},
    {"translucent-not-depth-tested",
     "The red pass is not depth-tested: the red behind the yellow sphere tints it too, two "
     "layers where one is right.",
     show<TranslucentNotDepthTested>},
    {"translucent-first",
     "The red sphere is drawn first: it writes no depth, so the yellow sphere covers it and "
     "shows untinted.",
     show<TranslucentFirst>},
    {"depth-never-cleared",
     "Depth writes stay off at the clear: the depth buffer keeps the first frame, whose yellow "
     "sphere now hides what lies behind it.",
     show<DepthNeverCleared>},
    {"no-colour-material",
     "Colour material off: glColor no longer reaches the lit material, which stays white with "
     "alpha 1, so both spheres are white and the red one opaque.",
     show<NoColourMaterial>},
};

int usage() {
    std::fprintf(stderr,
                 "usage: halomere-gallery list\n"
                 "       halomere-gallery NAME turning|still FIRST LAST EVERY OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const Entry& e : exhibits) std::printf("%s\t%s\n", e.name, e.caption);
        return 0;
    }
    if (argc != 7) return usage();
    Request request;
    request.turning = std::strcmp(argv[2], "turning") == 0;
    request.first = std::atol(argv[3]);
    request.last = std::atol(argv[4]);
    request.every = std::atol(argv[5]);
    request.out = argv[6];
    if ((!request.turning && std::strcmp(argv[2], "still") != 0) || request.first < 1 ||
        request.last < request.first || request.every < 1)
        return usage();
    for (const Entry& e : exhibits)
        if (std::strcmp(argv[1], e.name) == 0) {
            e.show(request);
            return 0;
        }
    std::fprintf(stderr, "halomere-gallery: no exhibit named %s\n", argv[1]);
    return usage();
}
