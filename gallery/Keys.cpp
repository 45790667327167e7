// SPDX-License-Identifier: MIT
#include "Keys.h"

#include "Exhibits.h"

const std::vector<GalleryKey>& galleryKeys() {
    // Built once, on the first call, from the included table, and shared by every later caller.
    static const std::vector<GalleryKey> keys = {
#include "GalleryKeyTable.inc"
    };
    return keys;
}

// The digit keys' hint names the first and the last exhibit's keys.
std::string keysHint() {
    std::string line = "Keys:";
    for (const GalleryKey& key : galleryKeys()) {
        std::string hint = key.hint;
        if (hint.empty()) continue;
        // Only the first "{first}" and the first "{last}" in a hint are replaced, each by the key
        // character of exhibit 0 or of the last exhibit.
        for (const auto& [mark, index] :
             {std::pair<std::string, std::size_t>{"{first}", 0},
              std::pair<std::string, std::size_t>{"{last}", exhibits().size() - 1}})
            if (const auto at = hint.find(mark); at != std::string::npos)
                hint.replace(at, mark.size(), 1, static_cast<char>(keyOf(index)));
        // The first hint follows "Keys:" after a space and each later one after a comma.
        line += (line == "Keys:" ? " " : ", ") + hint;
    }
    return line;
}
