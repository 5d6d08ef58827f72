// SPDX-License-Identifier: LGPL-2.1-or-later
// Follows typed keys through one sorted compose table, with no toolkit
// involved. A complete sequence that also begins longer ones waits, its
// character shown as preedit; one that leads nowhere commits at once; a
// sequence that stops matching commits its last complete match and goes on
// with the keys after that match. No key is lost: a sequence of ours that
// stops matching with no complete match hands its keys back to be typed as
// they are, and the key that stopped it is then matched afresh; one begun by a
// dead key or the compose key hands back that key too, since such keys begin
// the system's own compose sequences, which the caller's own key handling
// finishes or refuses. GTK+ 2's simple context, which the GTK+ 2 plug-ins
// use, drops such keys instead.
//
// Keys that are none of ours are not typed here but handed back: each press
// yields, in order, characters to commit and keys to pass on. A key to pass on
// may be one pressed earlier and held as pending, so the caller keeps the
// pending keys' events: after every press they are the last pending_keys() of
// the keys pending before it followed by the pressed key. end_sequence() ends
// a sequence early (a shortcut key, a click, the focus leaving) the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "compose_row.h"

namespace extrakit::im {

// Modifier keys (Shift, Control, Level 3 shift, ...) are typed on the way to
// other keys and belong to no sequence: callers pass them on before matching.
bool is_modifier_key(std::uint32_t keyval);

// Dead keys and the compose key, which begin the system's compose sequences.
bool is_compose_starter(std::uint32_t keyval);

struct MatchAction {
    enum class Kind { commit, pass_on };
    Kind kind;
    char32_t character;  // commit: the character
    std::size_t key;     // pass_on: the pending keys before the press, then the pressed key
};

// Every action takes at least one key, so a press or an ending gives at most
// one action per key a sequence can hold, and the pressed key one more.
class KeyOutcome {
public:
    void commit(char32_t c) { add({MatchAction::Kind::commit, c, 0}); }
    void pass_on(std::size_t key) { add({MatchAction::Kind::pass_on, 0, key}); }
    std::span<const MatchAction> actions() const { return {actions_.data(), size_}; }

private:
    void add(MatchAction action) {
        if (size_ == actions_.size()) std::abort();  // a matcher fault, never input
        actions_[size_++] = action;
    }
    std::array<MatchAction, kMaxKeys + 1> actions_{};
    std::size_t size_ = 0;
};

class ComposeMatcher {
public:
    // `table` holds rows as compose_table_is_valid accepts them and must outlive the matcher.
    explicit ComposeMatcher(std::span<const std::uint16_t> table) : table_(table) {}

    KeyOutcome press(std::uint32_t keyval);
    // Commits or hands back every pending key as if a key of no row came;
    // passed-on keys are numbered among the pending keys. Nothing stays pending.
    KeyOutcome end_sequence();

    bool pending() const { return length_ > 0; }
    std::size_t pending_keys() const { return length_; }
    // The complete match that waits for a longer one, or 0.
    char32_t preedit() const { return match_length_ > 0 ? match_ : 0; }
    // The pending keys, as typed.
    std::span<const std::uint32_t> pending_keyvals() const {
        return std::span(keys_).first(length_);
    }
    // The pending keys began with a dead key or the compose key.
    bool composing() const { return length_ > 0 && is_compose_starter(keys_[0]); }
    // Drops the pending keys.
    void reset();

private:
    void feed(std::uint32_t keyval, std::size_t position, KeyOutcome& out);
    // Settles the pending keys: commits the match and re-reads the keys after
    // it, or passes them on; returns whether they began with a compose starter.
    bool settle(KeyOutcome& out);

    std::span<const std::uint16_t> table_;
    std::array<std::uint32_t, kMaxKeys> keys_{};
    std::array<std::size_t, kMaxKeys> positions_{};  // where each pending key stands in the press
    std::size_t length_ = 0;
    char32_t match_ = 0;
    std::size_t match_length_ = 0;  // keys of keys_ that match_ consumes; 0 for none
};

}  // namespace extrakit::im
