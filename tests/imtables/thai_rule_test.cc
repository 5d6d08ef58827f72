// SPDX-License-Identifier: LGPL-2.1-or-later
// The Thai table read word by word: each Latin-1 key value, taken as a
// TIS-620 byte, gives the Thai block character at the same offset, with no
// gap for the positions that hold no character.
#include <gtest/gtest.h>

#include <set>

#include "siamkeys/thai_broken_compose_seqs.h"
#include "table_rows.h"

namespace extrakit::testing {
namespace {

TEST(ThaiTable, RowKHoldsKeyA0PlusKAndCharacterE00PlusK) {
    const auto& table = im::thai_broken_compose_seqs;
    for (guint k = 0; k < im::kThaiBrokenRows; ++k) {
        const guint16* row = table.data() + k * im::kRowWords;
        const std::vector<guint16> have(row, row + im::kRowWords);
        const std::vector<guint16> want = {static_cast<guint16>(im::kNobreakspace + k),
                                           0,
                                           0,
                                           0,
                                           0,
                                           static_cast<guint16>(0x0E00 + k)};
        EXPECT_EQ(have, want) << "row " << k + 1;
    }
}

// 87 Thai characters; the nine positions the Thai block leaves unassigned
// still have their rows.
TEST(ThaiTable, UnassignedOutputsAreTheNineGaps) {
    std::set<gunichar> unassigned;
    for (const Row& row : rows_of(im::thai_broken_compose_seqs)) {
        if (g_unichar_type(row.value) == G_UNICODE_UNASSIGNED) unassigned.insert(row.value);
    }
    const std::set<gunichar> want = {0x0E00, 0x0E3B, 0x0E3C, 0x0E3D, 0x0E3E,
                                     0x0E5C, 0x0E5D, 0x0E5E, 0x0E5F};
    EXPECT_EQ(unassigned, want);
}

}  // namespace
}  // namespace extrakit::testing
