// SPDX-License-Identifier: LGPL-2.1-or-later
// The six methods' tables typed through a real toolkit context:
// sequences that continue or stop, keys that only lead on, and keys the
// tables leave to the toolkit. A trailing `1` (in no table) ends a pending
// sequence, since pending text is not committed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "im_typing.h"
#include "keysyms.h"

namespace extrakit::testing {
namespace {

using namespace im;  // the keysym constants

struct Typed {
    const char* method;
    const char* name;
    std::vector<guint> keys;
    const char* want;
};

void PrintTo(const Typed& c, std::ostream* out) { *out << c.method << ' ' << c.name; }

class TableTyping : public ::testing::TestWithParam<Typed> {};

TEST_P(TableTyping, CommitsWantedText) {
    const Typed& c = GetParam();
    EXPECT_EQ(typed_text(c.method, c.keys), c.want) << "have (left), want (right)";
}

INSTANTIATE_TEST_SUITE_P(
    Cedilla, TableTyping,
    ::testing::Values(Typed{"cedilla", "dead_acute_c", {kDeadAcute, 'c'}, "ç"},
                      Typed{"cedilla", "dead_acute_C", {kDeadAcute, 'C'}, "Ç"},
                      Typed{"cedilla", "multi_c_apostrophe", {kMultiKey, 'c', '\''}, "ç"},
                      Typed{"cedilla", "multi_apostrophe_C", {kMultiKey, '\'', 'C'}, "Ç"},
                      Typed{"cedilla", "plain_letter", {'a'}, "a"},
                      Typed{
                          "cedilla", "word", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e'}, "Façade"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cyrillic, TableTyping,
    ::testing::Values(
        Typed{"cyrillic_translit", "SHCH", {'S', 'H', 'C', 'H'}, "Щ"},
        Typed{"cyrillic_translit", "SHCh", {'S', 'H', 'C', 'h'}, "Щ"},
        Typed{"cyrillic_translit", "SH_then_other", {'S', 'H', '1'}, "Ш1"},
        Typed{"cyrillic_translit", "S_then_other", {'S', '1'}, "С1"},
        Typed{"cyrillic_translit", "SHC_then_other", {'S', 'H', 'C', '1'}, "ШЦ1"},
        Typed{"cyrillic_translit", "Kh", {'K', 'h'}, "Кх"},
        Typed{"cyrillic_translit", "KH", {'K', 'H'}, "Х"},
        Typed{"cyrillic_translit", "J_apostrophe", {'J', '\''}, "Й"},
        Typed{"cyrillic_translit", "j_apostrophe", {'j', '\''}, "й"},
        Typed{"cyrillic_translit", "E_apostrophe", {'E', '\''}, "Э"},
        Typed{"cyrillic_translit", "b_apostrophe", {'b', '\'', '1'}, "бь1"},
        Typed{"cyrillic_translit", "slash_alone", {'/'}, ""},
        Typed{"cyrillic_translit", "slash_T", {'/', 'T'}, "Щ"},
        Typed{"cyrillic_translit", "slash_S", {'/', 'S', '1'}, "Ѕ1"},
        Typed{"cyrillic_translit", "apostrophes", {'\'', '\''}, "Ь"},
        Typed{"cyrillic_translit", "tildes", {'~', '~'}, "Ъ"},
        Typed{"cyrillic_translit", "word", {'P', 'r', 'i', 'v', 'e', 't', '1'}, "Привет1"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Viqr, TableTyping,
    ::testing::Values(Typed{"viqr", "A_breve_acute", {'A', '(', '\''}, "Ắ"},
                      Typed{"viqr", "O_horn_grave", {'O', '+', '`'}, "Ờ"},
                      Typed{"viqr", "tone_before_shape", {'A', '\'', '('}, "Á("},
                      Typed{"viqr", "a_then_n", {'a', 'n'}, "an"},
                      Typed{"viqr", "DD", {'D', 'D'}, "Đ"}, Typed{"viqr", "Dd", {'D', 'd'}, "Đ"},
                      Typed{"viqr", "dd", {'d', 'd'}, "đ"},
                      Typed{"viqr", "dD", {'d', 'D', '1'}, "dD1"},
                      Typed{"viqr", "escaped_backslash", {'\\', '\\'}, "\\"},
                      Typed{"viqr", "escaped_d", {'\\', 'd'}, "d"},
                      Typed{"viqr", "backslash_then_other", {'\\', 'x'}, ""},
                      Typed{"viqr", "word", {'V', 'i', 'e', '^', '.', 't'}, "Việt"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Thai, TableTyping,
    ::testing::Values(Typed{"thai_broken", "exclamdown", {kExclamdown}, "ก"},
                      Typed{"thai_broken", "ssharp", {kSsharp}, "฿"},
                      Typed{"thai_broken", "nobreakspace", {kNobreakspace}, "\u0E00"},
                      Typed{"thai_broken", "ydiaeresis", {kYdiaeresis}, "\u0E5F"},
                      Typed{"thai_broken", "ascii_left_alone", {'a'}, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Inuktitut, TableTyping,
    ::testing::Values(
        Typed{"inuktitut", "kaa", {'k', 'a', 'a'}, "ᑳ"},
        Typed{"inuktitut", "ka_then_other", {'k', 'a', '1'}, "ᑲ1"},
        Typed{"inuktitut", "ko_ku", {'k', 'o', 'k', 'u', '1'}, "ᑯᑯ1"},
        Typed{"inuktitut", "faa_vaa", {'f', 'a', 'a', 'v', 'a', 'a'}, "ᕚᕚ"},
        Typed{"inuktitut", "tka_pending", {'t', 'k', 'a'}, "ᑦ"},
        Typed{"inuktitut", "tka_then_other", {'t', 'k', 'a', '1'}, "ᑦᑲ1"},
        Typed{"inuktitut", "aaa", {'a', 'a', 'a', '1'}, "ᐋᐊ1"},
        Typed{"inuktitut", "lstroke_i", {kLstroke, 'i', '1'}, "ᖠ1"},
        Typed{"inuktitut", "eng_alone", {kEng, '1'}, "ᖕ1"},
        Typed{"inuktitut", "capital_left_alone", {'K'}, "K"},
        Typed{"inuktitut", "word", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', '1'}, "ᐃᓄᒃᑎᑐᑦ1"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ipa, TableTyping,
    ::testing::Values(
        Typed{"ipa", "ae", {'a', 'e'}, "æ"}, Typed{"ipa", "a_then_other", {'a', '1'}, "a1"},
        Typed{"ipa", "d_apostrophe", {'d', '\''}, "d"},
        Typed{"ipa", "apostrophe_after_x", {'x', '\''}, "xˈ"},
        Typed{"ipa", "slashes", {'/', '/'}, "/"}, Typed{"ipa", "slash_then_other", {'/', '1'}, ""},
        Typed{"ipa", "bar_o", {'|', 'o'}, "ɒ"}, Typed{"ipa", "tilde", {'~'}, "\u0303"},
        Typed{"ipa", "e_hyphen_e_bar", {'e', '-', 'e', '|'}, "ɚɚ"},
        Typed{"ipa", "OE", {'O', 'E'}, "ɶ"}, Typed{"ipa", "oe", {'o', 'e'}, "œ"},
        Typed{"ipa", "O_then_x", {'O', 'x'}, "Ox"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace extrakit::testing
