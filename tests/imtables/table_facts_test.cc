// SPDX-License-Identifier: LGPL-2.1-or-later
// The shape of each table as its input method is described: how many
// sequences of each length, how many lead on, how many characters repeat,
// and which keys occur.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "phonkeys/ipa_compose_seqs.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "table_rows.h"
#include "tonekeys/viqr_compose_seqs.h"

namespace extrakit::testing {
namespace {

struct FactsCase {
    const char* name;
    std::vector<Row> rows;
    TableFacts want;
};

TEST(TableFacts, MatchTheDescriptions) {
    const FactsCase cases[] = {
        // 92 letters; 20 of them by more than one row.
        {"cyrillic", rows_of(im::cyrillic_compose_seqs), {{54, 68, 3, 8}, 22, 9, 92, 20}},
        // D, d and Đ come twice each; the backslash row's 0 counts as an output.
        {"viqr", rows_of(im::viqr_compose_seqs), {{15, 86, 60, 0}, 27, 0, 158, 3}},
        {"thai_broken", rows_of(im::thai_broken_compose_seqs), {{96, 0, 0, 0}, 0, 0, 96, 0}},
        // 6 vowel characters and 7 for each of 14 consonant series.
        {"inuktitut",
         rows_of(im::inuktitut_compose_seqs),
         {{22, 76, 72, 0}, 94, 0, 6 + 14 * 7, 50}},
        // 7 characters come twice; / and | only lead on.
        {"ipa", rows_of(im::ipa_compose_seqs), {{27, 33, 0, 0}, 13, 2, 60 - 7, 7}},
    };
    for (const FactsCase& c : cases) {
        EXPECT_EQ(facts_of(c.rows), c.want) << c.name << ": have (left), want (right)";
    }
}

std::set<guint> keys_in(const std::vector<Row>& rows) {
    std::set<guint> keys;
    for (const Row& row : rows) keys.insert(row.keys.begin(), row.keys.end());
    return keys;
}

std::set<guint> keys_of(std::string_view ascii, std::initializer_list<guint> others = {}) {
    std::set<guint> keys(others);
    for (char c : ascii) keys.insert(static_cast<guchar>(c));
    return keys;
}

constexpr std::string_view kLatinLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(TableFacts, KeysAreTheDescribedOnes) {
    EXPECT_EQ(keys_in(rows_of(im::cyrillic_compose_seqs)),
              keys_of(std::string(kLatinLetters) + "'/~"));
    EXPECT_EQ(keys_in(rows_of(im::viqr_compose_seqs)), keys_of("AEIOUYaeiouyDd\\(^+'`?~."));
    EXPECT_EQ(keys_in(rows_of(im::inuktitut_compose_seqs)),
              keys_of("acfghijklmnopqrstuvy", {im::kLstroke, im::kEng}));
    for (guint key : keys_in(rows_of(im::ipa_compose_seqs))) {
        EXPECT_TRUE(key > 0x20 && key < 0x7F)
            << "ipa: have key 0x" << std::hex << key << ", want printable ASCII";
    }
}

// Each consonant key: alone and with a, aa, i, ii, o, oo, u, uu; each vowel
// key: alone and doubled.
TEST(TableFacts, InuktitutRowsPerFirstKey) {
    std::map<guint, int> have;
    for (const Row& row : rows_of(im::inuktitut_compose_seqs)) ++have[row.keys[0]];
    std::map<guint, int> want;
    for (guint key : keys_of("cfghjklmnpqrstvy", {im::kLstroke, im::kEng})) want[key] = 9;
    for (guint key : keys_of("aiou")) want[key] = 2;
    EXPECT_EQ(have, want);
}

}  // namespace
}  // namespace extrakit::testing
