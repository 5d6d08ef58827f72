// SPDX-License-Identifier: LGPL-2.1-or-later
// Typing the cedilla method's sequences through a real toolkit context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "im_typing.h"

namespace extrakit::testing {
namespace {

// Keysyms typed among ASCII characters, whose keysyms equal their character codes, so one key list
// mixes both.
constexpr guint kDeadAcute = 0xFE51;
constexpr guint kMultiKey = 0xFF20;

struct Typed {
    const char* name;
    std::vector<guint> keys;
    const char* want;
};

class CedillaTyping : public ::testing::TestWithParam<Typed> {};

TEST_P(CedillaTyping, CommitsWantedText) {
    const Typed& c = GetParam();
    std::string have = typed_text("cedilla", c.keys);
    // The case name in the message tells which sequence failed, since every case shares one test
    // body.
    EXPECT_EQ(have, c.want) << c.name;
}

// The generator uses each case's name as the test suffix, so names must stay unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CedillaTyping,
    ::testing::Values(Typed{"dead_acute_c", {kDeadAcute, 'c'}, "ç"},
                      Typed{"dead_acute_C", {kDeadAcute, 'C'}, "Ç"},
                      Typed{"multi_c_apostrophe", {kMultiKey, 'c', '\''}, "ç"},
                      Typed{"multi_apostrophe_C", {kMultiKey, '\'', 'C'}, "Ç"},
                      Typed{"plain_letter", {'a'}, "a"},
                      Typed{"word", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e'}, "Façade"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace extrakit::testing
