// SPDX-License-Identifier: LGPL-2.1-or-later
#include "shown_text.h"

namespace extrakit::im {
namespace {

constexpr std::uint32_t kMultiKey = 0xFF20;
constexpr std::uint32_t kDeadAcute = 0xFE51;  // the one dead key of our tables

// A key of a compose sequence as GTK 4's own context shows it: the compose
// key as a middle dot while it is alone, a dead key as its accent, any other
// key as its character.
char32_t shown_compose_key(std::uint32_t keyval, std::size_t keys, KeyCharacter key_character) {
    if (keyval == kMultiKey) return keys == 1 ? U'\u00B7' : 0;
    if (keyval == kDeadAcute) return U'\u00B4';
    return key_character(keyval);
}

}  // namespace

ShownText shown_text(const ComposeMatcher& matcher, KeyCharacter key_character) {
    ShownText shown;
    auto add = [&](char32_t c) {
        if (c != 0 && shown.count < shown.characters.size()) shown.characters[shown.count++] = c;
    };
    const std::span<const std::uint32_t> keys = matcher.pending_keyvals();
    if (matcher.composing()) {
        for (std::uint32_t key : keys) add(shown_compose_key(key, keys.size(), key_character));
        return shown;
    }
    ComposeMatcher ending = matcher;
    // Named: the actions are a view into the outcome, which must outlive the loop.
    const KeyOutcome ended = ending.end_sequence();
    for (const MatchAction& action : ended.actions())
        add(action.kind == MatchAction::Kind::commit ? action.character
                                                     : key_character(keys[action.key]));
    return shown;
}

}  // namespace extrakit::im
