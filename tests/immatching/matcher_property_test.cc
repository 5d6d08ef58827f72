// SPDX-License-Identifier: LGPL-2.1-or-later
// The matcher against a brute-force reference on long random key streams:
// table keys, keys outside every table, modifiers, Control chords, BackSpace,
// Escape and resets, driven as the GTK 4 frame drives it (modifier keys pass
// on, a chord or a reset ends the sequence first). The reference scans the
// rows one by one and keeps its pending keys in a plain list; both must give
// the same commits and pass on the same keys, and every key must be either
// passed on or consumed by a commit, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compose_matcher.h"
#include "hookkeys/cedilla_compose_seqs.h"
#include "keysyms.h"
#include "phonkeys/ipa_compose_seqs.h"
#include "seeded_bytes.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::testing {
namespace {

using im::ComposeMatcher;
using im::KeyOutcome;
using im::MatchAction;

enum class Kind { key, modifier, chord, reset };

struct Event {
    Kind kind;
    std::uint32_t keyval;
};

// What comes out, in order: a character, or a key (by its place in the
// stream) passed on to be typed as it is or handled by the caller.
struct Token {
    bool is_commit;
    std::uint32_t value;  // the character, or the key's index
    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& t, std::ostream* out) {
    *out << (t.is_commit ? "commit U+" : "key #") << std::hex << t.value << std::dec;
}

struct Row {
    std::vector<std::uint32_t> keys;
    char32_t value;
};

std::vector<Row> rows_of(std::span<const std::uint16_t> table) {
    std::vector<Row> rows;
    for (std::size_t r = 0; r + im::kRowWords <= table.size(); r += im::kRowWords) {
        Row row{{}, im::row_character(&table[r])};
        for (std::size_t i = 0; i < im::kMaxKeys && table[r + i] != 0; ++i)
            row.keys.push_back(table[r + i]);
        rows.push_back(row);
    }
    return rows;
}

bool compose_starter(std::uint32_t k) { return (k >= 0xFE50 && k <= 0xFE93) || k == 0xFF20; }

// The reference: every question answered by scanning all rows.
class Reference {
public:
    explicit Reference(std::vector<Row> rows) : rows_(std::move(rows)) {}

    void key(std::uint32_t keyval, std::uint32_t index) {
        std::vector<Pending> longer = pending_;
        longer.push_back({keyval, index});
        if (any_row_begins_with(longer)) {
            pending_ = longer;
            if (!any_row_longer_than(longer)) {
                if (const Row* row = complete_row(longer)) commit(*row, longer.size());
                pending_.clear();  // a row of no character that leads nowhere types nothing
            }
            return;
        }
        if (pending_.empty()) {
            pass(index);
            return;
        }
        if (settle())
            pass(index);
        else
            key(keyval, index);
    }

    void end() {
        while (!pending_.empty()) settle();
    }

    // A key that belongs to no sequence and breaks none (a modifier key).
    void pass(std::uint32_t index) {
        tokens_.push_back({false, index});
        use(index);
    }

    const std::vector<Token>& tokens() const { return tokens_; }
    const std::vector<int>& uses() const { return uses_; }

private:
    struct Pending {
        std::uint32_t keyval;
        std::uint32_t index;
    };

    bool starts(const Row& row, const std::vector<Pending>& keys) const {
        if (row.keys.size() < keys.size()) return false;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (row.keys[i] != keys[i].keyval) return false;
        return true;
    }
    bool any_row_begins_with(const std::vector<Pending>& keys) const {
        return std::any_of(rows_.begin(), rows_.end(),
                           [&](const Row& r) { return starts(r, keys); });
    }
    bool any_row_longer_than(const std::vector<Pending>& keys) const {
        return std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) {
            return r.keys.size() > keys.size() && starts(r, keys);
        });
    }
    // A row of exactly these keys that gives a character.
    const Row* complete_row(const std::vector<Pending>& keys) const {
        for (const Row& r : rows_)
            if (r.keys.size() == keys.size() && starts(r, keys) && r.value != 0) return &r;
        return nullptr;
    }

    void use(std::uint32_t index) {
        if (uses_.size() <= index) uses_.resize(index + 1);
        ++uses_[index];
    }
    void commit(const Row& row, std::size_t keys) {
        tokens_.push_back({true, static_cast<std::uint32_t>(row.value)});
        for (std::size_t i = 0; i < keys; ++i) use(pending_[i].index);
    }

    // The longest pending prefix that is a complete row commits and the keys
    // after it are read again; with none, every pending key passes on.
    // Returns whether a compose starter began the keys passed on.
    bool settle() {
        for (std::size_t n = pending_.size(); n > 0; --n) {
            const std::vector<Pending> head(pending_.begin(), pending_.begin() + n);
            if (const Row* row = complete_row(head)) {
                commit(*row, n);
                const std::vector<Pending> rest(pending_.begin() + n, pending_.end());
                pending_.clear();
                for (const Pending& p : rest) key(p.keyval, p.index);
                return false;
            }
        }
        const bool composing = compose_starter(pending_.front().keyval);
        for (const Pending& p : pending_) pass(p.index);
        pending_.clear();
        return composing;
    }

    std::vector<Row> rows_;
    std::vector<Pending> pending_;
    std::vector<Token> tokens_;
    std::vector<int> uses_;
};

