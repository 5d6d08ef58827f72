// SPDX-License-Identifier: LGPL-2.1-or-later
// What a frame shows as preedit while keys of ours are pending: what ending
// the sequence now would type, so that a shortcut, a click or the focus
// leaving types exactly what the user sees. A compose sequence of ours (begun
// by a dead key or the compose key) is shown as GTK 4 shows its own. Each
// toolkit names the character a key types in its own way, so the caller
// hands in its keyval-to-Unicode function.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "compose_matcher.h"

namespace extrakit::im {

// At most one character per pending key.
struct ShownText {
    std::array<char32_t, 4> characters{};
    std::size_t count = 0;
    std::span<const char32_t> view() const { return std::span(characters).first(count); }
    bool operator==(const ShownText& other) const {
        return std::ranges::equal(view(), other.view());
    }
};

using KeyCharacter = char32_t (*)(std::uint32_t keyval);

ShownText shown_text(const ComposeMatcher& matcher, KeyCharacter key_character);

}  // namespace extrakit::im
