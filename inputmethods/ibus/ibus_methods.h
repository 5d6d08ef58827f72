// SPDX-License-Identifier: LGPL-2.1-or-later
// The six methods as IBus engines: the ids, names and tables the GTK
// modules use, plus what IBus shows beside them in an input-source list (a
// language to file the method under, and a symbol for the panel).
#pragma once

#include <glib.h>

#include <span>
#include <string>

#include "method_names.h"

namespace extrakit::im {

struct IbusMethod {
    const MethodNames* names;
    std::span<const guint16> table;
    const char* language;  // ISO 639 code, as IBus and GNOME group input sources
    const char* symbol;    // a character of the method, shown in the panel
};

extern const std::span<const IbusMethod> ibus_methods;

// "extrakit:" and the method's id.
std::string engine_name(const IbusMethod& method);

// The method an engine of that name runs, or null.
const IbusMethod* method_named(const char* engine_name);

}  // namespace extrakit::im