// The matcher driven as the GTK 4 frame drives it, its passed-on keys named
// by their place in the stream.
std::vector<Token> engine_tokens(std::span<const std::uint16_t> table,
                                 const std::vector<Event>& events) {
    ComposeMatcher matcher(table);
    std::vector<Token> tokens;
    std::vector<std::uint32_t> pending;  // stream indices of the matcher's pending keys
    auto take = [&](const KeyOutcome& out, const std::vector<std::uint32_t>& keys) {
        for (const MatchAction& a : out.actions())
            tokens.push_back(a.kind == MatchAction::Kind::commit
                                 ? Token{true, static_cast<std::uint32_t>(a.character)}
                                 : Token{false, keys.at(a.key)});
    };
    for (std::uint32_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.kind == Kind::modifier) {
            tokens.push_back({false, i});
            continue;
        }
        if (e.kind != Kind::key) {
            take(matcher.end_sequence(), pending);
            pending.clear();
            if (e.kind == Kind::chord) tokens.push_back({false, i});
            continue;
        }
        std::vector<std::uint32_t> press = pending;
        press.push_back(i);
        take(matcher.press(e.keyval), press);
        pending.assign(press.end() - static_cast<long>(matcher.pending_keys()), press.end());
    }
    take(matcher.end_sequence(), pending);
    return tokens;
}

Reference reference_run(std::span<const std::uint16_t> table, const std::vector<Event>& events) {
    Reference reference(rows_of(table));
    for (std::uint32_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.kind == Kind::key) {
            reference.key(e.keyval, i);
            continue;
        }
        if (e.kind != Kind::modifier) reference.end();
        if (e.kind != Kind::reset) reference.pass(i);
    }
    reference.end();
    return reference;
}

// Keys of every table (so each table also meets the others' keys), and keys of none.
std::vector<std::uint32_t> key_pool() {
    std::vector<std::uint32_t> pool = {'1',
                                       '#',
                                       im::kBackSpace,
                                       im::kEscape,
                                       im::kReturn,
                                       0xFF51 /* Left */,
                                       0xFE50 /* dead_grave */,
                                       0x1000430 /* a Unicode keysym */};
    for (std::span<const std::uint16_t> table :
         {std::span<const std::uint16_t>(im::cedilla_compose_seqs),
          std::span<const std::uint16_t>(im::cyrillic_compose_seqs),
          std::span<const std::uint16_t>(im::viqr_compose_seqs),
          std::span<const std::uint16_t>(im::thai_broken_compose_seqs),
          std::span<const std::uint16_t>(im::inuktitut_compose_seqs),
          std::span<const std::uint16_t>(im::ipa_compose_seqs)}) {
        for (const Row& row : rows_of(table))
            for (std::uint32_t k : row.keys) pool.push_back(k);
    }
    std::sort(pool.begin(), pool.end());
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    return pool;
}

// Mostly the table's own keys, so that long sequences form.
std::vector<Event> random_stream(std::span<const std::uint16_t> table, std::uint32_t seed,
                                 std::size_t length) {
    static const std::vector<std::uint32_t> pool = key_pool();
    std::vector<std::uint32_t> own;
    for (const Row& row : rows_of(table)) own.insert(own.end(), row.keys.begin(), row.keys.end());
    SeededRandom random(seed);
    std::vector<Event> events;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t dice = random.next() % 100;
        const std::uint32_t pick = random.next();
        if (dice < 70)
            events.push_back({Kind::key, own[pick % own.size()]});
        else if (dice < 85)
            events.push_back({Kind::key, pool[pick % pool.size()]});
        else if (dice < 91)
            events.push_back({Kind::modifier, pick % 2 ? 0xFFE1u /* Shift_L */ : 0xFE03u});
        else if (dice < 96)
            events.push_back({Kind::chord, own[pick % own.size()]});
        else
            events.push_back({Kind::reset, 0});
    }
    return events;
}

struct Table {
    const char* name;
    std::span<const std::uint16_t> rows;
};

void PrintTo(const Table& t, std::ostream* out) { *out << t.name; }

class MatcherProperty : public ::testing::TestWithParam<Table> {};

TEST_P(MatcherProperty, SameAsBruteForceAndNoKeyLost) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const std::vector<Event> events = random_stream(GetParam().rows, seed, 5000);
        const Reference reference = reference_run(GetParam().rows, events);
        const std::vector<Token> have = engine_tokens(GetParam().rows, events);
        ASSERT_EQ(have, reference.tokens()) << "seed " << seed << ": engine (left), reference";
        std::vector<int> uses = reference.uses();
        uses.resize(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].kind == Kind::reset) continue;
            ASSERT_EQ(uses[i], 1) << "seed " << seed << ": key #" << i << " (0x" << std::hex
                                  << events[i].keyval << ") used this many times";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, MatcherProperty,
                         ::testing::Values(Table{"cedilla", im::cedilla_compose_seqs},
                                           Table{"cyrillic", im::cyrillic_compose_seqs},
                                           Table{"viqr", im::viqr_compose_seqs},
                                           Table{"thai", im::thai_broken_compose_seqs},
                                           Table{"inuktitut", im::inuktitut_compose_seqs},
                                           Table{"ipa", im::ipa_compose_seqs}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace extrakit::testing
