// SPDX-License-Identifier: LGPL-2.1-or-later
#include "memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace extrakit::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC marks the sanitizers with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, and Clang marks them
// through __has_feature. Either way, the shadow memory they reserve would already pass any limit
// worked out from the current mapping.
constexpr bool kShadowReserved = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kShadowReserved = true;
#else
constexpr bool kShadowReserved = false;
#endif
#else
constexpr bool kShadowReserved = false;
#endif

// Field `index` of /proc/self/statm, in pages.
std::uint64_t statm_pages(int index) {
    // The fields are read in order up to `index`. When the file is unreadable or shorter, the last
    // value read comes back, or 0 if none was read.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t value = 0;
    for (int i = 0; i <= index && (statm >> value); ++i) {
    }
    return value;
}

}  // namespace

bool limit_address_space(std::uint64_t extra) {
    if (kShadowReserved) return false;
    const std::uint64_t mapped = statm_pages(0) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    // For example, 200 MiB mapped with `extra` of 1 GiB gives a soft limit of 1.2 GiB, and the
    // soft limit is never raised above the hard limit.
    limit.rlim_cur = std::min<rlim_t>(mapped + extra, limit.rlim_max);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

std::uint64_t resident_bytes() {
    return statm_pages(1) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace extrakit::testing
