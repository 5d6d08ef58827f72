// SPDX-License-Identifier: LGPL-2.1-or-later
// The IPA input method: phonetic symbols from ASCII keys, alone or in pairs.
#include "im_frame.h"
#include "ipa_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_ipa)

namespace extrakit::im {

static_assert(compose_table_is_valid(ipa_compose_seqs, 60));

const GtkIMContextInfo ipa_info = {
    "ipa", "IPA", "gtk20", "/usr/share/locale", "",
};

const Method method = describe(&ipa_info, "GtkIMContextIpa", ipa_compose_seqs, &type_ipa);

}  // namespace extrakit::im
