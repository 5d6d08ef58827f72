// SPDX-License-Identifier: LGPL-2.1-or-later
// Inuktitut syllabics from Latin letters: a consonant key and a vowel give
// the syllable, a doubled vowel its long form, and a consonant alone its final
// form. o and u are one vowel; c and g, f and v, h and s, j and y are one
// series each. ł and ŋ come as the legacy keysyms lstroke and eng, whose
// values sort their rows last.
#pragma once

#include "compose_table.h"
#include "keysyms.h"

namespace extrakit::im {

inline constexpr std::size_t kInuktitutRows = 170;

// One table row per line, aligned by hand.
// clang-format off
inline constexpr auto inuktitut_compose_seqs = std::to_array<guint16>({
    'a',      0,        0,        0,         0, 0x140A,  // a      → ᐊ
    'a',      'a',      0,        0,         0, 0x140B,  // a a    → ᐋ
    'c',      0,        0,        0,         0, 0x14A1,  // c      → ᒡ
    'c',      'a',      0,        0,         0, 0x1490,  // c a    → ᒐ
    'c',      'a',      'a',      0,         0, 0x1491,  // c a a  → ᒑ
    'c',      'i',      0,        0,         0, 0x148B,  // c i    → ᒋ
    'c',      'i',      'i',      0,         0, 0x148C,  // c i i  → ᒌ
    'c',      'o',      0,        0,         0, 0x148D,  // c o    → ᒍ
    'c',      'o',      'o',      0,         0, 0x148E,  // c o o  → ᒎ
    'c',      'u',      0,        0,         0, 0x148D,  // c u    → ᒍ
    'c',      'u',      'u',      0,         0, 0x148E,  // c u u  → ᒎ
    'f',      0,        0,        0,         0, 0x155D,  // f      → ᕝ
    'f',      'a',      0,        0,         0, 0x1559,  // f a    → ᕙ
    'f',      'a',      'a',      0,         0, 0x155A,  // f a a  → ᕚ
    'f',      'i',      0,        0,         0, 0x1555,  // f i    → ᕕ
    'f',      'i',      'i',      0,         0, 0x1556,  // f i i  → ᕖ
    'f',      'o',      0,        0,         0, 0x1557,  // f o    → ᕗ
    'f',      'o',      'o',      0,         0, 0x1558,  // f o o  → ᕘ
    'f',      'u',      0,        0,         0, 0x1557,  // f u    → ᕗ
    'f',      'u',      'u',      0,         0, 0x1558,  // f u u  → ᕘ
    'g',      0,        0,        0,         0, 0x14A1,  // g      → ᒡ
    'g',      'a',      0,        0,         0, 0x1490,  // g a    → ᒐ
    'g',      'a',      'a',      0,         0, 0x1491,  // g a a  → ᒑ
    'g',      'i',      0,        0,         0, 0x148B,  // g i    → ᒋ
    'g',      'i',      'i',      0,         0, 0x148C,  // g i i  → ᒌ
    'g',      'o',      0,        0,         0, 0x148D,  // g o    → ᒍ
    'g',      'o',      'o',      0,         0, 0x148E,  // g o o  → ᒎ
    'g',      'u',      0,        0,         0, 0x148D,  // g u    → ᒍ
    'g',      'u',      'u',      0,         0, 0x148E,  // g u u  → ᒎ
    'h',      0,        0,        0,         0, 0x1505,  // h      → ᔅ
    'h',      'a',      0,        0,         0, 0x14F4,  // h a    → ᓴ
    'h',      'a',      'a',      0,         0, 0x14F5,  // h a a  → ᓵ
    'h',      'i',      0,        0,         0, 0x14EF,  // h i    → ᓯ
    'h',      'i',      'i',      0,         0, 0x14F0,  // h i i  → ᓰ
    'h',      'o',      0,        0,         0, 0x14F1,  // h o    → ᓱ
    'h',      'o',      'o',      0,         0, 0x14F2,  // h o o  → ᓲ
    'h',      'u',      0,        0,         0, 0x14F1,  // h u    → ᓱ
    'h',      'u',      'u',      0,         0, 0x14F2,  // h u u  → ᓲ
    'i',      0,        0,        0,         0, 0x1403,  // i      → ᐃ
    'i',      'i',      0,        0,         0, 0x1404,  // i i    → ᐄ
    'j',      0,        0,        0,         0, 0x153E,  // j      → ᔾ
    'j',      'a',      0,        0,         0, 0x152D,  // j a    → ᔭ
    'j',      'a',      'a',      0,         0, 0x152E,  // j a a  → ᔮ
    'j',      'i',      0,        0,         0, 0x1528,  // j i    → ᔨ
    'j',      'i',      'i',      0,         0, 0x1529,  // j i i  → ᔩ
    'j',      'o',      0,        0,         0, 0x152A,  // j o    → ᔪ
    'j',      'o',      'o',      0,         0, 0x152B,  // j o o  → ᔫ
    'j',      'u',      0,        0,         0, 0x152A,  // j u    → ᔪ
    'j',      'u',      'u',      0,         0, 0x152B,  // j u u  → ᔫ
    'k',      0,        0,        0,         0, 0x1483,  // k      → ᒃ
    'k',      'a',      0,        0,         0, 0x1472,  // k a    → ᑲ
    'k',      'a',      'a',      0,         0, 0x1473,  // k a a  → ᑳ
    'k',      'i',      0,        0,         0, 0x146D,  // k i    → ᑭ
    'k',      'i',      'i',      0,         0, 0x146E,  // k i i  → ᑮ
    'k',      'o',      0,        0,         0, 0x146F,  // k o    → ᑯ
    'k',      'o',      'o',      0,         0, 0x1470,  // k o o  → ᑰ
    'k',      'u',      0,        0,         0, 0x146F,  // k u    → ᑯ
    'k',      'u',      'u',      0,         0, 0x1470,  // k u u  → ᑰ
    'l',      0,        0,        0,         0, 0x14EA,  // l      → ᓪ
    'l',      'a',      0,        0,         0, 0x14DA,  // l a    → ᓚ
    'l',      'a',      'a',      0,         0, 0x14DB,  // l a a  → ᓛ
    'l',      'i',      0,        0,         0, 0x14D5,  // l i    → ᓕ
    'l',      'i',      'i',      0,         0, 0x14D6,  // l i i  → ᓖ
    'l',      'o',      0,        0,         0, 0x14D7,  // l o    → ᓗ
    'l',      'o',      'o',      0,         0, 0x14D8,  // l o o  → ᓘ
    'l',      'u',      0,        0,         0, 0x14D7,  // l u    → ᓗ
    'l',      'u',      'u',      0,         0, 0x14D8,  // l u u  → ᓘ
    'm',      0,        0,        0,         0, 0x14BB,  // m      → ᒻ
    'm',      'a',      0,        0,         0, 0x14AA,  // m a    → ᒪ
    'm',      'a',      'a',      0,         0, 0x14AB,  // m a a  → ᒫ
    'm',      'i',      0,        0,         0, 0x14A5,  // m i    → ᒥ
    'm',      'i',      'i',      0,         0, 0x14A6,  // m i i  → ᒦ
    'm',      'o',      0,        0,         0, 0x14A7,  // m o    → ᒧ
    'm',      'o',      'o',      0,         0, 0x14A8,  // m o o  → ᒨ
    'm',      'u',      0,        0,         0, 0x14A7,  // m u    → ᒧ
    'm',      'u',      'u',      0,         0, 0x14A8,  // m u u  → ᒨ
    'n',      0,        0,        0,         0, 0x14D0,  // n      → ᓐ
    'n',      'a',      0,        0,         0, 0x14C7,  // n a    → ᓇ
    'n',      'a',      'a',      0,         0, 0x14C8,  // n a a  → ᓈ
    'n',      'i',      0,        0,         0, 0x14C2,  // n i    → ᓂ
    'n',      'i',      'i',      0,         0, 0x14C3,  // n i i  → ᓃ
    'n',      'o',      0,        0,         0, 0x14C4,  // n o    → ᓄ
    'n',      'o',      'o',      0,         0, 0x14C5,  // n o o  → ᓅ
    'n',      'u',      0,        0,         0, 0x14C4,  // n u    → ᓄ
    'n',      'u',      'u',      0,         0, 0x14C5,  // n u u  → ᓅ
    'o',      0,        0,        0,         0, 0x1405,  // o      → ᐅ
    'o',      'o',      0,        0,         0, 0x1406,  // o o    → ᐆ
    'p',      0,        0,        0,         0, 0x1449,  // p      → ᑉ
    'p',      'a',      0,        0,         0, 0x1438,  // p a    → ᐸ
    'p',      'a',      'a',      0,         0, 0x1439,  // p a a  → ᐹ
    'p',      'i',      0,        0,         0, 0x1431,  // p i    → ᐱ
    'p',      'i',      'i',      0,         0, 0x1432,  // p i i  → ᐲ
    'p',      'o',      0,        0,         0, 0x1433,  // p o    → ᐳ
    'p',      'o',      'o',      0,         0, 0x1434,  // p o o  → ᐴ
    'p',      'u',      0,        0,         0, 0x1433,  // p u    → ᐳ
    'p',      'u',      'u',      0,         0, 0x1434,  // p u u  → ᐴ
    'q',      0,        0,        0,         0, 0x1585,  // q      → ᖅ
    'q',      'a',      0,        0,         0, 0x1583,  // q a    → ᖃ
    'q',      'a',      'a',      0,         0, 0x1584,  // q a a  → ᖄ
    'q',      'i',      0,        0,         0, 0x157F,  // q i    → ᕿ
    'q',      'i',      'i',      0,         0, 0x1580,  // q i i  → ᖀ
    'q',      'o',      0,        0,         0, 0x1581,  // q o    → ᖁ
    'q',      'o',      'o',      0,         0, 0x1582,  // q o o  → ᖂ
    'q',      'u',      0,        0,         0, 0x1581,  // q u    → ᖁ
    'q',      'u',      'u',      0,         0, 0x1582,  // q u u  → ᖂ
    'r',      0,        0,        0,         0, 0x1550,  // r      → ᕐ
    'r',      'a',      0,        0,         0, 0x154B,  // r a    → ᕋ
    'r',      'a',      'a',      0,         0, 0x154C,  // r a a  → ᕌ
    'r',      'i',      0,        0,         0, 0x1546,  // r i    → ᕆ
    'r',      'i',      'i',      0,         0, 0x1547,  // r i i  → ᕇ
    'r',      'o',      0,        0,         0, 0x1548,  // r o    → ᕈ
    'r',      'o',      'o',      0,         0, 0x1549,  // r o o  → ᕉ
    'r',      'u',      0,        0,         0, 0x1548,  // r u    → ᕈ
    'r',      'u',      'u',      0,         0, 0x1549,  // r u u  → ᕉ
    's',      0,        0,        0,         0, 0x1505,  // s      → ᔅ
    's',      'a',      0,        0,         0, 0x14F4,  // s a    → ᓴ
    's',      'a',      'a',      0,         0, 0x14F5,  // s a a  → ᓵ
    's',      'i',      0,        0,         0, 0x14EF,  // s i    → ᓯ
    's',      'i',      'i',      0,         0, 0x14F0,  // s i i  → ᓰ
    's',      'o',      0,        0,         0, 0x14F1,  // s o    → ᓱ
    's',      'o',      'o',      0,         0, 0x14F2,  // s o o  → ᓲ
    's',      'u',      0,        0,         0, 0x14F1,  // s u    → ᓱ
    's',      'u',      'u',      0,         0, 0x14F2,  // s u u  → ᓲ
    't',      0,        0,        0,         0, 0x1466,  // t      → ᑦ
    't',      'a',      0,        0,         0, 0x1455,  // t a    → ᑕ
    't',      'a',      'a',      0,         0, 0x1456,  // t a a  → ᑖ
    't',      'i',      0,        0,         0, 0x144E,  // t i    → ᑎ
    't',      'i',      'i',      0,         0, 0x144F,  // t i i  → ᑏ
    't',      'o',      0,        0,         0, 0x1450,  // t o    → ᑐ
    't',      'o',      'o',      0,         0, 0x1451,  // t o o  → ᑑ
    't',      'u',      0,        0,         0, 0x1450,  // t u    → ᑐ
    't',      'u',      'u',      0,         0, 0x1451,  // t u u  → ᑑ
    'u',      0,        0,        0,         0, 0x1405,  // u      → ᐅ
    'u',      'u',      0,        0,         0, 0x1406,  // u u    → ᐆ
    'v',      0,        0,        0,         0, 0x155D,  // v      → ᕝ
    'v',      'a',      0,        0,         0, 0x1559,  // v a    → ᕙ
    'v',      'a',      'a',      0,         0, 0x155A,  // v a a  → ᕚ
    'v',      'i',      0,        0,         0, 0x1555,  // v i    → ᕕ
    'v',      'i',      'i',      0,         0, 0x1556,  // v i i  → ᕖ
    'v',      'o',      0,        0,         0, 0x1557,  // v o    → ᕗ
    'v',      'o',      'o',      0,         0, 0x1558,  // v o o  → ᕘ
    'v',      'u',      0,        0,         0, 0x1557,  // v u    → ᕗ
    'v',      'u',      'u',      0,         0, 0x1558,  // v u u  → ᕘ
    'y',      0,        0,        0,         0, 0x153E,  // y      → ᔾ
    'y',      'a',      0,        0,         0, 0x152D,  // y a    → ᔭ
    'y',      'a',      'a',      0,         0, 0x152E,  // y a a  → ᔮ
    'y',      'i',      0,        0,         0, 0x1528,  // y i    → ᔨ
    'y',      'i',      'i',      0,         0, 0x1529,  // y i i  → ᔩ
    'y',      'o',      0,        0,         0, 0x152A,  // y o    → ᔪ
    'y',      'o',      'o',      0,         0, 0x152B,  // y o o  → ᔫ
    'y',      'u',      0,        0,         0, 0x152A,  // y u    → ᔪ
    'y',      'u',      'u',      0,         0, 0x152B,  // y u u  → ᔫ
    kLstroke, 0,        0,        0,         0, 0x15A6,  // ł      → ᖦ
    kLstroke, 'a',      0,        0,         0, 0x15A4,  // ł a    → ᖤ
    kLstroke, 'a',      'a',      0,         0, 0x15A5,  // ł a a  → ᖥ
    kLstroke, 'i',      0,        0,         0, 0x15A0,  // ł i    → ᖠ
    kLstroke, 'i',      'i',      0,         0, 0x15A1,  // ł i i  → ᖡ
    kLstroke, 'o',      0,        0,         0, 0x15A2,  // ł o    → ᖢ
    kLstroke, 'o',      'o',      0,         0, 0x15A3,  // ł o o  → ᖣ
    kLstroke, 'u',      0,        0,         0, 0x15A2,  // ł u    → ᖢ
    kLstroke, 'u',      'u',      0,         0, 0x15A3,  // ł u u  → ᖣ
    kEng,     0,        0,        0,         0, 0x1595,  // ŋ      → ᖕ
    kEng,     'a',      0,        0,         0, 0x1593,  // ŋ a    → ᖓ
    kEng,     'a',      'a',      0,         0, 0x1594,  // ŋ a a  → ᖔ
    kEng,     'i',      0,        0,         0, 0x158F,  // ŋ i    → ᖏ
    kEng,     'i',      'i',      0,         0, 0x1590,  // ŋ i i  → ᖐ
    kEng,     'o',      0,        0,         0, 0x1591,  // ŋ o    → ᖑ
    kEng,     'o',      'o',      0,         0, 0x1592,  // ŋ o o  → ᖒ
    kEng,     'u',      0,        0,         0, 0x1591,  // ŋ u    → ᖑ
    kEng,     'u',      'u',      0,         0, 0x1592,  // ŋ u u  → ᖒ
});
// clang-format on
static_assert(compose_table_is_valid(inuktitut_compose_seqs, kInuktitutRows));

}  // namespace extrakit::im
