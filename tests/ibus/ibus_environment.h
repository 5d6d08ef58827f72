// SPDX-License-Identifier: LGPL-2.1-or-later
// The private ibus-daemon of a test program: linking ibus_environment.cc in
// starts it before the first test, from the component folder that
// EXTRAKIT_IBUS_COMPONENTS names, and stops it after the last, whatever the
// tests did.
#pragma once

#include "private_ibus.h"

namespace extrakit::testing {

PrivateIbus& test_ibus();

}  // namespace extrakit::testing
