// SPDX-License-Identifier: LGPL-2.1-or-later
// The typing cases of the six methods, in one table that every layer is held
// to: the matcher (tests/immatching, as the GTK 4 frame drives it), the GTK+ 2
// plug-ins (tests/imtables) and both toolkits side by side (tests/imdiff).
// Each case gives the keys and what GTK+ 2 leaves (committed text, preedit);
// where GTK 4 leaves something else it gives that and why. The cases cover
// complete sequences, prefixes left pending, sequences that stop matching,
// lone prefixes followed by unrelated keys and by space, keys of no sequence,
// BackSpace, Escape and shortcut keys (Control held) in the middle of a
// sequence, focus changes and resets. kFocusChange stands for a click on
// another widget and back (the context loses and regains the focus between
// two keys), kReset for a click in the text (the widget resets the context).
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
// Cases place these markers among the keys, and has() tells whether a case holds one; for a marker
// the widget must lose focus or reset rather than receive a key.
inline constexpr guint kReset = 1;
// Left Shift, pressed between the keys of the slavkeys case "shift_inside"; that case still leaves
// "Щ", so a modifier press must not end a sequence.
inline constexpr guint kShiftL = 0xFFE1;
// The cursor key of the phonkeys case "left_after_a": the "a" that "a_pending" shows as pending
// ends up committed, with no preedit left.
inline constexpr guint kLeft = 0xFF51;

// What typing a case leaves: the committed text (with a shortcut written
// <ctrl-KEY>, as the typists' transcripts write it) and the preedit.
struct Leaves {
    // Expected committed text; e.g. "a<ctrl-s>ç" means "a" was committed, the shortcut ran, then
    // "ç" was committed.
    const char* text;
    // What stays pending on screen after the last key; e.g. the slavkeys case "SH_pending" commits
    // nothing and shows "Ш".
    const char* preedit;
};

// Why a case's GTK 4 result differs; it is read only where gtk4 is set, and only hookkeys cases
// ever choose toolkits.
enum class Difference {
    ours,      // the GTK 4 modules lose no key where GTK+ 2's simple context loses one
    toolkits,  // the keys leave our table for the toolkits' own compose handling
};

// One row of the table, built by aggregate initialisation in field order; e.g. {"slash_pending",
// {'/'}, {"", ""}, {"", "/"}, kPrefixShown} sets name, keys, gtk2, gtk4 and why, and leaves
// difference at ours.
struct TypingCase {
    // "word" recurs under several methods, so the plug-in and the name together identify a case.
    const char* name;
    // Keysyms, plain characters, with_control chords and the kFocusChange and kReset markers, in
    // typing order.
    std::vector<guint> keys;
    // Always given; it is the result every layer is held to unless gtk4 is set.
    Leaves gtk2;
    // Value-initialised, so text is null unless the case gives a GTK 4 result; an empty but
    // non-null text, as in {"", "'"}, still counts as given.
    Leaves gtk4{};  // where GTK 4 leaves something else (text set)
    // Null where gtk4 is not set; otherwise one of the shared reasons below or a sentence of the
    // case's own.
    const char* why = nullptr;
    // Stays ours unless a case passes toolkits as its sixth initialiser.
    Difference difference = Difference::ours;

    // Falls back to the GTK+ 2 result: "SH_pending" gives {"", "Ш"} for both toolkits, while
    // "SH_focus_change" gives {"", "Ш"} for GTK+ 2 and {"Ш", ""} here.
    Leaves in_gtk4() const { return gtk4.text != nullptr ? gtk4 : gtk2; }
    // A linear scan over the keys; e.g. has(kReset) is true for "SH_reset" and false for
    // "SH_pending".
    bool has(guint key) const {
        for (guint k : keys)
            if (k == key) return true;
        return false;
    }
};

