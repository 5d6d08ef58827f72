// SPDX-License-Identifier: LGPL-2.1-or-later
// The Thai (Broken) input method: Thai characters from keyboards that send
// Latin-1 key values in place of their Thai keys.
#include "im_frame.h"
#include "thai_broken_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_thai_broken)

namespace extrakit::im {

constinit const GtkIMContextInfo thai_broken_info = gtk2_info(kThaiBrokenNames);

constinit const Method method =
    describe(&thai_broken_info, kThaiBrokenNames, thai_broken_compose_seqs, &type_thai_broken);

}  // namespace extrakit::im
