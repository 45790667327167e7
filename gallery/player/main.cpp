// SPDX-License-Identifier: MIT
// The gallery's command line.
//   halomere-gallery [--still] [--plain-opengl]
//       the live gallery: one window that animates as the program does, starting on the right
//       frame, with keys that switch exhibits (see GalleryScene.h); --still starts it with the view
//       held still, as the stills in docs/ are drawn (space starts the turning); --plain-opengl
//       hides OpenGL's extensions from the exhibits, so that depth peeling shows what it shows
//       where they are missing
//   halomere-gallery list
//       one line per exhibit, its fields separated by tabs: its name, how much the stills amplify
//       its difference from the right frame (1: not at all), its caption, its key, its chapter's
//       number and its chapter's title. The web page's buttons and scripts/figures.sh read it.
//   halomere-gallery NAME turning|still FIRST LAST EVERY OUT [--caption] [--ask X,Y]
//                    [--depth | --difference | --layers] [--peels N] [--alpha T]
//                    [--plain-opengl]
//       runs the exhibit with the view turning or held still, and saves ticks FIRST, FIRST +
//       EVERY, ... up to LAST: as OUT when FIRST is LAST, else as OUT-0001.ppm, OUT-0002.ppm, ...;
//       with --caption the pictures show the caption, as the live gallery does; --ask marks
//       pixel (X, Y), counted from the bottom left, as a click does; --depth, --difference and
//       --layers show the depth, difference and layers views, as d, x and l do; --peels sets how
//       many layers depth peeling takes, as [ and ] do; --alpha sets the red sphere's alpha in
//       tenths (0 to 10), as + and - do
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GalleryScene.h"
#include "Keys.h"
#include "Recorder.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: halomere-gallery [--still] [--plain-opengl]\n"
                 "       halomere-gallery list\n"
                 "       halomere-gallery NAME turning|still FIRST LAST EVERY OUT [--caption]\n"
                 "                        [--ask X,Y] [--depth | --difference | --layers]\n"
                 "                        [--peels N] [--alpha T]\n"
                 "                        [--plain-opengl]\n");
    return 2;
}

// A whole number of at least 1, or 0 when the text is not one.
long count(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 1 ? value : 0;
}

// A number of tenths from 0 to 10, or -1 when the text is not one.
int tenths(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 && value <= 10 ? static_cast<int>(value) : -1;
}

// Whether every argument from the first on is one of the live gallery's options.
bool live(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--still") != 0 && std::strcmp(argv[i], "--plain-opengl") != 0)
            return false;
    return true;
}

bool named(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (live(argc, argv)) {
        GalleryOptions options;
        for (int i = 1; i < argc; ++i) {
            options.turning = options.turning && !named(argv[i], "--still");
            options.plainOpenGl = options.plainOpenGl || named(argv[i], "--plain-opengl");
        }
        GalleryScene gallery(options);
        gallery.run();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const Exhibit& e : exhibits())
            std::printf("%s\t%d\t%s\t%c\t%d\t%s\n", e.name, e.amplify, e.caption,
                        keyOf(static_cast<std::size_t>(&e - exhibits().data())), e.chapter,
                        chapterTitle(e.chapter));
        return 0;
    }
    if (argc < 7) return usage();
    GalleryOptions options;
    options.caption = false;
    for (int i = 7; i < argc; ++i) {
        int x = -1, y = -1, used = 0;
        if (std::strcmp(argv[i], "--caption") == 0)
            options.caption = true;
        else if (std::strcmp(argv[i], "--depth") == 0)
            options.view = FrameView::depth;
        else if (std::strcmp(argv[i], "--difference") == 0)
            options.view = FrameView::difference;
        else if (named(argv[i], "--layers"))
            options.view = FrameView::layers;
        else if (named(argv[i], "--plain-opengl"))
            options.plainOpenGl = true;
        else if (named(argv[i], "--alpha") && i + 1 < argc && tenths(argv[i + 1]) >= 0)
            options.redAlphaTenths = tenths(argv[++i]);
        else if (named(argv[i], "--peels") && i + 1 < argc &&
                 count(argv[i + 1]) >= peeling::fewest && count(argv[i + 1]) <= peeling::most)
            options.peels = static_cast<int>(count(argv[++i]));
        else if (std::strcmp(argv[i], "--ask") == 0 && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%d,%d%n", &x, &y, &used) == 2 &&
                 argv[i + 1][used] == '\0' && x >= 0 && y >= 0)
            options.ask = PixelPlace{x, y}, ++i;
        else
            return usage();
    }
    SavedFrames frames;
    options.turning = std::strcmp(argv[2], "turning") == 0;
    frames.first = count(argv[3]);
    frames.last = count(argv[4]);
    frames.every = count(argv[5]);
    frames.out = argv[6];
    if ((!options.turning && std::strcmp(argv[2], "still") != 0) || frames.first < 1 ||
        frames.last < frames.first || frames.every < 1)
        return usage();
    Recorder recorder(frames);
    options.watcher = &recorder;
    const auto exhibit = exhibitNamed(argv[1]);
    if (!exhibit) {
        std::fprintf(stderr, "halomere-gallery: no exhibit named %s\n", argv[1]);
        return usage();
    }
    options.exhibit = *exhibit;
    GalleryScene gallery(options);
    gallery.run();
    return 0;
}
