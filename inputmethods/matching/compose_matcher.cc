// SPDX-License-Identifier: LGPL-2.1-or-later
#include "compose_matcher.h"

#include <algorithm>

namespace extrakit::im {
namespace {

struct Lookup {
    bool begins_a_row = false;  // some row's sequence starts with the keys
    bool complete = false;      // a row's sequence is exactly the keys
    bool leads_on = false;      // some row's sequence is longer and starts with the keys
    char32_t value = 0;         // the complete row's character
};

// Keys above 16 bits stand in no table.
Lookup look_up(std::span<const std::uint16_t> table, std::span<const std::uint32_t> keys) {
    if (std::any_of(keys.begin(), keys.end(), [](std::uint32_t k) { return k > 0xFFFF; }))
        return {};
    const std::size_t rows = table.size() / kRowWords;
    auto row = [&](std::size_t r) { return table.subspan(r * kRowWords, kRowWords); };
    // The first row whose leading keys are not below `keys`, by binary search.
    auto compare_head = [&](std::size_t r) {
        auto words = row(r);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (words[i] != keys[i]) return words[i] < keys[i] ? -1 : 1;
        }
        return 0;
    };
    std::size_t low = 0, high = rows;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (compare_head(mid) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    Lookup found;
    if (low == rows || compare_head(low) != 0) return found;
    found.begins_a_row = true;
    // Rows are sorted with a sequence before its continuations, so the
    // complete row, if any, is the first.
    auto first = row(low);
    found.complete = keys.size() == kMaxKeys || first[keys.size()] == 0;
    if (found.complete) {
        found.value = row_character(first.data());
        found.leads_on = low + 1 < rows && compare_head(low + 1) == 0;
    } else {
        found.leads_on = true;
    }
    return found;
}

}  // namespace

bool is_modifier_key(std::uint32_t keyval) {
    return (keyval >= 0xFFE1 && keyval <= 0xFFEE) ||  // Shift_L .. Hyper_R
           (keyval >= 0xFE01 && keyval <= 0xFE13) ||  // ISO_Lock .. ISO_Level5_Lock
           keyval == 0xFF7E || keyval == 0xFF7F;      // Mode_switch, Num_Lock
}

bool is_compose_starter(std::uint32_t keyval) {
    return (keyval >= 0xFE50 && keyval <= 0xFE93) ||  // dead_grave .. dead_longsolidusoverlay
           keyval == 0xFF20;                          // Multi_key
}

KeyOutcome ComposeMatcher::press(std::uint32_t keyval) {
    for (std::size_t i = 0; i < length_; ++i) positions_[i] = i;
    KeyOutcome out;
    feed(keyval, length_, out);
    return out;
}

void ComposeMatcher::reset() {
    length_ = 0;
    match_length_ = 0;
    match_ = 0;
}

void ComposeMatcher::feed(std::uint32_t keyval, std::size_t position, KeyOutcome& out) {
    keys_[length_] = keyval;
    positions_[length_] = position;
    const Lookup found = look_up(table_, std::span(keys_).first(length_ + 1));
    if (found.begins_a_row) {
        ++length_;
        // A row of value 0 gives no character, so it is no match to fall back on.
        if (found.complete && found.value != 0) {
            match_ = found.value;
            match_length_ = length_;
        }
        if (!found.leads_on) {
            if (found.complete && found.value != 0) out.commit(found.value);
            reset();
        }
        return;
    }
    if (length_ == 0) {
        out.pass_on(position);
        return;
    }
    // A compose sequence handed back goes on in the caller's handling, with this key.
    if (settle(out))
        out.pass_on(position);
    else
        feed(keyval, position, out);
}

bool ComposeMatcher::settle(KeyOutcome& out) {
    if (match_length_ == 0) {
        const bool began_composing = composing();
        for (std::size_t i = 0; i < length_; ++i) out.pass_on(positions_[i]);
        reset();
        return began_composing;
    }
    out.commit(match_);
    std::array<std::uint32_t, kMaxKeys> after{};
    std::array<std::size_t, kMaxKeys> after_positions{};
    const std::size_t n_after = length_ - match_length_;
    for (std::size_t i = 0; i < n_after; ++i) {
        after[i] = keys_[match_length_ + i];
        after_positions[i] = positions_[match_length_ + i];
    }
    reset();
    for (std::size_t i = 0; i < n_after; ++i) feed(after[i], after_positions[i], out);
    return false;
}

KeyOutcome ComposeMatcher::end_sequence() {
    for (std::size_t i = 0; i < length_; ++i) positions_[i] = i;
    KeyOutcome out;
    while (pending()) settle(out);
    return out;
}

}  // namespace extrakit::im
