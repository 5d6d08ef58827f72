// SPDX-License-Identifier: LGPL-2.1-or-later
// The characters each table gives, checked by kind against what the keys
// mean: Cyrillic letters whose case follows the typed Latin letter,
// syllabics whose Unicode names spell the typed consonant and vowel, IPA
// symbols of the expected categories.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <map>
#include <string>

#include "phonkeys/ipa_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "table_rows.h"

namespace extrakit::testing {
namespace {

std::string hex(gunichar c) {
    char text[16];
    g_snprintf(text, sizeof text, "U+%04X", c);
    return text;
}

TEST(CyrillicTable, OutputsAreCyrillicLettersInTheTypedCase) {
    for (const Row& row : rows_of(im::cyrillic_compose_seqs)) {
        const std::string what = keys_text(row.keys) + " → " + hex(row.value);
        EXPECT_TRUE(row.value >= 0x0401 && row.value <= 0x045F) << what;
        EXPECT_EQ(g_unichar_get_script(row.value), G_UNICODE_SCRIPT_CYRILLIC) << what;
        EXPECT_TRUE(g_unichar_isalpha(row.value)) << what;
        // The first letter typed sets the case; the signs ' and ~ give the
        // small sign alone and the capital when doubled.
        bool want_capital = row.keys.size() > 1;
        for (guint key : row.keys) {
            if (g_ascii_isalpha(static_cast<gchar>(key))) {
                want_capital = g_ascii_isupper(static_cast<gchar>(key));
                break;
            }
        }
        EXPECT_EQ(g_unichar_isupper(row.value), want_capital) << what;
    }
}

// A small letter alone gives the small form of what its capital gives.
TEST(CyrillicTable, SmallSingleLettersMatchTheirCapitals) {
    std::map<guint, gunichar> single;
    for (const Row& row : rows_of(im::cyrillic_compose_seqs)) {
        if (row.keys.size() == 1) single[row.keys[0]] = row.value;
    }
    for (guint capital = 'A'; capital <= 'Z'; ++capital) {
        if (!single.count(capital)) continue;
        const guint small = g_ascii_tolower(static_cast<gchar>(capital));
        ASSERT_TRUE(single.count(small)) << static_cast<char>(small) << ": have no row";
        EXPECT_EQ(hex(single[small]), hex(g_unichar_tolower(single[capital])))
            << static_cast<char>(small) << ": have (left), want (right)";
    }
}

// CANADIAN SYLLABICS, then the consonant series letters, then the vowel
// (o and u both name O; a doubled vowel names it twice).
std::string syllable_name(const Keys& keys) {
    static const std::map<guint, std::string> kSeries = {
        {'c', "C"}, {'g', "C"}, {'f', "F"}, {'v', "F"}, {'h', "S"},           {'s', "S"},
        {'j', "Y"}, {'y', "Y"}, {'k', "K"}, {'l', "L"}, {'m', "M"},           {'n', "N"},
        {'p', "P"}, {'q', "Q"}, {'r', "R"}, {'t', "T"}, {im::kLstroke, "LH"}, {im::kEng, "NG"},
    };
    static const std::map<guint, std::string> kVowel = {
        {'a', "A"}, {'i', "I"}, {'o', "O"}, {'u', "O"}};
    std::string name = "CANADIAN SYLLABICS ";
    for (guint key : keys) name += kSeries.count(key) ? kSeries.at(key) : kVowel.at(key);
    return name;
}

std::string unicode_name(gunichar c) {
    char name[128] = {};
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    return U_SUCCESS(status) ? name : "";
}

TEST(InuktitutTable, OutputNamesSpellTheTypedSyllable) {
    for (const Row& row : rows_of(im::inuktitut_compose_seqs)) {
        EXPECT_EQ(g_unichar_get_script(row.value), G_UNICODE_SCRIPT_CANADIAN_ABORIGINAL)
            << keys_text(row.keys);
        EXPECT_TRUE(row.value >= 0x1400 && row.value <= 0x167F) << keys_text(row.keys);
        EXPECT_EQ(unicode_name(row.value), syllable_name(row.keys))
            << keys_text(row.keys) << ": have " << hex(row.value) << " (left), want (right)";
    }
}

// IPA symbols are small letters, apart from four spacing marks (stresses,
// length, modifier acute), the combining tilde, and the plain O and slash.
TEST(IpaTable, OutputsByCategory) {
    std::map<GUnicodeType, int> have;
    for (const Row& row : rows_of(im::ipa_compose_seqs)) ++have[g_unichar_type(row.value)];
    const std::map<GUnicodeType, int> want = {
        {G_UNICODE_LOWERCASE_LETTER, 53}, {G_UNICODE_MODIFIER_LETTER, 4},
        {G_UNICODE_NON_SPACING_MARK, 1},  {G_UNICODE_UPPERCASE_LETTER, 1},
        {G_UNICODE_OTHER_PUNCTUATION, 1},
    };
    EXPECT_EQ(have, want);
}

// A key that begins pairs yields itself when no pair follows it.
TEST(IpaTable, LeadingKeysYieldThemselves) {
    const auto rows = rows_of(im::ipa_compose_seqs);
    int self_rows = 0;
    for (const Row& row : rows) {
        bool leads = false;
        for (const Row& longer : rows)
            leads |= longer.keys.size() > 1 && longer.keys[0] == row.keys[0];
        if (row.keys.size() == 1 && leads) {
            EXPECT_EQ(row.value, row.keys[0]) << keys_text(row.keys);
            ++self_rows;
        }
    }
    EXPECT_EQ(self_rows, 13);
}

}  // namespace
}  // namespace extrakit::testing
