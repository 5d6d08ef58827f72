// SPDX-License-Identifier: LGPL-2.1-or-later
// One word per input method and the keys a user types for it, with Return
// ending the word so that nothing stays pending. Typed into a real entry in
// GTK+ 2 and in GTK 4 alike.
#pragma once

#include <glib.h>

#include <vector>

#include "keysyms.h"
#include "siamkeys/thai_broken_compose_seqs.h"

namespace extrakit::testing {

using namespace im;  // the keysym constants

struct Word {
    const char* plugin;
    std::vector<guint> keys;
    const char* want;
};

// Latin-1 key values as a Thai keyboard sends them: 0x00A0 + k for U+0E00 + k.
inline guint thai_key(gunichar c) { return c - kThaiBlock + kNobreakspace; }

inline const std::vector<Word> kMethodWords = {
    {"hookkeys", {'F', 'a', kDeadAcute, 'c', 'a', 'd', 'e', kReturn}, "Façade"},
    {"slavkeys", {'P', 'r', 'i', 'v', 'e', 't', kReturn}, "Привет"},
    // VIQR: the shape mark before the tone mark.
    {"tonekeys",
     {'T', 'i', 'e', '^', '\'', 'n', 'g', ' ', 'V', 'i', 'e', '^', '.', 't', kReturn},
     "Tiếng Việt"},
    // สวัสดี
    {"siamkeys",
     {thai_key(0x0E2A), thai_key(0x0E27), thai_key(0x0E31), thai_key(0x0E2A), thai_key(0x0E14),
      thai_key(0x0E35), kReturn},
     "สวัสดี"},
    {"syllkeys", {'i', 'n', 'u', 'k', 't', 'i', 't', 'u', 't', kReturn}, "ᐃᓄᒃᑎᑐᑦ"},
    // "thinking" with its primary stress mark
    {"phonkeys", {'\'', 't', 'h', 'I', 'n', 'g', 'k', 'I', 'n', 'g', kReturn}, "ˈθɪŋkɪŋ"},
    // the secondary stress mark comes from the grave key: "ˌʌndəˈstænd"
    {"phonkeys",
     {kGrave, '/', 'v', 'n', 'd', '/', 'e', '\'', 's', 't', 'a', 'e', 'n', 'd', kReturn},
     "ˌʌndəˈstænd"},
};

}  // namespace extrakit::testing
