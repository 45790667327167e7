// SPDX-License-Identifier: MIT
#include "Caption.h"

#include <algorithm>
#include <vector>

#include "BitmapFont.h"
#include "Overlay.h"
#include "WindowImage.h"

namespace {

constexpr int margin = 8;
constexpr int panel = 320;

// UTF-8 text as the fonts' Latin-1 characters; any character beyond Latin-1 becomes '?'.
std::string latin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xc2 || c == 0xc3) && i + 1 < text.size()) {
            out += static_cast<char>(((c & 0x03) << 6) | (text[++i] & 0x3f));
        } else if (c >= 0xc0) {
            out += '?';  // the lead byte of a character the fonts lack; its others are skipped
        }
    }
    return out;
}

// The text broken into lines no wider than width pixels, at spaces and at each '\n'.
std::vector<std::string> wrap(const BitmapFont& font, const std::string& utf8, int width) {
    const std::string text = latin1(utf8);
    const int space = font.width(" ");
    std::vector<std::string> lines;
    std::string line, word;
    int lineWidth = 0;
    auto place = [&] {
        if (word.empty()) return;
        const int wordWidth = font.width(word);
        if (!line.empty() && lineWidth + space + wordWidth > width) {
            lines.push_back(line);
            line.clear();
        }
        lineWidth = line.empty() ? wordWidth : lineWidth + space + wordWidth;
        line += line.empty() ? word : " " + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') place();
        if (c == '\n' && !line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (c != ' ' && c != '\n') word += c;
    }
    place();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Sets lines of one font, each a line lower than the one before, the first a line below the
// baseline above; says where the last one's baseline is.
int setLinesBelow(InkImage& image, const BitmapFont& font, int above,
                  const std::vector<std::string>& lines) {
    for (const std::string& text : lines) {
        above -= font.line;
        font.set(image, margin, above, text);
    }
    return above;
}

}  // namespace

// The fonts, and the caption last set with them, as an image.
class CaptionFonts {
public:
    // Lines 22, 15 and 14 pixels apart.
    BitmapFont heading{GLUT_BITMAP_HELVETICA_18, 22};
    BitmapFont text{GLUT_BITMAP_HELVETICA_12, 15};
    BitmapFont keys{GLUT_BITMAP_HELVETICA_10, 14};

    // Sets caption, as an image as wide as the panel and as tall as its lines, unless it is the
    // one set last: the heading, the text, and after a blank line the keys. Whether it fits a
    // panel of that width and height is noted.
    const WindowImage& set(const CaptionText& caption, int width, int height) {
        if (shown.width() == width && said.heading == caption.heading &&
            said.text == caption.text && said.keys == caption.keys &&
            said.smallText == caption.smallText && saidHeight == height)
            return shown;
        const int room = width - 2 * margin;
        const BitmapFont& font = caption.smallText ? keys : text;
        const std::vector<std::string> headingLines = wrap(heading, caption.heading, room);
        const std::vector<std::string> lines = wrap(font, caption.text, room);
        const std::vector<std::string> keyLines = wrap(keys, caption.keys, room);
        const int tall = 2 * margin + static_cast<int>(headingLines.size()) * heading.line +
                         static_cast<int>(lines.size()) * font.line +
                         static_cast<int>(keyLines.size() + 1) * keys.line;
        image.clear(width, tall);
        const int below = setLinesBelow(image, heading, tall - margin + 5, headingLines);
        setLinesBelow(image, keys, setLinesBelow(image, font, below, lines) - keys.line, keyLines);
        fits = widest(heading, headingLines) <= room && widest(font, lines) <= room &&
               widest(keys, keyLines) <= room && tall <= height;
        shown.set(image.width, image.height, image.pixels.data());
        said = caption;
        saidHeight = height;
        return shown;
    }

    bool fits = true;

private:
    static int widest(const BitmapFont& font, const std::vector<std::string>& lines) {
        int most = 0;
        for (const std::string& line : lines) most = std::max(most, font.width(line));
        return most;
    }

    InkImage image;
    WindowImage shown;
    CaptionText said;
    int saidHeight = 0;
};

Caption::Caption() = default;
Caption::~Caption() = default;

void Caption::prepare() { fonts = std::make_unique<CaptionFonts>(); }

int Caption::panelWidth() { return panel; }

// With every piece of state it changes saved and restored around it, the viewport included, and
// with the depth test off, so that it writes no depth either. Only the caption's own lines are
// drawn, at the panel's top: the frame's clear has made the rest of the panel white. A frame that
// wrote no colours (the depth view's) cleared nothing, so the panel is cleared here.
void Caption::draw(const CaptionText& caption, int pictureWidth, int windowWidth, int height,
                   bool panelCleared) {
    const int width = windowWidth - pictureWidth;
    if (!fonts || width <= 0 || height <= 0) return;
    const Overlay overlay(windowWidth, height);
    glViewport(0, 0, windowWidth, height);
    if (!panelCleared) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pictureWidth, 0, width, height);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (caption.heading.empty()) return;
    const WindowImage& lines = fonts->set(caption, width, height);
    lines.draw(pictureWidth, height - lines.height());
}

bool Caption::fitted() const { return !fonts || fonts->fits; }
