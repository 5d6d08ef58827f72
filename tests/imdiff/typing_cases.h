// SPDX-License-Identifier: LGPL-2.1-or-later
// The sequences the differential test types through each method in GTK+ 2 and
// in GTK 4: complete sequences, prefixes left pending, sequences that stop
// matching, lone prefixes followed by unrelated keys and by space,
// interruptions by keys of no sequence, BackSpace and Escape in the middle of
// a sequence, shortcut keys (Control held) in the middle of a sequence, focus
// changes and resets. kFocusChange stands for a click on another widget and
// back (the context loses and regains the focus between two keys), kReset for
// a click in the text (the widget resets the context and moves the cursor).
// A real click and a real shortcut are typed in tests/gtk4.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

#include "key_chords.h"
#include "keysyms.h"

namespace extrakit::testing {

// No keysym has either value.
inline constexpr guint kFocusChange = 0;
// A case's keys mix these two values with keysyms and chords. For example, {kMultiKey, 'C',
// kReset} presses two keys and then resets the context.
inline constexpr guint kReset = 1;

// What typing a case leaves: the committed text and the preedit.
struct Leaves {
    // Committed UTF-8 text; "" means nothing was committed.
    const char* text;
    // What the context still shows pending. For example, in GTK+ 2 SH_focus_change leaves "Ш" here
    // and no text.
    const char* preedit;
};

// Where the GTK 4 modules type differently from the GTK+ 2 plug-ins on
// purpose (GTK+ 2's simple context loses keys there): why, and what each leaves.
struct Intended {
    // One of the shared reasons below, so that many cases can cite the same explanation.
    const char* why = nullptr;
    // The braces give null pointers, not empty strings, in every case that leaves intended out.
    Leaves gtk2{};
    Leaves gtk4{};
};

// For example, les_ctrl_s leaves "ле<ctrl-s>" with "с" pending in GTK+ 2, but "лес<ctrl-s>" with
// nothing pending in GTK 4.
inline constexpr const char* kShortcutEndsSequence =
    "GTK 4 commits what the preedit shows before a shortcut key runs; GTK+ 2 runs the "
    "shortcut and keeps or drops the pending keys";
// For example, slavkeys' slash_interrupted leaves "а" in GTK+ 2 but "/1а" in GTK 4.
inline constexpr const char* kPrefixTypedAsIs =
    "GTK 4 types a prefix that no key continues as it is and handles that key afresh; "
    "GTK+ 2 drops both";
// Only slash_pending uses this reason: GTK+ 2 leaves nothing, while GTK 4 leaves a preedit of "/".
inline constexpr const char* kPrefixShown = "GTK 4 shows a pending prefix as typed";
// For example, focus_change_mid gives "ç" in GTK+ 2, which keeps the pending keys across the focus
// change, but "'c" in GTK 4, which commits the apostrophe and then types c alone.
inline constexpr const char* kFocusCommits =
    "GTK 4 commits what the preedit shows when the focus leaves or the widget resets; "
    "GTK+ 2 keeps it pending or drops it";

// Written as an aggregate. A case given only a name and keys has toolkits_differ null and an
// Intended whose why and Leaves are all null, which means both toolkits must leave the same thing.
struct TypingCase {
    const char* name;
    // Keys are pressed in order. They may be keysyms, ASCII characters standing for their own
    // keysyms, chords from with_control, kFocusChange or kReset.
    std::vector<guint> keys;
    // Set where the keys leave our table for the toolkit's own compose
    // handling and the two toolkits handle them differently: why they differ.
    const char* toolkits_differ = nullptr;
    // Every case that sets intended passes nullptr for toolkits_differ, so no case in the table
    // sets both.
    Intended intended{};
};

// Pairs one plug-in's name with its cases; cases_for looks the name up.
struct MethodCases {
    const char* plugin;
    // Names are unique within each method, since results are read back by case name. Names such as
    // "word" and "dead_acute_ctrl_s" do repeat across methods.
    std::vector<TypingCase> cases;
};

// Thai keys: the Latin-1 key for the Thai character at the same offset.
inline guint thai(gunichar c) { return c - im::kThaiBlock + im::kNobreakspace; }

// An immediately invoked lambda builds the table once. Because the variable is inline, every file
// that includes this header shares the one vector. The using-directive stays inside the lambda and
// does not leak into the namespace.
inline const std::vector<MethodCases> kMethodCases = [] {
    using namespace im;
    // The shortcut chords that the cases use are made once here and reused across the six methods.
    const guint ctrl_s = with_control('s'), ctrl_a = with_control('a'), ctrl_v = with_control('v');
    // Each Intended lists GTK+ 2's Leaves before GTK 4's. For example, syllkeys'
    // focus_change_after_k leaves preedit "ᑲ" in GTK+ 2, but commits "ᒃ" and shows "ᐊ" in GTK 4.
    return std::vector<MethodCases>{
        {"hookkeys",
         {{"dead_acute_c", {kDeadAcute, 'c'}},
          {"multi_C_apostrophe", {kMultiKey, 'C', '\''}},
          {"multi_apostrophe_pending",
           {kMultiKey, '\''},
           "GTK 4 shows a compose sequence as preedit (here ours, shown as GTK 4 shows its "
           "own); GTK+ 2 shows none"},
          {"dead_acute_pending",
           {kDeadAcute},
           "GTK 4 shows the dead key as its accent; GTK+ 2 shows nothing"},
          {"multi_pending", {kMultiKey}, "GTK 4 shows the compose key as a dot; GTK+ 2 nothing"},
          {"multi_C_pending", {kMultiKey, 'C'}, "GTK 4 shows the keys typed; GTK+ 2 nothing"},
          {"multi_stops_matching",
           {kMultiKey, 'x', 'c'},
           "GTK+ 2 drops a compose sequence that no table continues; GTK 4 keeps it "
           "and shows its keys as preedit"},
          {"dead_acute_interrupted",
           {kDeadAcute, '1', 'c'},
           "GTK+ 2 drops the dead key with the digit; GTK 4 keeps the dead key for the letter"},
          {"dead_acute_e", {kDeadAcute, 'e'}},
          {"dead_acute_x_space",
           {kDeadAcute, 'x', ' '},
           "GTK 4 puts the accent on the letter; GTK+ 2 drops both"},
          {"multi_space",
           {kMultiKey, ' '},
           "GTK 4 keeps the compose sequence, showing the space; GTK+ 2 drops it"},
          {"multi_C_ctrl_s",
           {kMultiKey, 'C', ctrl_s, 'a'},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", ""}, {"C<ctrl-s>a", ""}}},
          {"dead_acute_ctrl_s",
           {kDeadAcute, ctrl_s, 'c'},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>ç", ""}, {"´<ctrl-s>c", ""}}},
          {"ctrl_s_between_letters", {'a', ctrl_s, kDeadAcute, 'c'}},
          {"backspace_mid", {'a', kMultiKey, kBackSpace, 'b'}},
          {"escape_mid", {'a', kMultiKey, '\'', kEscape, 'c'}},
          {"focus_change_mid",
           {kMultiKey, '\'', kFocusChange, 'c'},
           nullptr,
           {kFocusCommits, {"ç", ""}, {"'c", ""}}},
          {"focus_change_after_dead_acute",
           {kDeadAcute, kFocusChange, 'c'},
           nullptr,
           {kFocusCommits, {"ç", ""}, {"´c", ""}}},
          {"multi_C_focus_change",
           {kMultiKey, 'C', kFocusChange},
           nullptr,
           {kFocusCommits, {"", ""}, {"C", ""}}},
          {"reset_mid",
           {kMultiKey, '\'', kReset, 'c'},
           nullptr,
           {kFocusCommits, {"c", ""}, {"'c", ""}}},
          {"multi_C_reset",
           {kMultiKey, 'C', kReset},
           nullptr,
           {kFocusCommits, {"", ""}, {"C", ""}}},
          {"word", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e'}}}},
        {"slavkeys",
         {{"SHCH", {'S', 'H', 'C', 'H'}},
          {"SH_pending", {'S', 'H'}},
          {"slash_pending", {'/'}, nullptr, {kPrefixShown, {"", ""}, {"", "/"}}},
          {"SHC_stops_matching", {'S', 'H', 'C', '1'}},
          {"slash_interrupted",
           {'/', '1', 'a'},
           nullptr,
           {kPrefixTypedAsIs, {"а", ""}, {"/1а", ""}}},
          {"slash_x_space", {'/', 'x', ' '}, nullptr, {kPrefixTypedAsIs, {" ", ""}, {"/х ", ""}}},
          {"slash_space", {'/', ' '}, nullptr, {kPrefixTypedAsIs, {"", ""}, {"/ ", ""}}},
          {"slash_C_x", {'/', 'C', 'x'}, nullptr, {kPrefixTypedAsIs, {"", ""}, {"/Cх", ""}}},
          {"Kh", {'K', 'h'}},
          {"les_ctrl_s",
           {'l', 'e', 's', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"ле<ctrl-s>", "с"}, {"лес<ctrl-s>", ""}}},
          {"S_ctrl_v",
           {'S', ctrl_v},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-v>", "С"}, {"С<ctrl-v>", ""}}},
          {"SHC_ctrl_s",
           {'S', 'H', 'C', ctrl_s, 'a'},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>ШЦа", ""}, {"ШЦ<ctrl-s>а", ""}}},
          {"slash_ctrl_s",
           {'/', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", ""}, {"/<ctrl-s>", ""}}},
          {"dead_acute_ctrl_s",
           {kDeadAcute, ctrl_s, 'a'},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>á", ""}, {"´<ctrl-s>а", ""}}},
          {"backspace_after_S", {'a', 'S', kBackSpace}},
          {"backspace_after_slash", {'a', '/', kBackSpace}},
          {"escape_after_SH", {'S', 'H', kEscape, 'a'}},
          {"focus_change_after_SH", {'S', 'H', kFocusChange, 'a'}},
          {"SH_focus_change",
           {'S', 'H', kFocusChange},
           nullptr,
           {kFocusCommits, {"", "Ш"}, {"Ш", ""}}},
          {"SHC_focus_change",
           {'S', 'H', 'C', kFocusChange},
           nullptr,
           {kFocusCommits, {"", "Ш"}, {"ШЦ", ""}}},
          {"focus_change_after_slash",
           {'/', kFocusChange, 'S'},
           nullptr,
           {kFocusCommits, {"", "Ѕ"}, {"/", "С"}}},
          {"SH_reset", {'S', 'H', kReset}, nullptr, {kFocusCommits, {"", ""}, {"Ш", ""}}},
          {"reset_after_SH",
           {'S', 'H', kReset, 'a'},
           nullptr,
           {kFocusCommits, {"а", ""}, {"Ша", ""}}},
          {"reset_after_slash",
           {'/', kReset, 'a'},
           nullptr,
           {kFocusCommits, {"а", ""}, {"/а", ""}}},
          {"word", {'P', 'r', 'i', 'v', 'e', 't', kReturn}}}},
        {"tonekeys",
         {{"A_breve_acute", {'A', '(', '\''}},
          {"A_breve_pending", {'A', '('}},
          {"dD_stops_matching", {'d', 'D', '1'}},
          {"backslash_interrupted",
           {'\\', 'x', 'a'},
           nullptr,
           {kPrefixTypedAsIs, {"", "a"}, {"\\x", "a"}}},
          {"backslash_x_space",
           {'\\', 'x', ' '},
           nullptr,
           {kPrefixTypedAsIs, {" ", ""}, {"\\x ", ""}}},
          {"backslash_space", {'\\', ' '}, nullptr, {kPrefixTypedAsIs, {"", ""}, {"\\ ", ""}}},
          {"tone_before_shape", {'A', '\'', '('}},
          {"o_ctrl_a",
           {'o', ctrl_a},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-a>", "o"}, {"o<ctrl-a>", ""}}},
          {"a_circumflex_ctrl_s",
           {'a', '^', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", "â"}, {"â<ctrl-s>", ""}}},
          {"backslash_ctrl_s",
           {'\\', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", ""}, {"\\<ctrl-s>", ""}}},
          {"backspace_after_shape", {'a', '^', kBackSpace}},
          {"escape_after_letter", {'a', kEscape}},
          {"focus_change_after_shape",
           {'e', '^', kFocusChange, '.'},
           nullptr,
           {kFocusCommits, {"ệ", ""}, {"ê.", ""}}},
          {"a_breve_focus_change",
           {'a', '(', kFocusChange},
           nullptr,
           {kFocusCommits, {"", "ă"}, {"ă", ""}}},
          {"backslash_focus_change",
           {'\\', kFocusChange, 'x'},
           nullptr,
           {kFocusCommits, {"", ""}, {"\\x", ""}}},
          {"reset_after_e", {'e', kReset, 'e'}, nullptr, {kFocusCommits, {"", "e"}, {"e", "e"}}},
          {"word", {'V', 'i', 'e', '^', '.', 't', ' '}}}},
        {"siamkeys",
         {{"ko_kai", {kExclamdown}},
          {"every_key_alone", {kNobreakspace, kSsharp, kYdiaeresis}},
          {"ascii_passes", {'a', '1'}},
          {"key_x_space", {thai(0x0E2A), 'x', ' '}},
          {"ctrl_s_between_keys", {thai(0x0E2A), ctrl_s, thai(0x0E27)}},
          {"backspace_after_key", {thai(0x0E2A), thai(0x0E27), kBackSpace}},
          {"escape_between_keys", {thai(0x0E2A), kEscape, thai(0x0E27)}},
          {"focus_change_between_keys", {thai(0x0E2A), kFocusChange, thai(0x0E27)}},
          {"reset_between_keys", {thai(0x0E2A), kReset, thai(0x0E27)}},
          {"word",
           {thai(0x0E2A), thai(0x0E27), thai(0x0E31), thai(0x0E2A), thai(0x0E14), thai(0x0E35)}}}},
        {"syllkeys",
         {{"kaa", {'k', 'a', 'a'}},
          {"tka_pending", {'t', 'k', 'a'}},
          {"aaa_stops_matching", {'a', 'a', 'a', '1'}},
          {"lstroke_i", {kLstroke, 'i', '1'}},
          {"capital_interrupts", {'k', 'K', 'a'}},
          {"k_x_space", {'k', 'x', ' '}},
          {"ka_ctrl_v",
           {'k', 'a', ctrl_v},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-v>", "ᑲ"}, {"ᑲ<ctrl-v>", ""}}},
          {"t_ctrl_s",
           {'t', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", "ᑦ"}, {"ᑦ<ctrl-s>", ""}}},
          {"backspace_after_k", {'a', 'k', kBackSpace}},
          {"escape_after_ka", {'k', 'a', kEscape, 'i'}},
          {"focus_change_after_k",
           {'k', kFocusChange, 'a'},
           nullptr,
           {kFocusCommits, {"", "ᑲ"}, {"ᒃ", "ᐊ"}}},
          {"ka_focus_change",
           {'k', 'a', kFocusChange},
           nullptr,
           {kFocusCommits, {"", "ᑲ"}, {"ᑲ", ""}}},
          {"reset_after_ka",
           {'k', 'a', kReset, 'a'},
           nullptr,
           {kFocusCommits, {"", "ᐊ"}, {"ᑲ", "ᐊ"}}},
          {"word", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', kReturn}}}},
        {"phonkeys",
         {{"ae", {'a', 'e'}},
          {"a_pending", {'a'}},
          {"slash_interrupted",
           {'/', '1', 'e'},
           nullptr,
           {kPrefixTypedAsIs, {"", "e"}, {"/1", "e"}}},
          {"slash_x_space", {'/', 'x', ' '}, nullptr, {kPrefixTypedAsIs, {" ", ""}, {"/x ", ""}}},
          {"slash_space", {'/', ' '}, nullptr, {kPrefixTypedAsIs, {"", ""}, {"/ ", ""}}},
          {"d_apostrophe", {'d', '\''}},
          {"e_hyphen_e_bar", {'e', '-', 'e', '|'}},
          {"t_ctrl_a",
           {'t', ctrl_a},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-a>", "t"}, {"t<ctrl-a>", ""}}},
          {"slash_ctrl_s",
           {'/', ctrl_s},
           nullptr,
           {kShortcutEndsSequence, {"<ctrl-s>", ""}, {"/<ctrl-s>", ""}}},
          {"backspace_after_s", {'a', 's', kBackSpace}},
          {"escape_after_slash",
           {'/', kEscape, 'e'},
           nullptr,
           {kPrefixTypedAsIs, {"", "e"}, {"/", "e"}}},
          {"focus_change_after_slash",
           {'/', kFocusChange, 'e'},
           nullptr,
           {kFocusCommits, {"ə", ""}, {"/", "e"}}},
          {"s_focus_change", {'s', kFocusChange}, nullptr, {kFocusCommits, {"", "s"}, {"s", ""}}},
          {"slash_focus_change_x",
           {'/', kFocusChange, 'x'},
           nullptr,
           {kFocusCommits, {"", ""}, {"/x", ""}}},
          {"reset_after_a", {'a', kReset, 'e'}, nullptr, {kFocusCommits, {"", "e"}, {"a", "e"}}},
          {"reset_after_O", {'O', kReset, 'E'}, nullptr, {kFocusCommits, {"ɛ", ""}, {"Oɛ", ""}}},
          {"word", {'\'', 't', 'h', 'I', 'n', 'g', 'k', 'I', 'n', 'g', kReturn}}}},
    };
}();

// A linear search compares the name as a std::string with each entry's C string. It returns a
// pointer into kMethodCases, which lives as long as the program, or nullptr for an unknown name.
// The shown callers assert that the result is not null.
inline const MethodCases* cases_for(const std::string& plugin) {
    for (const MethodCases& m : kMethodCases) {
        // Plug-in names appear once each in the table, so the first match is the only one.
        if (plugin == m.plugin) return &m;
    }
    // Reached only when no method has this plug-in name, for example a misspelt EXTRAKIT_PLUGIN.
    return nullptr;
}

}  // namespace extrakit::testing
