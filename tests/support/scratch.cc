// SPDX-License-Identifier: LGPL-2.1-or-later
#include "scratch.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace extrakit::testing {

ScratchDir::ScratchDir() {
    GError* error = nullptr;
    // The XXXXXX is replaced to create a new directory under the temporary directory.
    gchar* dir = g_dir_make_tmp("extrakit-test-XXXXXX", &error);
    if (dir == nullptr) {
        // This is only recorded as a failure, so the test goes on. dir_ stays empty, and the
        // destructor then removes nothing.
        ADD_FAILURE() << "no scratch directory: " << error->message;
        g_error_free(error);
        return;
    }
    dir_ = dir;
    g_free(dir);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

void write_file(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    // Checking after close also catches a failed flush.
    EXPECT_FALSE(out.fail()) << "cannot write " << path;
}

void write_file(const std::string& path, const Bytes& data) {
    write_file(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::string read_file_string(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file records a failure, and the read then returns an empty string.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes read_file(const std::string& path) {
    const std::string data = read_file_string(path);
    return Bytes(data.begin(), data.end());
}

Bytes run_command(const std::string& command) {
    Bytes out;
    // Standard error is discarded, and only standard output is returned.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    std::uint8_t chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.insert(out.end(), chunk, chunk + n);
    const int status = pclose(pipe);
    // A non-zero exit records a failure, but the output that was read is still returned.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed: " << command;
    return out;
}

// Single quotes let the shell take a path containing spaces as one word.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace extrakit::testing
