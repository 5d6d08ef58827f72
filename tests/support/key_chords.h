// SPDX-License-Identifier: LGPL-2.1-or-later
// Keys typed with Control held, as a key list writes them: xdotool presses
// such a key as ctrl+<key>. Keysyms use 29 bits, so the flag stands above
// every one. No X or toolkit header needed, so tables of cases can use it.
#pragma once

#include <glib.h>

#include <vector>

namespace extrakit::testing {

inline constexpr guint kControlHeld = 1u << 29;
constexpr guint with_control(guint keyval) { return keyval | kControlHeld; }
constexpr guint bare_keysym(guint key) { return key & ~kControlHeld; }

inline std::vector<unsigned> bare_keysyms(const std::vector<guint>& keys) {
    std::vector<unsigned> bare;
    for (guint key : keys) bare.push_back(bare_keysym(key));
    return bare;
}

}  // namespace extrakit::testing
