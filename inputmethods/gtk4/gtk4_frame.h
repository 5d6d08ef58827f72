// SPDX-License-Identifier: LGPL-2.1-or-later
// The frame every GTK 4 input-method module compiles in. GTK 4's own simple
// context cannot hold our tables (one-key rows), so each module registers a
// context of its own that runs the table through the compose matcher and
// leaves every key that is none of the table's to GTK 4's simple context, its
// parent class, so dead keys and the system's compose sequences keep working.
// A module defines `gtk4_method`; the frame supplies the GIO module entry
// points, which register the context under the method's id for a program
// that asks for the method.
#pragma once

#include <glib.h>

#include <span>

#include "compose_table.h"
#include "method_names.h"

namespace extrakit::im {

struct Gtk4Method {
    const MethodNames* names;  // the GTK+ 2 plug-in's, type name included
    std::span<const guint16> table;
};

// Defined by each module.
extern const Gtk4Method gtk4_method;

}  // namespace extrakit::im
