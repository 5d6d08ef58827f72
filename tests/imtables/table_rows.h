// SPDX-License-Identifier: LGPL-2.1-or-later
// A compose table seen as rows of keys and a character, and the facts about
// it that a description of the table states: sequences by length, sequences
// that lead on, characters given more than once. The table tests compare
// these with what each input method is meant to be, not with its rows.
#pragma once

#include <glib.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "compose_table.h"

namespace extrakit::testing {

using Keys = std::vector<guint>;

struct Row {
    Keys keys;  // typing order, without the padding
    gunichar value;
};

template <std::size_t Words>
std::vector<Row> rows_of(const im::ComposeTable<Words>& table) {
    std::vector<Row> rows;
    for (std::size_t at = 0; at < Words; at += im::kRowWords) {
        Row row{
            {},
            static_cast<gunichar>(table[at + im::kMaxKeys] << 16 | table[at + im::kMaxKeys + 1])};
        for (std::size_t i = 0; i < im::kMaxKeys && table[at + i] != 0; ++i)
            row.keys.push_back(table[at + i]);
        rows.push_back(row);
    }
    return rows;
}

struct TableFacts {
    std::array<int, im::kMaxKeys> sequences_by_length;  // [0] counts one-key sequences
    int complete_and_leading;  // rows whose sequence begins a longer row's sequence
    int leading_only;          // proper prefixes that have no row of their own
    int distinct_outputs;
    int shared_outputs;  // outputs that more than one row gives
    bool operator==(const TableFacts&) const = default;
};

TableFacts facts_of(const std::vector<Row>& rows);
std::ostream& operator<<(std::ostream& out, const TableFacts& facts);

// Keys as a reader would type them: printable ASCII as itself, others in hex.
std::string keys_text(const Keys& keys);

// The character as UTF-8.
std::string utf8(gunichar c);

}  // namespace extrakit::testing
