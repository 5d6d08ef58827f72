// SPDX-License-Identifier: LGPL-2.1-or-later
// The cedilla input method for GTK 4, from the table of the GTK+ 2
// plug-in hookkeys, under the same id, name and type name.
#include "gtk4_frame.h"
#include "hookkeys/cedilla_compose_seqs.h"

namespace extrakit::im {

const Gtk4Method gtk4_method = {&kCedillaNames, cedilla_compose_seqs};

}  // namespace extrakit::im
