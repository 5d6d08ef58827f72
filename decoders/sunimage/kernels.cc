// SPDX-License-Identifier: LGPL-2.1-or-later
#include "kernels.h"

namespace extrakit::sunimage {

// The switch names every enumerator, so "unknown" is reached only by a value outside the
// enumeration, such as one made by a cast.
const char* path_name(KernelPath path) {
    switch (path) {
        case KernelPath::kPortable:
            return "portable";
        case KernelPath::kSse2:
            return "sse2";
        case KernelPath::kSsse3:
            return "ssse3";
        case KernelPath::kAvx2:
            return "avx2";
        case KernelPath::kAvx512:
            return "avx512";
    }
    return "unknown";
}

bool processor_runs(KernelPath path) {
    if (path == KernelPath::kPortable) return true;
#ifdef EXTRAKIT_X86_KERNELS
    __builtin_cpu_init();  // this may run before the runtime's own initialiser
    switch (path) {
        case KernelPath::kSse2:
            return true;  // part of x86-64
        case KernelPath::kSsse3:
            return __builtin_cpu_supports("ssse3");
        case KernelPath::kAvx2:
            // Each path from AVX2 up also requires SSSE3, because kernels_for keeps the SSSE3 grey
            // and 24-bit row kernels on every path past kSse2.
            return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("avx2");
        case KernelPath::kAvx512:
            return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("avx512f") &&
                   __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
        default:
            return false;
    }
#else
    return false;
#endif
}

KernelPath widest_path() {
    KernelPath widest = KernelPath::kPortable;
    // kAllPaths runs from narrowest to widest, so the last runnable one wins: a processor with
    // AVX2 but without AVX-512 VBMI ends at kAvx2.
    for (KernelPath path : kAllPaths)
        if (processor_runs(path)) widest = path;
    return widest;
}

Kernels kernels_for(KernelPath path) {
    Kernels k = {KernelPath::kPortable, decode_run_length<PortableScan>, palette_row_portable,
                 grey_row_portable, bgr_row_portable};
#ifdef EXTRAKIT_X86_KERNELS
    // An unrunnable path returns the portable record with kPortable as its path, so kernels.path
    // names what actually runs.
    if (path == KernelPath::kPortable || !processor_runs(path)) return k;
    k.path = path;
    k.decode_run_length = decode_run_length<Sse2Scan>;
    // Paths build on one another: each later one keeps what the earlier steps set and replaces
    // more.
    if (path == KernelPath::kSse2) return k;
    k.grey_row = grey_row_ssse3;
    k.bgr_row = bgr_row_ssse3;
    if (path == KernelPath::kAvx2) k.palette_row = palette_row_avx2;
    if (path == KernelPath::kAvx512) k.palette_row = palette_row_avx512;
#else
    (void)path;
#endif
    return k;
}

}  // namespace extrakit::sunimage
