// SPDX-License-Identifier: LGPL-2.1-or-later
// Files that cannot be loaded: each gives one failure line on standard
// error, nothing on standard output and status 1, never a crash.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "test_images.h"
#include "tool_runner.h"

namespace extrakit::testing {
namespace {

// Writes a 64 x 64 image with alpha into dir and returns the PNG's bytes. The cases that damage a
// real PNG start from these bytes.
std::string valid_png(const ScratchDir& dir) {
    const std::string path = dir.path("valid.png");
    save_png(make_known_image(64, 64, true), path);
    return read_file_string(path);
}

struct BadInput {
    const char* name;
    std::function<void(const ScratchDir&, const std::string& path)> make;
    bool root_can_read = false;  // the case means nothing when run as root
};

// Each make builds one bad input at path. "missing file" does nothing, so path never exists.
const std::vector<BadInput> kBadInputs = {
    {"missing file", [](const ScratchDir&, const std::string&) {}},
    {"directory", [](const ScratchDir&, const std::string& path) { mkdir(path.c_str(), 0700); }},
    {"unreadable file",
     [](const ScratchDir& dir, const std::string& path) {
         write_file(path, valid_png(dir));
         // Mode 0 clears every permission bit, so any reader other than root is refused.
         chmod(path.c_str(), 0);
     },
     true},
    {"empty file", [](const ScratchDir&, const std::string& path) { write_file(path, ""); }},
    {"text file", [](const ScratchDir&, const std::string& path) { write_file(path, "hello\n"); }},
    {"truncated PNG",
     [](const ScratchDir& dir, const std::string& path) {
         const std::string png = valid_png(dir);
         // Keeps the first half of the bytes, so a 1000-byte PNG becomes 500 bytes and ends
         // partway through its data.
         write_file(path, png.substr(0, png.size() / 2));
     }},
    {"PNG header claiming 100000 x 100000",
     [](const ScratchDir& dir, const std::string& path) {
         std::string png = valid_png(dir);
         // Only the header's dimensions change: the data still holds the 64 x 64 image while the
         // header claims 100000 x 100000.
         claim_png_size(png, 100000, 100000);
         write_file(path, png);
     }},
};

TEST(BadInput, OneFailureLineAndStatusOne) {
    for (const BadInput& c : kBadInputs) {
        SCOPED_TRACE(c.name);
        if (c.root_can_read && geteuid() == 0) {
            // Root reads files whatever their mode, so there is nothing to refuse.
            continue;
        }
        // Each case gets a fresh directory, so a file or directory left by one case cannot change
        // the next.
        ScratchDir dir;
        const std::string path = dir.path("input.png");
        c.make(dir, path);

        const RunResult have = run_imgembed({path});
        EXPECT_EQ(have.status, 1) << "a negative status is the signal that killed it";
        EXPECT_EQ(have.out, "");
        // The message must be exactly the prefix with the path in quotes, then at least one
        // character, then the only newline. The +1 covers that newline, so "prefix" plus "\n"
        // alone fails.
        const std::string want_prefix = "failed to load \"" + path + "\": ";
        EXPECT_EQ(have.err.substr(0, want_prefix.size()), want_prefix) << "have: " << have.err;
        EXPECT_GT(have.err.size(), want_prefix.size() + 1) << "the message must not be empty";
        EXPECT_EQ(std::count(have.err.begin(), have.err.end(), '\n'), 1) << "have: " << have.err;
        EXPECT_TRUE(have.err.ends_with('\n')) << "have: " << have.err;
    }
}

}  // namespace
}  // namespace extrakit::testing
