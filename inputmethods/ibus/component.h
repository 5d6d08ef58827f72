// SPDX-License-Identifier: LGPL-2.1-or-later
// The component that tells ibus-daemon about the engine program and its six
// engines. The daemon reads it as XML from its component folder; the program
// writes that XML itself (`--xml`) at build time, so the engines are
// described once, here, from the method records.
#pragma once

#include <ibus.h>

namespace extrakit::im {

// The bus name the program owns while ibus-daemon runs it.
inline constexpr const char* kComponentName = "org.freedesktop.IBus.Extrakit";

// A new component whose engines ibus-daemon starts as `exec --ibus`.
IBusComponent* extrakit_component(const char* exec);

}  // namespace extrakit::im