// Shared by cases with a Control chord inside a pending sequence; e.g. slavkeys "S_ctrl_v" leaves
// "<ctrl-v>" with "С" pending in GTK+ 2, and "С<ctrl-v>" committed in GTK 4.
inline constexpr const char* kShortcutEndsSequence =
    "GTK 4 commits what the preedit shows before a shortcut key runs; GTK+ 2 runs the "
    "shortcut and keeps or drops the pending keys";
// E.g. slavkeys "slash_then_Q_afresh": GTK+ 2 leaves nothing, while GTK 4 commits "/" and then
// handles Q afresh, giving "Я".
inline constexpr const char* kPrefixTypedAsIs =
    "GTK 4 types a prefix that no key continues as it is and handles that key afresh; "
    "GTK+ 2 drops both";
// E.g. slavkeys "slash_pending": GTK 4 shows "/" as preedit, GTK+ 2 shows nothing.
inline constexpr const char* kPrefixShown = "GTK 4 shows a pending prefix as typed";
// Used by slavkeys "SHC_keeps_SH": after S, H, C, GTK+ 2 shows "Ш" and GTK 4 shows "ШЦ".
inline constexpr const char* kPreeditShowsEnding =
    "GTK 4's preedit shows what ending the sequence now would type; GTK+ 2's its last match";
// Covers both markers; e.g. slavkeys "SH_reset" ends with nothing in GTK+ 2 and with "Ш" committed
// in GTK 4.
inline constexpr const char* kFocusCommits =
    "GTK 4 commits what the preedit shows when the focus leaves or the widget resets; "
    "GTK+ 2 keeps it pending or drops it";

// plugin holds the same stems as ImPlugin::plugin, which is how cases_for finds a method's cases.
struct MethodCases {
    const char* plugin;
    std::vector<TypingCase> cases;
};

// Thai keys: the Latin-1 key for the Thai character at the same offset.
inline guint thai(gunichar c) { return c - im::kThaiBlock + im::kNobreakspace; }

