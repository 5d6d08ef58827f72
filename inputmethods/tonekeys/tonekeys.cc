// SPDX-License-Identifier: LGPL-2.1-or-later
// The VIQR input method: Vietnamese letters from a base letter followed by
// ASCII shape and tone marks.
#include "im_frame.h"
#include "viqr_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_viqr_translit)

namespace extrakit::im {

constinit const GtkIMContextInfo viqr_info = gtk2_info(kViqrNames);

constinit const Method method =
    describe(&viqr_info, kViqrNames, viqr_compose_seqs, &type_viqr_translit);

}  // namespace extrakit::im
