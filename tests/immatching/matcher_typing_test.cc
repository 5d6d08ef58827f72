// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared table of typing cases (tests/inputmethods/typing_cases.h) typed
// through the matcher alone, driven as the GTK 4 frame drives it: a focus
// change, a reset or a Control chord ends the sequence first, modifier keys
// pass, a key handed back is typed as itself (BackSpace deletes), and the
// preedit is what ending now would type. Each case must leave what the table
// says GTK 4 leaves. Cases with a dead key or the compose key go on in GTK 4's
// own compose handling, which only tests/imdiff can type.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "compose_matcher.h"
#include "hookkeys/cedilla_compose_seqs.h"
#include "phonkeys/ipa_compose_seqs.h"
#include "siamkeys/thai_broken_compose_seqs.h"
#include "slavkeys/cyrillic_compose_seqs.h"
#include "syllkeys/inuktitut_compose_seqs.h"
#include "tonekeys/viqr_compose_seqs.h"
#include "typing_cases.h"

namespace extrakit::testing {
namespace {

using im::ComposeMatcher;
using im::KeyOutcome;
using im::MatchAction;

std::span<const std::uint16_t> table_of(const std::string& plugin) {
    if (plugin == "hookkeys") return im::cedilla_compose_seqs;
    if (plugin == "slavkeys") return im::cyrillic_compose_seqs;
    if (plugin == "tonekeys") return im::viqr_compose_seqs;
    if (plugin == "siamkeys") return im::thai_broken_compose_seqs;
    if (plugin == "syllkeys") return im::inuktitut_compose_seqs;
    return im::ipa_compose_seqs;
}

void append(std::string& text, char32_t c) {
    char utf8[8] = {};
    text.append(utf8, static_cast<std::size_t>(g_unichar_to_utf8(c, utf8)));
}

// A key's own character as a text field types it: printable Latin-1 and
// Unicode keysyms; other keys type nothing, and BackSpace deletes.
void type_key(std::string& text, std::uint32_t key) {
    if (key == im::kBackSpace) {
        if (!text.empty())
            text.erase(static_cast<std::size_t>(
                g_utf8_find_prev_char(text.c_str(), text.c_str() + text.size()) - text.c_str()));
    } else if ((key >= 0x20 && key < 0x7F) || (key >= 0xA0 && key <= 0xFF)) {
        append(text, key);
    } else if (key >= 0x1000000) {
        append(text, key - 0x1000000);
    }
}

void take(std::string& text, const KeyOutcome& out, const std::vector<std::uint32_t>& keys) {
    for (const MatchAction& a : out.actions()) {
        if (a.kind == MatchAction::Kind::commit)
            append(text, a.character);
        else
            type_key(text, keys.at(a.key));
    }
}

struct PluginCase {
    const char* plugin;
    const TypingCase* c;
};

void PrintTo(const PluginCase& p, std::ostream* out) { *out << p.plugin << ' ' << p.c->name; }

struct Typed {
    std::string text;
    std::string preedit;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& t, std::ostream* out) {
    *out << '"' << t.text << "\" preedit \"" << t.preedit << '"';
}

Typed typed_as_gtk4_frame(std::span<const std::uint16_t> table, const std::vector<guint>& keys) {
    ComposeMatcher matcher(table);
    Typed typed;
    std::vector<std::uint32_t> pending;  // the keys the matcher holds
    for (guint key : keys) {
        if (key == kFocusChange || key == kReset || (key & kControlHeld) != 0) {
            take(typed.text, matcher.end_sequence(), pending);
            pending.clear();
            if ((key & kControlHeld) != 0) {
                typed.text += "<ctrl-";
                typed.text += static_cast<char>(bare_keysym(key));
                typed.text += '>';
            }
            continue;
        }
        if (im::is_modifier_key(key)) continue;
        std::vector<std::uint32_t> press = pending;
        press.push_back(key);
        take(typed.text, matcher.press(key), press);
        pending.assign(press.end() - static_cast<long>(matcher.pending_keys()), press.end());
    }
    ComposeMatcher ending = matcher;
    take(typed.preedit, ending.end_sequence(), pending);
    return typed;
}

bool composes(const TypingCase& c) {
    for (guint key : c.keys) {
        if (im::is_compose_starter(bare_keysym(key))) return true;
    }
    return false;
}

std::vector<PluginCase> matcher_cases() {
    std::vector<PluginCase> cases;
    for (const MethodCases& m : kMethodCases) {
        for (const TypingCase& c : m.cases) {
            if (!composes(c)) cases.push_back({m.plugin, &c});
        }
    }
    return cases;
}

class MatcherTyping : public ::testing::TestWithParam<PluginCase> {};

TEST_P(MatcherTyping, LeavesWhatGtk4Leaves) {
    const PluginCase& p = GetParam();
    const Leaves want = p.c->in_gtk4();
    EXPECT_EQ(typed_as_gtk4_frame(table_of(p.plugin), p.c->keys), (Typed{want.text, want.preedit}))
        << "have (left), want (right)";
}

INSTANTIATE_TEST_SUITE_P(Methods, MatcherTyping, ::testing::ValuesIn(matcher_cases()),
                         [](const auto& info) {
                             return std::string(info.param.plugin) + "_" + info.param.c->name;
                         });

}  // namespace
}  // namespace extrakit::testing
