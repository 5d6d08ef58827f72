// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs a typist program (EXTRAKIT_GTK2_TYPIST or EXTRAKIT_GTK4_TYPIST) for
// one method and reads back what it typed in each case: the tests that
// compare frames (GTK+ 2 against GTK 4, IBus against GTK 4) read one record.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "im_plugins.h"

namespace extrakit::testing {

struct Typed {
    std::string text;
    std::string preedit;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& t, std::ostream* out);

// Our method, or the toolkit's own simple context.
enum class Context { ours, plain };

// What the typist typed, by case name; a failure is reported to the running test.
std::map<std::string, Typed> typed_by(const char* typist_variable, const ImPlugin& plugin,
                                      Context context);

}  // namespace extrakit::testing
