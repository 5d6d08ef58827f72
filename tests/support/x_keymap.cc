// SPDX-License-Identifier: LGPL-2.1-or-later
// See x_keymap.h.
#include "x_keymap.h"

namespace extrakit::testing {

bool map_missing_keysyms(Display* display, const std::vector<unsigned>& keyvals) {
    int min_code = 0, max_code = 0, per_code = 0;
    XDisplayKeycodes(display, &min_code, &max_code);
    // One flat array holds per_code keysyms for each keycode from min_code to max_code; keycode c
    // at a given level sits at (c - min_code) * per_code + level.
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(min_code),
                                      max_code - min_code + 1, &per_code);
    auto carried = [&](KeySym sym) {
        for (int i = 0; i < (max_code - min_code + 1) * per_code; ++i) {
            if (map[i] == sym) return true;
        }
        return false;
    };
    // code carries over between keyvals: a keycode just filled is no longer spare, so the next
    // search moves below it.
    int code = max_code;
    bool mapped = true;
    for (unsigned keyval : keyvals) {
        // The local map already holds the keycodes filled earlier in this loop, so a repeated
        // keyval is mapped only once.
        if (carried(keyval)) continue;
        auto is_spare = [&](int c) {
            for (int level = 0; level < per_code; ++level) {
                if (map[(c - min_code) * per_code + level] != NoSymbol) return false;
            }
            return true;
        };
        while (code >= min_code && !is_spare(code)) --code;
        // Keyvals after the one that found no spare keycode stay unmapped.
        if (code < min_code) {
            mapped = false;
            break;
        }
        for (int level = 0; level < per_code; ++level)
            map[(code - min_code) * per_code + level] = keyval;
        // Only the changed keycode's row is sent to the server.
        XChangeKeyboardMapping(display, code, per_code, map + (code - min_code) * per_code, 1);
    }
    XFree(map);
    // The server has applied every change once XSync returns.
    XSync(display, False);
    return mapped;
}

}  // namespace extrakit::testing
