// SPDX-License-Identifier: LGPL-2.1-or-later
// The matcher on the six tables, with no toolkit: what each key sequence
// commits, what stays pending with which preedit, and which keys are left to
// the toolkit. Passed-on keys show as [k] among the committed text.
#include "compose_matcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "compose_table.h"
#include "hookkeys/cedilla_compose_seqs.h"
#include "keysyms.h"
#include "phonkeys/ipa_compose_seqs.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::testing {
namespace {

using namespace im;  // the keysym constants

// No keysym is 0: stands for the caller ending the sequence (a shortcut, a click).
constexpr guint kEndSequence = 0;
constexpr guint kLeft = 0xFF51;

std::string utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        char buffer[8] = {};
        out.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(c, buffer)));
    }
    return out;
}

std::string key_name(guint key) {
    if (key > 0x20 && key < 0x7F) return std::string(1, static_cast<char>(key));
    char hex[16];
    g_snprintf(hex, sizeof hex, "0x%04X", key);
    return hex;
}

struct Typed {
    const char* name;
    std::span<const guint16> table;
    std::vector<guint> keys;
    const char* want;          // committed text, passed-on keys as [k]
    const char* want_preedit;  // after the last key
    bool want_pending;
};

void PrintTo(const Typed& c, std::ostream* out) { *out << c.name; }

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on
// "[" + name + "]".
std::string bracketed(const std::string& name) {
    std::string text = "[";
    text += name;
    text += ']';
    return text;
}

// Mirrors the pending keys as a caller does, to name the keys passed on.
std::string typed(ComposeMatcher& matcher, const std::vector<guint>& keys) {
    std::string text;
    std::vector<guint> pending;
    for (guint key : keys) {
        if (is_modifier_key(key)) {
            text += bracketed(key_name(key));
            continue;
        }
        std::vector<guint> press = pending;
        if (key != kEndSequence) press.push_back(key);
        const KeyOutcome out = key == kEndSequence ? matcher.end_sequence() : matcher.press(key);
        for (const MatchAction& action : out.actions()) {
            if (action.kind == MatchAction::Kind::commit)
                text += utf8(std::u32string(1, action.character));
            else
                text += bracketed(key_name(press.at(action.key)));
        }
        pending.assign(press.end() - static_cast<long>(matcher.pending_keys()), press.end());
    }
    return text;
}

class Matching : public ::testing::TestWithParam<Typed> {};

TEST_P(Matching, CommitsPendsAndPassesOn) {
    const Typed& c = GetParam();
    ComposeMatcher matcher(c.table);
    EXPECT_EQ(typed(matcher, c.keys), c.want) << "have (left), want (right)";
    const char32_t preedit = matcher.preedit();
    EXPECT_EQ(utf8(preedit ? std::u32string(1, preedit) : U""), c.want_preedit);
    EXPECT_EQ(matcher.pending(), c.want_pending);
}

// What the matcher's own interface shows, beyond typed text (the shared
// table's cases are typed below): the waiting match, whether keys pend, and
// the keys handed back for the system's compose sequences.
const Typed kCases[] = {
    // A complete sequence that leads on waits, showing its character.
    {"cyrillic_S_waits", cyrillic_compose_seqs, {'S'}, "", "С", true},
    {"cyrillic_SHC_keeps_SH", cyrillic_compose_seqs, {'S', 'H', 'C'}, "", "Ш", true},
    // A prefix with no row of its own waits with no match.
    {"cyrillic_slash_waits", cyrillic_compose_seqs, {'/'}, "", "", true},
    {"cedilla_multi_waits", cedilla_compose_seqs, {kMultiKey, '\''}, "", "", true},
    // The value-0 row gives no character and is no match to fall back on.
    {"viqr_backslash_alone", viqr_compose_seqs, {'\\'}, "", "", true},
    {"viqr_backslash_then_other", viqr_compose_seqs, {'\\', 'x'}, "[\\][x]", "", false},
    // A sequence begun by a dead key or the compose key that stops matching
    // hands back all its keys and the one that stopped it, in order.
    {"cedilla_multi_then_other",
     cedilla_compose_seqs,
     {kMultiKey, 'x', 'c'},
     "[0xFF20][x][c]",
     "",
     false},
    {"cedilla_dead_acute_e", cedilla_compose_seqs, {kDeadAcute, 'e'}, "[0xFE51][e]", "", false},
    {"cedilla_end_after_multi",
     cedilla_compose_seqs,
     {kMultiKey, '\'', kEndSequence},
     "[0xFF20][']",
     "",
     false},
    // Keys beyond 16 bits stand in no table.
    {"cyrillic_wide_key", cyrillic_compose_seqs, {0x1000430}, "[0x1000430]", "", false},
};

INSTANTIATE_TEST_SUITE_P(Tables, Matching, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matching, ResetDropsThePendingKeys) {
    ComposeMatcher matcher(cyrillic_compose_seqs);
    matcher.press('S');
    matcher.press('H');
    ASSERT_EQ(matcher.pending_keys(), 2u);
    matcher.reset();
    EXPECT_FALSE(matcher.pending());
    EXPECT_EQ(matcher.preedit(), U'\0');
    EXPECT_EQ(typed(matcher, {'C', 'H'}), "Ч") << "a reset must not leave keys behind";
}

// What a caller shows while keys pend: the match, the keys as typed, and
// whether a compose starter began them.
TEST(Matching, PendingKeysAsTyped) {
    ComposeMatcher matcher(cyrillic_compose_seqs);
    for (guint key : {'/', 'S', 'H'}) matcher.press(key);
    EXPECT_EQ(matcher.preedit(), U'Ѕ');
    EXPECT_EQ(std::vector<std::uint32_t>(matcher.pending_keyvals().begin(),
                                         matcher.pending_keyvals().end()),
              (std::vector<std::uint32_t>{'/', 'S', 'H'}));
    EXPECT_FALSE(matcher.composing());

    ComposeMatcher cedilla(cedilla_compose_seqs);
    cedilla.press(kMultiKey);
    EXPECT_TRUE(cedilla.composing());
    cedilla.press('\'');
    EXPECT_TRUE(cedilla.composing());
    cedilla.press('c');
    EXPECT_FALSE(cedilla.composing());
}

// A key re-read after a match that begins no row is passed on, from its place
// among the pending keys; the keys after it are matched afresh.
TEST(Matching, ReReadKeysOfNoRowArePassedOn) {
    // clang-format off
    constexpr auto table = std::to_array<guint16>({
        'a', 0,     0,   0, 0, 'A',
        'a', 'b',   'c', 0, 0, 'Y',
        'a', kLeft, 'c', 0, 0, 'X',
    });
    // clang-format on
    static_assert(compose_table_is_valid(table, 3));
    ComposeMatcher matcher(table);
    EXPECT_EQ(typed(matcher, {'a', 'b', 'x'}), "A[b][x]");
    EXPECT_EQ(typed(matcher, {'a', kLeft, 'a', 'b', 'c'}), "A[0xFF51]Y");
    EXPECT_EQ(typed(matcher, {'a', 'b', 'a', 'b', 'c'}), "A[b]Y");
}

}  // namespace
}  // namespace extrakit::testing
