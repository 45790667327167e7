// SPDX-License-Identifier: MIT
// How the gallery switches exhibits, draws its caption and saves frames. Switching must not let
// one exhibit's OpenGL state reach the next: the state the exhibits may change is saved on
// OpenGL's attribute stack when the window opens, and restored from it at every switch.
#include "Gallery.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlutHeaders.h"
#include "LiveExhibit.h"

namespace {

constexpr int windowSize = 400;
constexpr const char* windowTitle = "Halomere gallery";

// What an exhibit's frames change, or might: enables (depth test, colour material, blending,
// culling), the depth write mask, the blend function, materials, the culled face, and the
// current colour. Not the viewport or the matrices, which follow the window and hold the turn.
constexpr GLbitfield exhibitState = GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
                                    GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT;

void saveExhibitState() { glPushAttrib(exhibitState); }

// Colour material makes the material follow glColor, but restoring the current colour does not
// reach the material in every implementation (Mesa's pop restores the colour and leaves the
// material as the last glColor made it). So the tracked material is set from the restored colour
// directly, with colour material off for that one call so that it takes: an exhibit that then
// switches colour material off finds the same material however it was reached.
void restoreExhibitState() {
    glPopAttrib();
    if (!glIsEnabled(GL_COLOR_MATERIAL)) return;
    GLfloat colour[4];
    GLint face = 0, parameter = 0;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &parameter);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(static_cast<GLenum>(face), static_cast<GLenum>(parameter), colour);
    glEnable(GL_COLOR_MATERIAL);
}

constexpr unsigned char tabKey = '\t';

// The caption's look: GLUT's bitmap fonts on a pale band along the bottom of the window.
void* const nameFont = GLUT_BITMAP_HELVETICA_18;
void* const textFont = GLUT_BITMAP_HELVETICA_12;
void* const keysFont = GLUT_BITMAP_HELVETICA_10;
constexpr int nameLine = 22, textLine = 15, keysLine = 14;  // pixels from line to line
constexpr int margin = 8;
constexpr float bandColour[4] = {1.0f, 1.0f, 1.0f, 0.85f};
// Near black: pure black is kept out of every frame, where a test takes it for undrawn pixels.
constexpr float textColour[4] = {0.12f, 0.12f, 0.12f, 1.0f};

int textWidth(void* font, const std::string& text) {
    int width = 0;
    for (unsigned char c : text) width += glutBitmapWidth(font, c);
    return width;
}

// The text broken into lines no wider than width pixels, at spaces.
std::vector<std::string> wrap(void* font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(font, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            place();
        else
            word += c;
    }
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void drawText(void* font, int x, int y, const std::string& text) {
    glRasterPos2i(x, y);
    for (unsigned char c : text) glutBitmapCharacter(font, c);
}

std::string keysHint() {
    return "Keys: 1-" + std::to_string(exhibits().size()) +
           " pick, Tab next, h caption, p pause, space turn, Esc quit";
}

}  // namespace

Gallery::Gallery(const GalleryOptions& options) : options(options), caption(options.caption) {}

Gallery::~Gallery() = default;

void Gallery::open() {
    live = exhibits()[current].make(*this);
    Motion motion = live->snapshot();
    motion.rotating = options.turning;
    live->adopt(motion);
    live->scene().openWindow(windowTitle, true, windowSize, windowSize);
}

void Gallery::run() {
    open();
    glutMainLoop();
}

void Gallery::opened() {
    saveExhibitState();
    glutSetWindowTitle(titleOf(current).c_str());
}

void Gallery::show(std::size_t index, const Motion& motion) {
    restoreExhibitState();
    saveExhibitState();
    // The exhibit being replaced is running the hook that asked for this switch, so it is kept
    // until the next switch; the one kept before is let go first, and with it the shell's
    // pointer to the live application, which the new exhibit then takes.
    replaced = std::move(live);
    live = exhibits()[index].make(*this);
    live->adopt(motion);
    current = index;
    glutSetWindowTitle(titleOf(index).c_str());
    live->scene().display();
}

Motion Gallery::motion() const { return live->snapshot(); }

std::string Gallery::titleOf(std::size_t index) {
    const Exhibit& exhibit = exhibits()[index];
    return std::string(windowTitle) + ": " + std::to_string(index + 1) + " " + spokenName(exhibit) +
           " - " + exhibit.caption;
}

void Gallery::reshaped() {
    if (started) return;
    started = true;
    // A run that saves frames starts with a frame drawn right, so that an exhibit which keeps
    // the depth of earlier frames always keeps the same one.
    if (options.frames) live->scene().display();
    if (options.exhibit != current) show(options.exhibit, live->snapshot());
}

bool Gallery::beginTick() {
    // A run that saves frames counts its ticks from the first reshape. While the motion is
    // paused no tick is taken, so nothing moves and no frame is drawn but on a key.
    if ((options.frames && !started) || pausedMotion) return false;
    ++tick;
    inTick = true;
    return true;
}

void Gallery::endTick() {
    inTick = false;
    if (options.frames && tick >= options.frames->last) std::exit(0);
}

bool Gallery::keyboard(unsigned char key, const Motion& motion) {
    if (key >= '1' && key <= '9') {
        const std::size_t index = key - '1';
        if (index >= exhibits().size()) return false;
        show(index, motion);
        return true;
    }
    if (key == tabKey) {
        show((current + 1) % exhibits().size(), motion);
        return true;
    }
    // The scene then draws a frame, as it does for any key, now with or without the caption.
    if (key == 'h' || key == 'H') caption = !caption;
    if (key == 'p' || key == 'P') pausedMotion = !pausedMotion;
    return false;
}

void Gallery::finishFrame(int width, int height) {
    if (caption) drawCaption(width, height);
    if (!inTick || !options.frames) return;
    const SavedFrames& frames = *options.frames;
    if (tick >= frames.first && tick <= frames.last && (tick - frames.first) % frames.every == 0)
        saveFrame(width, height);
}

// Over the finished frame, with every piece of state it changes saved and restored around it,
// and with the depth test off, so that it writes no depth either.
void Gallery::drawCaption(int width, int height) const {
    if (width <= 0 || height <= 0) return;
    const Exhibit& exhibit = exhibits()[current];
    const std::string name = std::to_string(current + 1) + "/" + std::to_string(exhibits().size()) +
                             "  " + spokenName(exhibit);
    const std::vector<std::string> lines = wrap(textFont, exhibit.caption, width - 2 * margin);
    const int band = margin + nameLine + static_cast<int>(lines.size()) * textLine + keysLine;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glColor4fv(bandColour);
    glRecti(0, 0, width, band);
    glColor4fv(textColour);
    int y = band - nameLine + 5;
    drawText(nameFont, margin, y, name);
    for (const std::string& line : lines) {
        y -= textLine;
        drawText(textFont, margin, y, line);
    }
    drawText(keysFont, margin, y - keysLine, keysHint());

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// Reads the finished frame from the back buffer, which double-buffered contexts read from by
// default, before it is presented: what is read is what was drawn, however the window system
// shows it.
void Gallery::saveFrame(int width, int height) {
    std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(width) * height);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();

    const SavedFrames& frames = *options.frames;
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
        // OpenGL's rows run from the bottom up, a picture's from the top down.
        for (int row = height - 1; row >= 0; --row)
            written = std::fwrite(&rgb[3 * static_cast<std::size_t>(row) * width], 1,
                                  3 * static_cast<std::size_t>(width),
                                  file) == 3 * static_cast<std::size_t>(width) &&
                      written;
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "halomere-gallery: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
