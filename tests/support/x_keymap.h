// SPDX-License-Identifier: LGPL-2.1-or-later
// Keysyms put on the X keyboard before they are typed, with Xlib alone: used
// by the tests' typing helpers and by the picture programs.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace extrakit::testing {

// Puts every keysym of `keyvals` that no key carries on a keycode that carries
// nothing, on all levels, as a user's own layout would provide it. xdotool
// would remap such keysyms on the fly, one keystroke at a time, which races
// with the toolkit reading the keyboard map and types a capital's lower case;
// mapping them once beforehand keeps the translation of each key event stable.
// False when no spare keycode was left.
bool map_missing_keysyms(Display* display, const std::vector<unsigned>& keyvals);

}  // namespace extrakit::testing
