// SPDX-License-Identifier: LGPL-2.1-or-later
// The VIQR table against the marks the keys stand for: every vowel row must
// give the canonical composition of its letter with its shape mark and then
// its tone mark, and the D and backslash rows what their rules say. The
// expected rows are built from those rules alone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table_rows.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::testing {
namespace {

struct Mark {
    char key;
    gunichar combining;
    const char* vowels;  // the letters the mark goes on
};

constexpr Mark kShapes[] = {
    {'(', 0x0306, "Aa"},      // breve
    {'^', 0x0302, "AEOaeo"},  // circumflex
    {'+', 0x031B, "OUou"},    // horn
};
constexpr Mark kTones[] = {
    {'\'', 0x0301, ""},  // acute
    {'`', 0x0300, ""},   // grave
    {'?', 0x0309, ""},   // hook above
    {'~', 0x0303, ""},   // tilde
    {'.', 0x0323, ""},   // dot below
};
constexpr std::string_view kVowels = "AEIOUYaeiouy";
constexpr std::string_view kEscaped = "'(+.?D\\^`d~";
constexpr gunichar kSmallDStroke = 0x0111;  // đ

// The single character that NFC makes of `letter` and `marks`; 0 when the
// composition is not one character.
gunichar composed(char letter, const std::vector<gunichar>& marks) {
    std::string decomposed(1, letter);
    for (gunichar mark : marks) decomposed += utf8(mark);
    std::unique_ptr<char, decltype(&g_free)> nfc(
        g_utf8_normalize(decomposed.c_str(), -1, G_NORMALIZE_NFC), g_free);
    if (!nfc || g_utf8_strlen(nfc.get(), -1) != 1) return 0;
    return g_utf8_get_char(nfc.get());
}

// The shape mark, if any, always comes before the tone mark.
void add_tones(std::map<Keys, gunichar>& rows, Keys base, char letter,
               std::vector<gunichar> shape) {
    for (const Mark& tone : kTones) {
        Keys keys = base;
        keys.push_back(static_cast<guchar>(tone.key));
        std::vector<gunichar> marks = shape;
        marks.push_back(tone.combining);
        rows[keys] = composed(letter, marks);
    }
}

std::map<Keys, gunichar> viqr_by_rule() {
    std::map<Keys, gunichar> rows;
    for (char vowel : kVowels) {
        const guint v = static_cast<guchar>(vowel);
        rows[{v}] = v;
        add_tones(rows, {v}, vowel, {});
        for (const Mark& shape : kShapes) {
            if (std::string_view(shape.vowels).find(vowel) == std::string_view::npos) continue;
            const guint s = static_cast<guchar>(shape.key);
            rows[{v, s}] = composed(vowel, {shape.combining});
            add_tones(rows, {v, s}, vowel, {shape.combining});
        }
    }
    rows[{'D'}] = 'D';
    rows[{'d'}] = 'd';
    rows[{'D', 'D'}] = rows[{'D', 'd'}] = g_unichar_toupper(kSmallDStroke);
    rows[{'d', 'd'}] = kSmallDStroke;
    rows[{'\\'}] = 0;
    for (char c : kEscaped) rows[{'\\', static_cast<guchar>(c)}] = static_cast<guchar>(c);
    return rows;
}

TEST(ViqrTable, RowsAreTheCompositionsOfTheirMarks) {
    std::map<Keys, gunichar> want = viqr_by_rule();
    for (const auto& [keys, value] : want) {
        EXPECT_TRUE(value != 0 || keys == Keys{'\\'}) << keys_text(keys) << ": not one character";
    }
    for (const Row& row : rows_of(im::viqr_compose_seqs)) {
        const auto found = want.find(row.keys);
        if (found == want.end()) {
            ADD_FAILURE() << keys_text(row.keys) << ": have a row, want none";
            continue;
        }
        EXPECT_EQ(row.value, found->second) << keys_text(row.keys) << ": have U+" << std::hex
                                            << row.value << ", want U+" << found->second;
        want.erase(found);
    }
    for (const auto& [keys, value] : want) ADD_FAILURE() << keys_text(keys) << ": have no row";
}

}  // namespace
}  // namespace extrakit::testing
