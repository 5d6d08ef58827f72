// SPDX-License-Identifier: LGPL-2.1-or-later
// The six methods' tables typed through a real GTK+ 2 context, event by
// event: every case of the shared table (tests/inputmethods/typing_cases.h)
// made of plain key presses must commit what the table says GTK+ 2 leaves.
// Cases with focus changes, resets, shortcuts or BackSpace need a window and
// a text to edit; tests/imdiff types those.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "im_plugins.h"
#include "im_typing.h"
#include "typing_cases.h"

namespace extrakit::testing {
namespace {

struct PluginCase {
    const char* plugin;
    const TypingCase* c;
};

void PrintTo(const PluginCase& p, std::ostream* out) { *out << p.plugin << ' ' << p.c->name; }

bool plain_keys(const TypingCase& c) {
    for (guint key : c.keys) {
        if (key == kFocusChange || key == kReset || key == im::kBackSpace ||
            (key & kControlHeld) != 0)
            return false;
    }
    return true;
}

std::vector<PluginCase> plain_cases() {
    std::vector<PluginCase> cases;
    for (const MethodCases& m : kMethodCases) {
        for (const TypingCase& c : m.cases) {
            if (plain_keys(c)) cases.push_back({m.plugin, &c});
        }
    }
    return cases;
}

class TableTyping : public ::testing::TestWithParam<PluginCase> {};

TEST_P(TableTyping, CommitsWhatGtk2Leaves) {
    const PluginCase& p = GetParam();
    EXPECT_EQ(typed_text(plugin_named(p.plugin).context_id, p.c->keys), p.c->gtk2.text)
        << "have (left), want (right)";
}

INSTANTIATE_TEST_SUITE_P(Methods, TableTyping, ::testing::ValuesIn(plain_cases()),
                         [](const auto& info) {
                             return std::string(info.param.plugin) + "_" + info.param.c->name;
                         });

}  // namespace
}  // namespace extrakit::testing
