// SPDX-License-Identifier: MIT
#include "Keys.h"

#include <algorithm>
#include <cctype>

#include "Exhibits.h"

namespace {

// Whether a letter is one of the table's own keys (h, p, s, ...), in either case.
bool takenByAnotherKey(char letter) {
    // Both cases are checked because a row may list only its upper-case character, and an exhibit
    // key is matched in either case, so neither 'h' nor 'H' may belong to another row.
    const auto upper = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    return keyRowOf(static_cast<unsigned char>(letter)) || keyRowOf(upper);
}

// As many exhibit keys as there are exhibits.
const std::string& exhibitKeys() {
    // Built once, on the first call, from the exhibits and the table as they are then.
    static const std::string keys = [] {
        std::string all = "1234567890";
        for (char letter = 'a'; letter <= 'z'; ++letter)
            if (!takenByAnotherKey(letter)) all += letter;
        return all.substr(0, exhibits().size());
    }();
    return keys;
}

// The exhibit keys as the caption names them: "1-7", or "1-9 0 a b".
std::string exhibitKeysInWords() {
    const std::string& keys = exhibitKeys();
    std::string words = keys.substr(0, 1);
    // With twelve keys "1234567890ab" this gives "1", then "-9" from keys[8], then the loop adds "
    // 0 a b". With seven keys it gives "1-7".
    if (keys.size() > 1) words += "-" + keys.substr(std::min<std::size_t>(keys.size(), 9) - 1, 1);
    for (std::size_t i = 9; i < keys.size(); ++i) words += std::string(" ") + keys[i];
    return words;
}

}  // namespace

const std::vector<GalleryKey>& galleryKeys() {
    static const std::vector<GalleryKey> keys = {
#include "GalleryKeyTable.inc"
    };
    return keys;
}

// Rows are searched in table order, so a character listed in two rows finds the first.
const GalleryKey* keyRowOf(unsigned char key) {
    for (const GalleryKey& row : galleryKeys())
        for (const char* c = row.characters; *c; ++c)
            if (static_cast<unsigned char>(*c) == key) return &row;
    return nullptr;
}

std::string keysHint() {
    std::string line = "Keys:";
    for (const GalleryKey& key : galleryKeys()) {
        std::string hint = key.hint;
        if (hint.empty()) continue;
        const std::string mark = "{exhibit keys}";
        if (const auto at = hint.find(mark); at != std::string::npos)
            hint.replace(at, mark.size(), exhibitKeysInWords());
        // Only the first hint follows "Keys:" with a space; each later one gets a comma.
        line += (line == "Keys:" ? " " : ", ") + hint;
    }
    return line;
}

unsigned char keyOf(std::size_t index) {
    // at() throws std::out_of_range past the last key.
    return static_cast<unsigned char>(exhibitKeys().at(index));
}

std::optional<std::size_t> exhibitOfKey(unsigned char key) {
    const auto at = exhibitKeys().find(static_cast<char>(std::tolower(key)));
    if (at == std::string::npos) return std::nullopt;
    return at;
}
