// SPDX-License-Identifier: LGPL-2.1-or-later
// Runs a harness over files without a fuzzing engine: every file named on the
// command line and every file in every directory named, in name order
// (`--suffix=.ras` keeps only the directory entries with that ending). This
// is how `meson test` replays the seed corpus and the regression files with
// any compiler. The inputs run on a second thread, as a host's loads do and
// as libFuzzer's runs share the process with its resident watcher: there the
// allocator serves a thread arena, whose blocks it clears when it cannot
// prove them fresh, so an image that came from it would commit every byte a
// header claims.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputs(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    std::string suffix;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = "--suffix=";
        if (std::string_view(argv[i]).starts_with(option)) {
            suffix = argv[i] + option.size();
            continue;
        }
        const std::filesystem::path arg(argv[i]);
        if (!std::filesystem::is_directory(arg)) {
            files.push_back(arg);
            continue;
        }
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(arg))
            if (entry.is_regular_file() && entry.path().string().ends_with(suffix))
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    const auto files = inputs(argc, argv);
    bool all_read = true;
    std::thread runner([&] {
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                all_read = false;
                return;
            }
            const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
    });
    runner.join();
    if (!all_read) return 1;
    // An empty run proves nothing: a missing corpus must fail the test.
    std::printf("ran %zu inputs\n", files.size());
    return files.empty() ? 1 : 0;
}
