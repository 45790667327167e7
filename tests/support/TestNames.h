// SPDX-License-Identifier: MIT
// A parameterised test's name made from words: their letters and digits alone, as GoogleTest
// wants its names.
#pragma once

#include <cctype>
#include <string>

inline std::string testNameFrom(const std::string& words) {
    std::string name;
    for (char c : words)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}
