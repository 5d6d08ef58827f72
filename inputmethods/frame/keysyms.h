// SPDX-License-Identifier: LGPL-2.1-or-later
// X11 keysym values that the tables and their tests name, all below 0x10000
// so that they fit a table's 16-bit key words. Printable ASCII keys are
// written as their characters instead.
#pragma once

#include <glib.h>

namespace extrakit::im {

inline constexpr guint16 kGrave = 0x0060;
inline constexpr guint16 kNobreakspace = 0x00A0;  // the first Latin-1 keysym above ASCII
inline constexpr guint16 kExclamdown = 0x00A1;
inline constexpr guint16 kSsharp = 0x00DF;
inline constexpr guint16 kYdiaeresis = 0x00FF;  // the last Latin-1 keysym
inline constexpr guint16 kLstroke = 0x01B3;
inline constexpr guint16 kEng = 0x03BF;
inline constexpr guint16 kDeadAcute = 0xFE51;
inline constexpr guint16 kBackSpace = 0xFF08;
inline constexpr guint16 kReturn = 0xFF0D;
inline constexpr guint16 kEscape = 0xFF1B;
inline constexpr guint16 kMultiKey = 0xFF20;

}  // namespace extrakit::im
