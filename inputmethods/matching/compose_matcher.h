// Follows typed keys through one sorted compose table the way the toolkits'
// simple contexts follow an added table, with no toolkit involved: each key
// press yields the characters to commit and whether the key was none of ours.
// A complete sequence that also begins longer ones waits, its character shown
// as preedit; one that leads nowhere commits at once; a sequence that stops
// matching commits its last complete match and goes on with the keys after
// that match; one that stops matching with no complete match is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace extrakit::im {

// What one key press commits: a match and the keys re-read after it, at most
// one character for each key a sequence can hold and one for the pressed key.
class CommitText {
public:
    void append(char32_t c) { chars_[size_++] = c; }
    std::u32string_view view() const { return {chars_.data(), size_}; }

private:
    std::array<char32_t, 8> chars_{};
    std::size_t size_ = 0;
};

struct KeyOutcome {
    CommitText commit;       // in typing order, before the key itself if it is passed on
    bool passed_on = false;  // the key is none of ours: the caller's own handling takes it
};

// The character a key types by itself: here the Latin-1 keysyms, which are their code points.
char32_t latin1_character(std::uint32_t keyval);

class ComposeMatcher {
public:
    using OwnCharacter = char32_t (*)(std::uint32_t keyval);

    // `table` holds rows as compose_table_is_valid accepts them and must outlive the matcher.
    // `own_character` types a key that is re-read after a match and turns out to be none of
    // ours, since that key can no longer be passed on by itself.
    explicit ComposeMatcher(std::span<const std::uint16_t> table,
                            OwnCharacter own_character = latin1_character)
        : table_(table), own_character_(own_character) {}

    KeyOutcome press(std::uint32_t keyval);

    bool pending() const { return length_ > 0; }
    // The complete match that waits for a longer one, or 0.
    char32_t preedit() const { return match_length_ > 0 ? match_ : 0; }
    // Drops the pending keys; returns what preedit() showed, for a caller that commits it.
    char32_t reset();

private:
    static constexpr std::size_t kMaxKeys = 4;

    void feed(std::uint32_t keyval, bool is_pressed_key, KeyOutcome& out);

    std::span<const std::uint16_t> table_;
    OwnCharacter own_character_;
    std::array<std::uint32_t, kMaxKeys> keys_{};
    std::size_t length_ = 0;
    char32_t match_ = 0;
    std::size_t match_length_ = 0;  // keys of keys_ that match_ consumes; 0 for none
};

// Modifier keys (Shift, Control, Level 3 shift, ...) are typed on the way to
// other keys and belong to no sequence.
bool is_modifier_key(std::uint32_t keyval);

}  // namespace extrakit::im
