// SPDX-License-Identifier: MIT
#include "Recorder.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GlutHeaders.h"

void Recorder::frameFinished(long tick, int width, int height) {
    if (tick < frames.first || tick > frames.last || (tick - frames.first) % frames.every != 0)
        return;
    // Read from the back buffer, which double-buffered contexts read from by default, before the
    // frame is presented: what is read is what was drawn, however the window system shows it.
    std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(width) * height);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();

    std::string path = frames.out;
    if (frames.first != frames.last) {
        char number[32];
        std::snprintf(number, sizeof number, "-%04ld.ppm", ++saved);
        path += number;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    if (file) {
        std::fprintf(file, "P6\n%d %d\n255\n", width, height);
        const std::size_t row = 3 * static_cast<std::size_t>(width);
        // OpenGL's rows run from the bottom up, a picture's from the top down.
        for (int y = height - 1; y >= 0; --y)
            written = std::fwrite(&rgb[row * y], 1, row, file) == row && written;
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "halomere-gallery: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void Recorder::tickEnded(long tick) {
    if (tick >= frames.last) std::exit(0);
}
