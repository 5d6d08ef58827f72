// SPDX-License-Identifier: LGPL-2.1-or-later
#include "table_rows.h"

#include <set>

namespace extrakit::testing {

// Counts each row once by its length, then collects every proper prefix of every sequence into a
// set, so a prefix shared by many rows counts once; e.g. rows a and a' give prefix a, which has
// its own row, so complete_and_leading becomes 1.
TableFacts facts_of(const std::vector<Row>& rows) {
    TableFacts facts{};
    std::set<Keys> sequences;
    std::map<gunichar, int> rows_per_output;
    for (const Row& row : rows) {
        // A row with no keys, or with more than kMaxKeys, makes at() throw std::out_of_range.
        ++facts.sequences_by_length.at(row.keys.size() - 1);
        sequences.insert(row.keys);
        ++rows_per_output[row.value];
    }
    std::set<Keys> prefixes;
    for (const Row& row : rows) {
        for (std::size_t n = 1; n < row.keys.size(); ++n) {
            prefixes.insert(Keys(row.keys.begin(), row.keys.begin() + static_cast<long>(n)));
        }
    }
    for (const Keys& prefix : prefixes) {
        // The conditional yields a reference to whichever counter the prefix belongs to.
        ++(sequences.count(prefix) ? facts.complete_and_leading : facts.leading_only);
    }
    facts.distinct_outputs = static_cast<int>(rows_per_output.size());
    // The bool adds 1 for each output given by two or more rows.
    for (const auto& [output, count] : rows_per_output) facts.shared_outputs += count > 1;
    return facts;
}

std::ostream& operator<<(std::ostream& out, const TableFacts& facts) {
    const auto& n = facts.sequences_by_length;
    return out << "{lengths " << n[0] << '/' << n[1] << '/' << n[2] << '/' << n[3]
               << ", complete and leading " << facts.complete_and_leading << ", leading only "
               << facts.leading_only << ", distinct outputs " << facts.distinct_outputs
               << ", shared outputs " << facts.shared_outputs << '}';
}

std::string keys_text(const Keys& keys) {
    std::string text;
    for (guint key : keys) {
        if (!text.empty()) text += ' ';
        char hex[16];
        g_snprintf(hex, sizeof hex, "0x%04X", key);
        // Space (0x20) and DEL print as hex, e.g. "0x0020".
        text += key > 0x20 && key < 0x7F ? std::string(1, static_cast<char>(key)) : hex;
    }
    return text;
}

std::string utf8(gunichar c) {
    // Zero-filled so the bytes g_unichar_to_utf8 writes stay terminated.
    char buffer[8] = {};
    g_unichar_to_utf8(c, buffer);
    return buffer;
}

}  // namespace extrakit::testing
