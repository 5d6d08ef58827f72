// SPDX-License-Identifier: LGPL-2.1-or-later
#include "module_files.h"

#include <fstream>

namespace extrakit::testing {

// Reads this process's own memory map, so the result lists only files mapped at the moment of the
// call.
std::set<std::string> mapped_im_modules() {
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // Lines without a slash, such as anonymous mappings or [heap], are skipped; the path runs
        // from the first slash to the end of the line.
        const auto path = line.find('/');
        if (path == std::string::npos) continue;
        const std::string file = line.substr(path);
        // A library mapped in several segments appears on several lines; the set keeps it once.
        if (file.find("/immodules/") != std::string::npos) files.insert(file);
    }
    return files;
}

}  // namespace extrakit::testing
