// SPDX-License-Identifier: MIT
// The gallery's caption on the web: handed to the page, which shows it beside the canvas in the
// browser's own fonts, where a window draws it in GLUT's bitmap fonts over the frame. Nothing is
// drawn on the canvas; an empty caption (hidden by h) empties the page's.
#include <emscripten.h>

#include <string>

#include "Caption.h"

// This body is JavaScript, which clang-format would lay out as C++.
// clang-format off
EM_JS(void, showCaption, (const char* heading, const char* text, const char* keys), {
    if (Module.onCaption)
        Module.onCaption(UTF8ToString(heading), UTF8ToString(text), UTF8ToString(keys));
});
// clang-format on

// The page has the fonts; all the caption keeps is what the page shows now.
class CaptionFonts {
public:
    std::string shown;
};

Caption::Caption() : fonts(std::make_unique<CaptionFonts>()) {}
Caption::~Caption() = default;

void Caption::prepare() {}

int Caption::panelWidth() { return 0; }

bool Caption::fitted() const { return true; }

// Only a caption that changed is handed over: the page is told once, not on every frame.
void Caption::draw(const CaptionText& caption, int, int, int, bool) {
    const std::string all = caption.heading + '\0' + caption.text + '\0' + caption.keys;
    if (all == fonts->shown) return;
    fonts->shown = all;
    showCaption(caption.heading.c_str(), caption.text.c_str(), caption.keys.c_str());
}
