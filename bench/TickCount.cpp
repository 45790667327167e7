// SPDX-License-Identifier: MIT
// Runs a given number of idle ticks of the scene, of the bare baseline or of one of the gallery's
// exhibits (turning, without its caption), or of the gallery's right frame with its caption in
// one of its views, in a 400 x 400 window, all inside countedTicks(), so that callgrind can count
// the instructions of the ticks alone (--toggle-collect=countedTicks) and /usr/bin/time can take
// the peak memory of a run. An exhibit's name may end in @N: depth peeling with N peels.
// Usage: halomere_ticks scene|bare|gallery:EXHIBIT[@N]|view:playing|story|depth|difference COUNT
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "BareFrame.h"
#include "BlendScene.h"
#include "Exhibits.h"
#include "GalleryLooks.h"
#include "GalleryScene.h"

extern "C" __attribute__((noinline)) void countedTicks(GlutApp* scene, long count) {
    for (long i = 0; i < count; ++i) {
        if (scene)
            scene->idle();
        else
            bareTick();
    }
}

int main(int argc, char** argv) {
    const std::string what = argc == 3 ? argv[1] : "";
    const std::string galleryPrefix = "gallery:", viewPrefix = "view:";
    const bool gallery = what.rfind(galleryPrefix, 0) == 0;
    const std::string named = gallery ? what.substr(galleryPrefix.size()) : "";
    const std::size_t at = named.find('@');
    const auto exhibit = gallery ? exhibitNamed(named.substr(0, at)) : std::nullopt;
    const int peels = at == std::string::npos ? peeling::atStart : std::atoi(&named[at + 1]);
    const bool viewed = what.rfind(viewPrefix, 0) == 0;
    const auto look = viewed ? lookNamed(what.substr(viewPrefix.size())) : std::nullopt;
    if ((what != "scene" && what != "bare" && !exhibit && !look) || peels < peeling::fewest ||
        peels > peeling::most) {
        std::fprintf(stderr,
                     "usage: %s scene|bare|gallery:EXHIBIT[@N]|view:playing|story|depth|"
                     "difference COUNT\n",
                     argv[0]);
        return 2;
    }
    const long count = std::atol(argv[2]);
    std::unique_ptr<GlutApp> scene;
    if (what == "bare") {
        bareOpenWindow("Halomere ticks", 400, 400);
    } else if (exhibit) {
        GalleryOptions options;
        options.exhibit = *exhibit;
        options.caption = false;
        options.peels = peels;
        auto shown = std::make_unique<GalleryScene>(options);
        shown->open();
        scene = std::move(shown);
    } else if (look) {
        auto shown = std::make_unique<GalleryScene>();
        shown->open();
        for (int i = 0; i < 50; ++i) glutMainLoopEvent();
        startLooking(*shown, *look);
        scene = std::move(shown);
    } else {
        auto program = std::make_unique<BlendScene>();
        program->openWindow("Halomere ticks", true, 400, 400);
        scene = std::move(program);
    }
    for (int i = 0; i < 50; ++i) glutMainLoopEvent();
    countedTicks(scene.get(), count);
    return 0;
}
