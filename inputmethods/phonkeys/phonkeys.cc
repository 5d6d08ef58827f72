// SPDX-License-Identifier: LGPL-2.1-or-later
// The IPA input method: phonetic symbols from ASCII keys, alone or in pairs.
#include "im_frame.h"
#include "ipa_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_ipa)

namespace extrakit::im {

constinit const GtkIMContextInfo ipa_info = gtk2_info(kIpaNames);

constinit const Method method = describe(&ipa_info, kIpaNames, ipa_compose_seqs, &type_ipa);

}  // namespace extrakit::im
