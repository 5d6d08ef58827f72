// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tool_lines.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

namespace extrakit::testing {

std::vector<std::string> tool_lines(std::vector<const char*> argv, const std::string& path) {
    // The path becomes the last argument, and the null entry ends the array that g_spawn_sync
    // expects; argv is a copy, so the caller's list is untouched.
    argv.push_back(path.c_str());
    argv.push_back(nullptr);
    gchar* out = nullptr;
    gint status = -1;
    // Only standard output is captured; standard error goes where this process's goes, and the
    // first argument is looked up on PATH.
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv.data()), nullptr, G_SPAWN_SEARCH_PATH,
                      nullptr, nullptr, &out, nullptr, &status, nullptr)) {
        ADD_FAILURE() << "cannot run " << argv[0];
        return {};
    }
    // A nonzero exit marks the test failed, but the lines are still parsed and returned.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << argv[0] << " failed on " << path;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    g_free(out);
    return lines;
}

std::set<std::string> dynamic_exports(const std::string& path) {
    std::set<std::string> names;
    for (const std::string& line :
         tool_lines({"nm", "-D", "--defined-only", "--format=posix"}, path)) {
        // In POSIX format each line starts with the symbol name and a space; everything after it
        // is dropped.
        names.insert(line.substr(0, line.find(' ')));
    }
    return names;
}

std::set<std::string> needed_libraries(const std::string& path) {
    std::set<std::string> libraries;
    for (const std::string& line : tool_lines({"readelf", "-d", "-W"}, path)) {
        const auto open = line.find("(NEEDED)");
        const auto start = line.find('[');
        const auto end = line.rfind(']');
        // Only lines tagged (NEEDED) count, and the name lies between the first '[' and the last
        // ']', so "... (NEEDED) Shared library: [libc.so.6]" gives libc.so.6.
        if (open != std::string::npos && start != std::string::npos && end > start)
            libraries.insert(line.substr(start + 1, end - start - 1));
    }
    return libraries;
}

}  // namespace extrakit::testing
