// SPDX-License-Identifier: LGPL-2.1-or-later
// The IPA input method for GTK 4, from the table of the GTK+ 2
// plug-in phonkeys, under the same id, name and type name.
#include "gtk4_frame.h"
#include "phonkeys/ipa_compose_seqs.h"

namespace extrakit::im {

const Gtk4Method gtk4_method = {&kIpaNames, ipa_compose_seqs};

}  // namespace extrakit::im
