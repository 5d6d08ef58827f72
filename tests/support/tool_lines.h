// SPDX-License-Identifier: LGPL-2.1-or-later
// What binutils say about a shared object: its exported symbols and the
// libraries it needs. Fails the test when the tool cannot run.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace extrakit::testing {

// The lines `argv` followed by `path` prints on standard output.
std::vector<std::string> tool_lines(std::vector<const char*> argv, const std::string& path);

// The defined dynamic symbols (nm -D --defined-only).
std::set<std::string> dynamic_exports(const std::string& path);

// The NEEDED entries of the dynamic section (readelf -d).
std::set<std::string> needed_libraries(const std::string& path);

}  // namespace extrakit::testing
