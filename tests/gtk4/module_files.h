// SPDX-License-Identifier: LGPL-2.1-or-later
// Which input-method modules this process has loaded, read from its memory
// map: GTK 4 loads every module of the directories it scans, so the map shows
// whether any came from outside the build tree.
#pragma once

#include <set>
#include <string>

namespace extrakit::testing {

// The files of every mapped shared object under a directory named "immodules".
std::set<std::string> mapped_im_modules();

}  // namespace extrakit::testing
