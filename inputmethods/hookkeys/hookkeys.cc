// SPDX-License-Identifier: LGPL-2.1-or-later
// The cedilla input method: Ç and ç for keyboards without them.
#include "cedilla_compose_seqs.h"
#include "im_frame.h"

EXTRAKIT_IM_TYPE_ID(type_cedilla)

namespace extrakit::im {

constinit const GtkIMContextInfo cedilla_info = gtk2_info(kCedillaNames);

constinit const Method method =
    describe(&cedilla_info, kCedillaNames, cedilla_compose_seqs, &type_cedilla);

}  // namespace extrakit::im
