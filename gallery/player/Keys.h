// SPDX-License-Identifier: MIT
// The live gallery's keys and mouse button as data/gallery-keys.tsv writes them once: the
// characters of each and the action it names, which GalleryScene carries out, and the words of
// the caption's line of keys (the manual page and the README's table come from the same file).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct GalleryKey {
    const char* keys;        // as a reader sees them: "s", "the exhibit keys", "left click"
    const char* characters;  // those GLUT hands over for it; empty for none or for the exhibits'
    const char* action;      // what the gallery does on it, by name: "step", "pick", ...
    const char* hint;        // short, for the caption's line of keys; empty for none
    const char* does;
};

const std::vector<GalleryKey>& galleryKeys();

// The row whose characters hold key, if any.
const GalleryKey* keyRowOf(unsigned char key);

// The caption's line of keys: "Keys: 1-9 0 a pick, Tab next, ...".
std::string keysHint();

// The keys that show the exhibits, in the table's order: the digits 1 to 9, then 0, then the
// letters that no other key of the gallery takes, in the alphabet's order.
unsigned char keyOf(std::size_t index);
// The exhibit a key shows, if any (a letter in either case).
std::optional<std::size_t> exhibitOfKey(unsigned char key);
