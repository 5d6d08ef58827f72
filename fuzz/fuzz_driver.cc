// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz_driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace extrakit::fuzz {
namespace {

// Piece sizes from 1 to `largest`, drawn from `seed`.
class PieceSizes {
public:
    PieceSizes(std::uint8_t largest, std::uint32_t seed)
        : largest_(largest), state_(seed * 747796405u + 1) {}
    std::size_t next(std::size_t left) {
        if (largest_ == 0) return left;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        const std::size_t want = 1 + state_ % largest_;
        return want < left ? want : left;
    }

private:
    std::uint8_t largest_;
    std::uint32_t state_;
};

}  // namespace

const GdkPixbufModule* open_decoder(const char* env_var, const char* fallback) {
    // Any warning from the libraries means the decoder misused them.
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    const char* path = std::getenv(env_var);
    if (path == nullptr) path = fallback;
    std::string why;
    static std::unique_ptr<testing::PluginModule> module = testing::PluginModule::open(path, &why);
    if (!module) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }
    switch (testing::check_kernel_path(*module, path, &why)) {
        case testing::KernelPathCheck::kFine:
            break;
        case testing::KernelPathCheck::kUnrunnable:
            std::fprintf(stderr, "%s: skipped\n", why.c_str());
            std::exit(77);  // meson's skipped test
        case testing::KernelPathCheck::kWrong:
            std::fprintf(stderr, "%s\n", why.c_str());
            std::abort();
    }
    return &module->vtable();
}

void drive_decoder(const GdkPixbufModule& module, const std::uint8_t* data, std::size_t size) {
    std::uint8_t largest_piece = 0;
    std::uint8_t flags = 0;
    if (size >= kControlBytes) {
        size -= kControlBytes;
        largest_piece = data[size];
        flags = data[size + 1];
    }
    testing::HostOptions options;
    options.zero_size = (flags & kZeroSize) != 0;
    options.empty_pieces = (flags & kEmptyPieces) != 0;
    PieceSizes pieces(largest_piece, flags >> 2);
    std::vector<std::size_t> cuts;
    for (std::size_t at = pieces.next(size); at < size; at += pieces.next(size - at))
        cuts.push_back(at);
    const testing::HostRecord record = testing::drive_decoder(module, data, size, cuts, options);
    if (!record.broken.empty()) {
        for (const std::string& check : record.broken)
            std::fprintf(stderr, "decoder contract broken: %s\n", check.c_str());
        std::abort();
    }
}

}  // namespace extrakit::fuzz

// Read by AddressSanitizer when it is linked in. Images of several GiB are
// really allocated (lazily: only the pages a file fills cost), so headers
// around the 2 GiB and 4 GiB marks reach every road of the decoders; only
// claims beyond 12 GiB fail, taking the decoders' real out-of-memory road.
// libFuzzer's own limit must sit above this one (-malloc_limit_mb=16384).
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=12288";
}
