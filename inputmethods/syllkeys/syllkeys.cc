// SPDX-License-Identifier: LGPL-2.1-or-later
// The Inuktitut input method: syllabics from Latin-letter transliteration.
#include "im_frame.h"
#include "inuktitut_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_inuktitut_translit)

namespace extrakit::im {

constinit const GtkIMContextInfo inuktitut_info = gtk2_info(kInuktitutNames);

constinit const Method method =
    describe(&inuktitut_info, kInuktitutNames, inuktitut_compose_seqs, &type_inuktitut_translit);

}  // namespace extrakit::im
