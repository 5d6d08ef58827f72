// SPDX-License-Identifier: LGPL-2.1-or-later
// The Thai (Broken) input method for GTK 4, from the table of the GTK+ 2
// plug-in siamkeys, under the same id, name and type name.
#include "gtk4_frame.h"
#include "siamkeys/thai_broken_compose_seqs.h"

namespace extrakit::im {

const Gtk4Method gtk4_method = {&kThaiBrokenNames, thai_broken_compose_seqs};

}  // namespace extrakit::im
