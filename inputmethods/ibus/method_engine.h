// SPDX-License-Identifier: LGPL-2.1-or-later
// The engine type the factory makes for every engine of the component; each
// instance runs the method its engine name names.
#pragma once

#include <ibus.h>

namespace extrakit::im {

GType method_engine_get_type();

}  // namespace extrakit::im
