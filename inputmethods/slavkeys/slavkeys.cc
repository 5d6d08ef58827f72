// SPDX-License-Identifier: LGPL-2.1-or-later
// The Cyrillic transliteration input method: Cyrillic letters from the Latin
// keys of an ordinary keyboard.
#include "cyrillic_compose_seqs.h"
#include "im_frame.h"

EXTRAKIT_IM_TYPE_ID(type_cyrillic_translit)

namespace extrakit::im {

constinit const GtkIMContextInfo cyrillic_translit_info = gtk2_info(kCyrillicTranslitNames);

constinit const Method method = describe(&cyrillic_translit_info, kCyrillicTranslitNames,
                                         cyrillic_compose_seqs, &type_cyrillic_translit);

}  // namespace extrakit::im
