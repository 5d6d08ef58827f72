// SPDX-License-Identifier: LGPL-2.1-or-later
// IPA symbols from ASCII keys, alone or in pairs: / before a letter mostly
// turns or inverts it, a hyphen after i, o or u bars it, and letter pairs give
// ligatures and fricatives (a e → æ, s h → ʃ). Keys that begin pairs also
// yield themselves, so an unpaired a types a; / and | alone yield nothing.
#pragma once

#include "compose_table.h"
#include "keysyms.h"

namespace extrakit::im {

inline constexpr std::size_t kIpaRows = 60;

// One table row per line, aligned by hand.
// clang-format off
inline constexpr auto ipa_compose_seqs = std::to_array<guint16>({
    '&',  0,    0,    0,     0, 0x0263,  // &    → ɣ
    '\'', 0,    0,    0,     0, 0x02C8,  // '    → ˈ
    '/',  '\'', 0,    0,     0, 0x02CA,  // / '  → ˊ
    '/',  '/',  0,    0,     0, 0x002F,  // / /  → /
    '/',  '3',  0,    0,     0, 0x025B,  // / 3  → ɛ
    '/',  'A',  0,    0,     0, 0x0252,  // / A  → ɒ
    '/',  'R',  0,    0,     0, 0x0281,  // / R  → ʁ
    '/',  'a',  0,    0,     0, 0x0250,  // / a  → ɐ
    '/',  'c',  0,    0,     0, 0x0254,  // / c  → ɔ
    '/',  'e',  0,    0,     0, 0x0259,  // / e  → ə
    '/',  'h',  0,    0,     0, 0x0265,  // / h  → ɥ
    '/',  'm',  0,    0,     0, 0x026F,  // / m  → ɯ
    '/',  'r',  0,    0,     0, 0x0279,  // / r  → ɹ
    '/',  'v',  0,    0,     0, 0x028C,  // / v  → ʌ
    '/',  'w',  0,    0,     0, 0x028D,  // / w  → ʍ
    '/',  'y',  0,    0,     0, 0x028E,  // / y  → ʎ
    '3',  0,    0,    0,     0, 0x0292,  // 3    → ʒ
    ':',  0,    0,    0,     0, 0x02D0,  // :    → ː
    'A',  0,    0,    0,     0, 0x0251,  // A    → ɑ
    'E',  0,    0,    0,     0, 0x025B,  // E    → ɛ
    'I',  0,    0,    0,     0, 0x026A,  // I    → ɪ
    'L',  0,    0,    0,     0, 0x029F,  // L    → ʟ
    'M',  0,    0,    0,     0, 0x028D,  // M    → ʍ
    'O',  0,    0,    0,     0, 0x004F,  // O    → O
    'O',  'E',  0,    0,     0, 0x0276,  // O E  → ɶ
    'R',  0,    0,    0,     0, 0x0280,  // R    → ʀ
    'U',  0,    0,    0,     0, 0x028A,  // U    → ʊ
    'Y',  0,    0,    0,     0, 0x028F,  // Y    → ʏ
    '`',  0,    0,    0,     0, 0x02CC,  // `    → ˌ
    'a',  0,    0,    0,     0, 0x0061,  // a    → a
    'a',  'e',  0,    0,     0, 0x00E6,  // a e  → æ
    'c',  0,    0,    0,     0, 0x0063,  // c    → c
    'c',  ',',  0,    0,     0, 0x00E7,  // c ,  → ç
    'd',  0,    0,    0,     0, 0x0064,  // d    → d
    'd',  '\'', 0,    0,     0, 0x0064,  // d '  → d
    'd',  'h',  0,    0,     0, 0x00F0,  // d h  → ð
    'e',  0,    0,    0,     0, 0x0065,  // e    → e
    'e',  '-',  0,    0,     0, 0x025A,  // e -  → ɚ
    'e',  '|',  0,    0,     0, 0x025A,  // e |  → ɚ
    'g',  0,    0,    0,     0, 0x0067,  // g    → g
    'g',  'n',  0,    0,     0, 0x0272,  // g n  → ɲ
    'i',  0,    0,    0,     0, 0x0069,  // i    → i
    'i',  '-',  0,    0,     0, 0x0268,  // i -  → ɨ
    'n',  0,    0,    0,     0, 0x006E,  // n    → n
    'n',  'g',  0,    0,     0, 0x014B,  // n g  → ŋ
    'o',  0,    0,    0,     0, 0x006F,  // o    → o
    'o',  '-',  0,    0,     0, 0x0275,  // o -  → ɵ
    'o',  '/',  0,    0,     0, 0x00F8,  // o /  → ø
    'o',  'e',  0,    0,     0, 0x0153,  // o e  → œ
    'o',  '|',  0,    0,     0, 0x0251,  // o |  → ɑ
    's',  0,    0,    0,     0, 0x0073,  // s    → s
    's',  'h',  0,    0,     0, 0x0283,  // s h  → ʃ
    't',  0,    0,    0,     0, 0x0074,  // t    → t
    't',  'h',  0,    0,     0, 0x03B8,  // t h  → θ
    'u',  0,    0,    0,     0, 0x0075,  // u    → u
    'u',  '-',  0,    0,     0, 0x0289,  // u -  → ʉ
    'z',  0,    0,    0,     0, 0x007A,  // z    → z
    'z',  'h',  0,    0,     0, 0x0292,  // z h  → ʒ
    '|',  'o',  0,    0,     0, 0x0252,  // | o  → ɒ
    '~',  0,    0,    0,     0, 0x0303,  // ~    → combining tilde
});
// clang-format on
static_assert(compose_table_is_valid(ipa_compose_seqs, kIpaRows));

}  // namespace extrakit::im
