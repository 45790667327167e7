// SPDX-License-Identifier: MIT
// The ways of looking at the gallery's right frame, turning, with its caption, that the
// benchmarks measure against the program: as it plays, with a pixel's story told (a pixel where
// the red sphere covers the yellow one), with the depth view and with the difference view.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "GalleryScene.h"

enum class Look { playing, story, depth, difference };

constexpr std::array<Look, 4> looks = {Look::playing, Look::story, Look::depth, Look::difference};

inline const char* nameOf(Look look) {
    switch (look) {
        case Look::playing:
            return "playing";
        case Look::story:
            return "story";
        case Look::depth:
            return "depth";
        case Look::difference:
            return "difference";
    }
    return "";
}

inline std::optional<Look> lookNamed(const std::string& name) {
    for (Look look : looks)
        if (name == nameOf(look)) return look;
    return std::nullopt;
}

// Once the gallery's window has appeared: the click or key that starts the look.
inline void startLooking(GalleryScene& gallery, Look look) {
    if (look == Look::story) gallery.mouse(false, 250, 231);
    if (look == Look::depth) gallery.keyboard('d');
    if (look == Look::difference) gallery.keyboard('x');
}
