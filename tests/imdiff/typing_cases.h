// SPDX-License-Identifier: LGPL-2.1-or-later
// The sequences the differential test types through each method in GTK+ 2 and
// in GTK 4: complete sequences, prefixes left pending, sequences that stop
// matching, interruptions by keys of no sequence, BackSpace and Escape in the
// middle of a sequence, focus changes and resets. kFocusChange stands for the
// context losing and regaining the focus between two keys, kReset for the
// widget resetting it (as when the cursor is moved).
#pragma once

#include <glib.h>

#include <string>
#include <vector>

#include "keysyms.h"

namespace extrakit::testing {

// No keysym has either value.
inline constexpr guint kFocusChange = 0;
inline constexpr guint kReset = 1;

struct TypingCase {
    const char* name;
    std::vector<guint> keys;
    // Set where the keys leave our table for the toolkit's own compose
    // handling and the two toolkits handle them differently: why they differ.
    const char* toolkits_differ = nullptr;
};

struct MethodCases {
    const char* plugin;
    std::vector<TypingCase> cases;
};

// Thai keys: the Latin-1 key for the Thai character at the same offset.
inline guint thai(gunichar c) { return c - im::kThaiBlock + im::kNobreakspace; }

inline const std::vector<MethodCases> kMethodCases = [] {
    using namespace im;
    return std::vector<MethodCases>{
        {"hookkeys",
         {{"dead_acute_c", {kDeadAcute, 'c'}},
          {"multi_C_apostrophe", {kMultiKey, 'C', '\''}},
          {"multi_apostrophe_pending", {kMultiKey, '\''}},
          {"multi_stops_matching",
           {kMultiKey, 'x', 'c'},
           "GTK+ 2 drops a compose sequence that no table continues; GTK 4 keeps it "
           "and shows its keys as preedit"},
          {"dead_acute_interrupted",
           {kDeadAcute, '1', 'c'},
           "GTK+ 2 drops the dead key with the digit; GTK 4 keeps the dead key for the letter"},
          {"dead_acute_e", {kDeadAcute, 'e'}},
          {"backspace_mid", {'a', kMultiKey, kBackSpace, 'b'}},
          {"escape_mid", {'a', kMultiKey, '\'', kEscape, 'c'}},
          {"focus_change_mid", {kMultiKey, '\'', kFocusChange, 'c'}},
          {"reset_mid", {kMultiKey, '\'', kReset, 'c'}},
          {"word", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e'}}}},
        {"slavkeys",
         {{"SHCH", {'S', 'H', 'C', 'H'}},
          {"SH_pending", {'S', 'H'}},
          {"slash_pending", {'/'}},
          {"SHC_stops_matching", {'S', 'H', 'C', '1'}},
          {"slash_interrupted", {'/', '1', 'a'}},
          {"Kh", {'K', 'h'}},
          {"backspace_after_S", {'a', 'S', kBackSpace}},
          {"backspace_after_slash", {'a', '/', kBackSpace}},
          {"escape_after_SH", {'S', 'H', kEscape, 'a'}},
          {"focus_change_after_SH", {'S', 'H', kFocusChange, 'a'}},
          {"focus_change_after_slash", {'/', kFocusChange, 'S'}},
          {"reset_after_SH", {'S', 'H', kReset, 'a'}},
          {"word", {'P', 'r', 'i', 'v', 'e', 't', kReturn}}}},
        {"tonekeys",
         {{"A_breve_acute", {'A', '(', '\''}},
          {"A_breve_pending", {'A', '('}},
          {"dD_stops_matching", {'d', 'D', '1'}},
          {"backslash_interrupted", {'\\', 'x', 'a'}},
          {"tone_before_shape", {'A', '\'', '('}},
          {"backspace_after_shape", {'a', '^', kBackSpace}},
          {"escape_after_letter", {'a', kEscape}},
          {"focus_change_after_shape", {'e', '^', kFocusChange, '.'}},
          {"word", {'V', 'i', 'e', '^', '.', 't', ' '}}}},
        {"siamkeys",
         {{"ko_kai", {kExclamdown}},
          {"every_key_alone", {kNobreakspace, kSsharp, kYdiaeresis}},
          {"ascii_passes", {'a', '1'}},
          {"backspace_after_key", {thai(0x0E2A), thai(0x0E27), kBackSpace}},
          {"escape_between_keys", {thai(0x0E2A), kEscape, thai(0x0E27)}},
          {"focus_change_between_keys", {thai(0x0E2A), kFocusChange, thai(0x0E27)}},
          {"word",
           {thai(0x0E2A), thai(0x0E27), thai(0x0E31), thai(0x0E2A), thai(0x0E14), thai(0x0E35)}}}},
        {"syllkeys",
         {{"kaa", {'k', 'a', 'a'}},
          {"tka_pending", {'t', 'k', 'a'}},
          {"aaa_stops_matching", {'a', 'a', 'a', '1'}},
          {"lstroke_i", {kLstroke, 'i', '1'}},
          {"capital_interrupts", {'k', 'K', 'a'}},
          {"backspace_after_k", {'a', 'k', kBackSpace}},
          {"escape_after_ka", {'k', 'a', kEscape, 'i'}},
          {"focus_change_after_k", {'k', kFocusChange, 'a'}},
          {"word", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', kReturn}}}},
        {"phonkeys",
         {{"ae", {'a', 'e'}},
          {"a_pending", {'a'}},
          {"slash_interrupted", {'/', '1', 'e'}},
          {"d_apostrophe", {'d', '\''}},
          {"e_hyphen_e_bar", {'e', '-', 'e', '|'}},
          {"backspace_after_s", {'a', 's', kBackSpace}},
          {"escape_after_slash", {'/', kEscape, 'e'}},
          {"focus_change_after_slash", {'/', kFocusChange, 'e'}},
          {"reset_after_a", {'a', kReset, 'e'}},
          {"word", {'\'', 't', 'h', 'I', 'n', 'g', 'k', 'I', 'n', 'g', kReturn}}}},
    };
}();

inline const MethodCases* cases_for(const std::string& plugin) {
    for (const MethodCases& m : kMethodCases) {
        if (plugin == m.plugin) return &m;
    }
    return nullptr;
}

}  // namespace extrakit::testing