// An immediately invoked lambda keeps using namespace im inside the initialiser; as an inline
// variable, one vector serves every file that includes the header, with the methods in the order
// hookkeys, slavkeys, tonekeys, siamkeys, syllkeys, phonkeys.
inline const std::vector<MethodCases> kMethodCases = [] {
    using namespace im;
    // Rows with three fields expect the same result from both toolkits, and every siamkeys row is
    // one of them. Rows with a GTK 4 result also give its reason. Only eight hookkeys rows add
    // Difference::toolkits, each starting with the dead acute or compose key; e.g.
    // "dead_acute_interrupted" types dead acute, '1', 'c' and leaves "c" in GTK+ 2, which drops
    // the dead key with the digit, but "ć" in GTK 4.
    return std::vector<MethodCases>{
        {"hookkeys",
         {{"dead_acute_c", {kDeadAcute, 'c'}, {"ç", ""}},
          {"multi_C_apostrophe", {kMultiKey, 'C', '\''}, {"Ç", ""}},
          {"multi_apostrophe_pending",
           {kMultiKey, '\''},
           {"", ""},
           {"", "'"},
           "GTK 4 shows a compose sequence as preedit (here ours, shown as GTK 4 shows its own); "
           "GTK+ 2 shows none",
           Difference::toolkits},
          {"dead_acute_pending",
           {kDeadAcute},
           {"", ""},
           {"", "´"},
           "GTK 4 shows the dead key as its accent; GTK+ 2 shows nothing",
           Difference::toolkits},
          {"multi_pending",
           {kMultiKey},
           {"", ""},
           {"", "·"},
           "GTK 4 shows the compose key as a dot; GTK+ 2 nothing",
           Difference::toolkits},
          {"multi_C_pending",
           {kMultiKey, 'C'},
           {"", ""},
           {"", "C"},
           "GTK 4 shows the keys typed; GTK+ 2 nothing",
           Difference::toolkits},
          {"multi_stops_matching",
           {kMultiKey, 'x', 'c'},
           {"", ""},
           {"", "x"},
           "GTK+ 2 drops a compose sequence that no table continues; GTK 4 keeps it and shows its "
           "keys as preedit",
           Difference::toolkits},
          {"dead_acute_interrupted",
           {kDeadAcute, '1', 'c'},
           {"c", ""},
           {"ć", ""},
           "GTK+ 2 drops the dead key with the digit; GTK 4 keeps the dead key for the letter",
           Difference::toolkits},
          {"dead_acute_e", {kDeadAcute, 'e'}, {"é", ""}},
          {"dead_acute_x_space",
           {kDeadAcute, 'x', ' '},
           {" ", ""},
           {"x́ ", ""},
           "GTK 4 puts the accent on the letter; GTK+ 2 drops both",
           Difference::toolkits},
          {"multi_space",
           {kMultiKey, ' '},
           {"", ""},
           {"", " "},
           "GTK 4 keeps the compose sequence, showing the space; GTK+ 2 drops it",
           Difference::toolkits},
          {"multi_C_ctrl_s",
           {kMultiKey, 'C', with_control('s'), 'a'},
           {"<ctrl-s>", ""},
           {"C<ctrl-s>a", ""},
           kShortcutEndsSequence},
          {"dead_acute_ctrl_s",
           {kDeadAcute, with_control('s'), 'c'},
           {"<ctrl-s>ç", ""},
           {"´<ctrl-s>c", ""},
           kShortcutEndsSequence},
          {"ctrl_s_between_letters", {'a', with_control('s'), kDeadAcute, 'c'}, {"a<ctrl-s>ç", ""}},
          {"backspace_mid", {'a', kMultiKey, kBackSpace, 'b'}, {"ab", ""}},
          {"escape_mid", {'a', kMultiKey, '\'', kEscape, 'c'}, {"ac", ""}},
          {"focus_change_mid",
           {kMultiKey, '\'', kFocusChange, 'c'},
           {"ç", ""},
           {"'c", ""},
           kFocusCommits},
          {"focus_change_after_dead_acute",
           {kDeadAcute, kFocusChange, 'c'},
           {"ç", ""},
           {"´c", ""},
           kFocusCommits},
          {"multi_C_focus_change",
           {kMultiKey, 'C', kFocusChange},
           {"", ""},
           {"C", ""},
           kFocusCommits},
          {"reset_mid", {kMultiKey, '\'', kReset, 'c'}, {"c", ""}, {"'c", ""}, kFocusCommits},
          {"multi_C_reset", {kMultiKey, 'C', kReset}, {"", ""}, {"C", ""}, kFocusCommits},
          {"word", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e'}, {"Façade", ""}},
          {"dead_acute_C", {kDeadAcute, 'C'}, {"Ç", ""}},
          {"multi_c_apostrophe", {kMultiKey, 'c', '\''}, {"ç", ""}},
          {"multi_apostrophe_C", {kMultiKey, '\'', 'C'}, {"Ç", ""}},
          {"plain_letter", {'a'}, {"a", ""}},
          {"end_after_multi", {kMultiKey, '\'', kReset}, {"", ""}, {"'", ""}, kFocusCommits}}},
        {"slavkeys",
         {{"SHCH", {'S', 'H', 'C', 'H'}, {"Щ", ""}},
          {"SH_pending", {'S', 'H'}, {"", "Ш"}},
          {"slash_pending", {'/'}, {"", ""}, {"", "/"}, kPrefixShown},
          {"SHC_stops_matching", {'S', 'H', 'C', '1'}, {"ШЦ1", ""}},
          {"slash_interrupted", {'/', '1', 'a'}, {"а", ""}, {"/1а", ""}, kPrefixTypedAsIs},
          {"slash_x_space", {'/', 'x', ' '}, {" ", ""}, {"/х ", ""}, kPrefixTypedAsIs},
          {"slash_space", {'/', ' '}, {"", ""}, {"/ ", ""}, kPrefixTypedAsIs},
          {"slash_C_x", {'/', 'C', 'x'}, {"", ""}, {"/Cх", ""}, kPrefixTypedAsIs},
          {"Kh", {'K', 'h'}, {"Кх", ""}},
          {"les_ctrl_s",
           {'l', 'e', 's', with_control('s')},
           {"ле<ctrl-s>", "с"},
           {"лес<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"S_ctrl_v",
           {'S', with_control('v')},
           {"<ctrl-v>", "С"},
           {"С<ctrl-v>", ""},
           kShortcutEndsSequence},
          {"SHC_ctrl_s",
           {'S', 'H', 'C', with_control('s'), 'a'},
           {"<ctrl-s>ШЦа", ""},
           {"ШЦ<ctrl-s>а", ""},
           kShortcutEndsSequence},
          {"slash_ctrl_s",
           {'/', with_control('s')},
           {"<ctrl-s>", ""},
           {"/<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"dead_acute_ctrl_s",
           {kDeadAcute, with_control('s'), 'a'},
           {"<ctrl-s>á", ""},
           {"´<ctrl-s>а", ""},
           kShortcutEndsSequence},
          {"backspace_after_S", {'a', 'S', kBackSpace}, {"а", ""}},
          {"backspace_after_slash", {'a', '/', kBackSpace}, {"а", ""}},
          {"escape_after_SH", {'S', 'H', kEscape, 'a'}, {"Ша", ""}},
          {"focus_change_after_SH", {'S', 'H', kFocusChange, 'a'}, {"Ша", ""}},
          {"SH_focus_change", {'S', 'H', kFocusChange}, {"", "Ш"}, {"Ш", ""}, kFocusCommits},
          {"SHC_focus_change", {'S', 'H', 'C', kFocusChange}, {"", "Ш"}, {"ШЦ", ""}, kFocusCommits},
          {"focus_change_after_slash",
           {'/', kFocusChange, 'S'},
           {"", "Ѕ"},
           {"/", "С"},
           kFocusCommits},
          {"SH_reset", {'S', 'H', kReset}, {"", ""}, {"Ш", ""}, kFocusCommits},
          {"reset_after_SH", {'S', 'H', kReset, 'a'}, {"а", ""}, {"Ша", ""}, kFocusCommits},
          {"reset_after_slash", {'/', kReset, 'a'}, {"а", ""}, {"/а", ""}, kFocusCommits},
          {"word", {'P', 'r', 'i', 'v', 'e', 't', kReturn}, {"Привет", ""}},
          {"SHCh", {'S', 'H', 'C', 'h'}, {"Щ", ""}},
          {"SH_then_other", {'S', 'H', '1'}, {"Ш1", ""}},
          {"S_then_other", {'S', '1'}, {"С1", ""}},
          {"KH", {'K', 'H'}, {"Х", ""}},
          {"J_apostrophe", {'J', '\''}, {"Й", ""}},
          {"j_apostrophe", {'j', '\''}, {"й", ""}},
          {"E_apostrophe", {'E', '\''}, {"Э", ""}},
          {"b_apostrophe", {'b', '\'', '1'}, {"бь1", ""}},
          {"slash_T", {'/', 'T'}, {"Щ", ""}},
          {"slash_S", {'/', 'S', '1'}, {"Ѕ1", ""}},
          {"apostrophes", {'\'', '\''}, {"Ь", ""}},
          {"tildes", {'~', '~'}, {"Ъ", ""}},
          {"word_then_1", {'P', 'r', 'i', 'v', 'e', 't', '1'}, {"Привет1", ""}},
          {"four_keys", {'/', 'S', 'h', 't'}, {"Щ", ""}},
          {"S_waits", {'S'}, {"", "С"}},
          {"SHC_keeps_SH", {'S', 'H', 'C'}, {"", "Ш"}, {"", "ШЦ"}, kPreeditShowsEnding},
          {"slash_S_H_then_other", {'/', 'S', 'H', '1'}, {"ЅХ1", ""}},
          {"slash_then_Q_afresh", {'/', 'Q'}, {"", ""}, {"/Я", ""}, kPrefixTypedAsIs},
          {"slash_then_S_pends", {'/', '1', 'S'}, {"", "С"}, {"/1", "С"}, kPrefixTypedAsIs},
          {"shift_inside", {'S', kShiftL, 'H', kShiftL, 'C', 'H'}, {"Щ", ""}},
          {"S_backspace", {'S', kBackSpace}, {"", ""}},
          {"escape_after_slash", {'/', kEscape}, {"", ""}, {"/", ""}, kPrefixTypedAsIs},
          {"end_after_SHC", {'S', 'H', 'C', kReset}, {"", ""}, {"ШЦ", ""}, kFocusCommits},
          {"end_after_slash_S_H", {'/', 'S', 'H', kReset}, {"", ""}, {"ЅХ", ""}, kFocusCommits},
          {"end_after_slash_C", {'/', 'C', kReset}, {"", ""}, {"/C", ""}, kFocusCommits}}},
        {"tonekeys",
         {{"A_breve_acute", {'A', '(', '\''}, {"Ắ", ""}},
          {"A_breve_pending", {'A', '('}, {"", "Ă"}},
          {"dD_stops_matching", {'d', 'D', '1'}, {"dD1", ""}},
          {"backslash_interrupted", {'\\', 'x', 'a'}, {"", "a"}, {"\\x", "a"}, kPrefixTypedAsIs},
          {"backslash_x_space", {'\\', 'x', ' '}, {" ", ""}, {"\\x ", ""}, kPrefixTypedAsIs},
          {"backslash_space", {'\\', ' '}, {"", ""}, {"\\ ", ""}, kPrefixTypedAsIs},
          {"tone_before_shape", {'A', '\'', '('}, {"Á(", ""}},
          {"o_ctrl_a",
           {'o', with_control('a')},
           {"<ctrl-a>", "o"},
           {"o<ctrl-a>", ""},
           kShortcutEndsSequence},
          {"a_circumflex_ctrl_s",
           {'a', '^', with_control('s')},
           {"<ctrl-s>", "â"},
           {"â<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"backslash_ctrl_s",
           {'\\', with_control('s')},
           {"<ctrl-s>", ""},
           {"\\<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"backspace_after_shape", {'a', '^', kBackSpace}, {"", ""}},
          {"escape_after_letter", {'a', kEscape}, {"a", ""}},
          {"focus_change_after_shape",
           {'e', '^', kFocusChange, '.'},
           {"ệ", ""},
           {"ê.", ""},
           kFocusCommits},
          {"a_breve_focus_change", {'a', '(', kFocusChange}, {"", "ă"}, {"ă", ""}, kFocusCommits},
          {"backslash_focus_change",
           {'\\', kFocusChange, 'x'},
           {"", ""},
           {"\\x", ""},
           kFocusCommits},
          {"reset_after_e", {'e', kReset, 'e'}, {"", "e"}, {"e", "e"}, kFocusCommits},
          {"word", {'V', 'i', 'e', '^', '.', 't', ' '}, {"Việt ", ""}},
          {"O_horn_grave", {'O', '+', '`'}, {"Ờ", ""}},
          {"a_then_n", {'a', 'n'}, {"an", ""}},
          {"DD", {'D', 'D'}, {"Đ", ""}},
          {"Dd", {'D', 'd'}, {"Đ", ""}},
          {"dd", {'d', 'd'}, {"đ", ""}},
          {"escaped_backslash", {'\\', '\\'}, {"\\", ""}},
          {"escaped_d", {'\\', 'd'}, {"d", ""}},
          {"backslash_then_other", {'\\', 'x'}, {"", ""}, {"\\x", ""}, kPrefixTypedAsIs},
          {"word_then_1", {'V', 'i', 'e', '^', '.', 't'}, {"Việt", ""}},
          {"backslash_alone", {'\\'}, {"", ""}, {"", "\\"}, kPrefixShown}}},
        {"siamkeys",
         {{"ko_kai", {kExclamdown}, {"ก", ""}},
          {"every_key_alone", {kNobreakspace, kSsharp, kYdiaeresis}, {"฀฿๟", ""}},
          {"ascii_passes", {'a', '1'}, {"a1", ""}},
          {"key_x_space", {thai(0x0E2A), 'x', ' '}, {"สx ", ""}},
          {"ctrl_s_between_keys",
           {thai(0x0E2A), with_control('s'), thai(0x0E27)},
           {"ส<ctrl-s>ว", ""}},
          {"backspace_after_key", {thai(0x0E2A), thai(0x0E27), kBackSpace}, {"ส", ""}},
          {"escape_between_keys", {thai(0x0E2A), kEscape, thai(0x0E27)}, {"สว", ""}},
          {"focus_change_between_keys", {thai(0x0E2A), kFocusChange, thai(0x0E27)}, {"สว", ""}},
          {"reset_between_keys", {thai(0x0E2A), kReset, thai(0x0E27)}, {"สว", ""}},
          {"word",
           {thai(0x0E2A), thai(0x0E27), thai(0x0E31), thai(0x0E2A), thai(0x0E14), thai(0x0E35)},
           {"สวัสดี", ""}},
          {"ssharp", {kSsharp}, {"฿", ""}},
          {"nobreakspace", {kNobreakspace}, {"฀", ""}},
          {"ydiaeresis", {kYdiaeresis}, {"๟", ""}},
          {"ascii_left_alone", {'a'}, {"a", ""}},
          {"exclamdown_ssharp", {kExclamdown, kSsharp}, {"ก฿", ""}},
          {"ascii_return", {'a', kReturn}, {"a", ""}}}},
        {"syllkeys",
         {{"kaa", {'k', 'a', 'a'}, {"ᑳ", ""}},
          {"tka_pending", {'t', 'k', 'a'}, {"ᑦ", "ᑲ"}},
          {"aaa_stops_matching", {'a', 'a', 'a', '1'}, {"ᐋᐊ1", ""}},
          {"lstroke_i", {kLstroke, 'i', '1'}, {"ᖠ1", ""}},
          {"capital_interrupts", {'k', 'K', 'a'}, {"ᒃK", "ᐊ"}},
          {"k_x_space", {'k', 'x', ' '}, {"ᒃx ", ""}},
          {"ka_ctrl_v",
           {'k', 'a', with_control('v')},
           {"<ctrl-v>", "ᑲ"},
           {"ᑲ<ctrl-v>", ""},
           kShortcutEndsSequence},
          {"t_ctrl_s",
           {'t', with_control('s')},
           {"<ctrl-s>", "ᑦ"},
           {"ᑦ<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"backspace_after_k", {'a', 'k', kBackSpace}, {"ᐊ", ""}},
          {"escape_after_ka", {'k', 'a', kEscape, 'i'}, {"ᑲ", "ᐃ"}},
          {"focus_change_after_k", {'k', kFocusChange, 'a'}, {"", "ᑲ"}, {"ᒃ", "ᐊ"}, kFocusCommits},
          {"ka_focus_change", {'k', 'a', kFocusChange}, {"", "ᑲ"}, {"ᑲ", ""}, kFocusCommits},
          {"reset_after_ka", {'k', 'a', kReset, 'a'}, {"", "ᐊ"}, {"ᑲ", "ᐊ"}, kFocusCommits},
          {"word", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', kReturn}, {"ᐃᓄᒃᑎᑐᑦ", ""}},
          {"ka_then_other", {'k', 'a', '1'}, {"ᑲ1", ""}},
          {"ko_ku", {'k', 'o', 'k', 'u', '1'}, {"ᑯᑯ1", ""}},
          {"faa_vaa", {'f', 'a', 'a', 'v', 'a', 'a'}, {"ᕚᕚ", ""}},
          {"tka_then_other", {'t', 'k', 'a', '1'}, {"ᑦᑲ1", ""}},
          {"eng_alone", {kEng, '1'}, {"ᖕ1", ""}},
          {"capital_left_alone", {'K'}, {"K", ""}},
          {"word_then_1", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', '1'}, {"ᐃᓄᒃᑎᑐᑦ1", ""}}}},
        {"phonkeys",
         {{"ae", {'a', 'e'}, {"æ", ""}},
          {"a_pending", {'a'}, {"", "a"}},
          {"slash_interrupted", {'/', '1', 'e'}, {"", "e"}, {"/1", "e"}, kPrefixTypedAsIs},
          {"slash_x_space", {'/', 'x', ' '}, {" ", ""}, {"/x ", ""}, kPrefixTypedAsIs},
          {"slash_space", {'/', ' '}, {"", ""}, {"/ ", ""}, kPrefixTypedAsIs},
          {"d_apostrophe", {'d', '\''}, {"d", ""}},
          {"e_hyphen_e_bar", {'e', '-', 'e', '|'}, {"ɚɚ", ""}},
          {"t_ctrl_a",
           {'t', with_control('a')},
           {"<ctrl-a>", "t"},
           {"t<ctrl-a>", ""},
           kShortcutEndsSequence},
          {"slash_ctrl_s",
           {'/', with_control('s')},
           {"<ctrl-s>", ""},
           {"/<ctrl-s>", ""},
           kShortcutEndsSequence},
          {"backspace_after_s", {'a', 's', kBackSpace}, {"a", ""}},
          {"escape_after_slash", {'/', kEscape, 'e'}, {"", "e"}, {"/", "e"}, kPrefixTypedAsIs},
          {"focus_change_after_slash",
           {'/', kFocusChange, 'e'},
           {"ə", ""},
           {"/", "e"},
           kFocusCommits},
          {"s_focus_change", {'s', kFocusChange}, {"", "s"}, {"s", ""}, kFocusCommits},
          {"slash_focus_change_x", {'/', kFocusChange, 'x'}, {"", ""}, {"/x", ""}, kFocusCommits},
          {"reset_after_a", {'a', kReset, 'e'}, {"", "e"}, {"a", "e"}, kFocusCommits},
          {"reset_after_O", {'O', kReset, 'E'}, {"ɛ", ""}, {"Oɛ", ""}, kFocusCommits},
          {"word", {'\'', 't', 'h', 'I', 'n', 'g', 'k', 'I', 'n', 'g', kReturn}, {"ˈθɪŋkɪŋ", ""}},
          {"a_then_other", {'a', '1'}, {"a1", ""}},
          {"apostrophe_after_x", {'x', '\''}, {"xˈ", ""}},
          {"slashes", {'/', '/'}, {"/", ""}},
          {"slash_then_other", {'/', '1'}, {"", ""}, {"/1", ""}, kPrefixTypedAsIs},
          {"bar_o", {'|', 'o'}, {"ɒ", ""}},
          {"tilde", {'~'}, {"̃", ""}},
          {"OE", {'O', 'E'}, {"ɶ", ""}},
          {"oe", {'o', 'e'}, {"œ", ""}},
          {"O_then_x", {'O', 'x'}, {"Ox", ""}},
          {"left_after_a", {'a', kLeft}, {"a", ""}}}},
    };
}();

// A linear scan by stem; unlike plugin_named, it returns null for an unknown name instead of
// throwing, and the pointer it returns points into kMethodCases, which has static storage.
inline const MethodCases* cases_for(const std::string& plugin) {
    for (const MethodCases& m : kMethodCases) {
        if (plugin == m.plugin) return &m;
    }
    return nullptr;
}

}  // namespace extrakit::testing
