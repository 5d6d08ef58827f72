// SPDX-License-Identifier: LGPL-2.1-or-later
// The one place a fast path is chosen. A path is a set of kernels for one
// processor level; the decoder reads them only through `kernels`, one record
// filled once when the module loads (kernel_choice.cc). Every path keeps the
// portable kernels where it has no faster one of its own.
#pragma once

#include "row_kernels.h"
#include "run_length.h"

namespace extrakit::sunimage {

enum class KernelPath {
    kPortable,  // plain C++: the reference, and what every other processor runs
    kSse2,      // the marker scan by vector compare (every x86-64)
    kSsse3,     // also grey and 24-bit rows by byte shuffles
    kAvx2,      // also colour-map rows by gathers
    kAvx512,    // colour-map rows by AVX-512 VBMI permutes instead
};

inline constexpr KernelPath kAllPaths[] = {KernelPath::kPortable, KernelPath::kSse2,
                                           KernelPath::kSsse3, KernelPath::kAvx2,
                                           KernelPath::kAvx512};

struct Kernels {
    KernelPath path;
    RunLengthFunction decode_run_length;
    PaletteRowFunction palette_row;
    GreyRowFunction grey_row;
    BgrRowFunction bgr_row;
};

// "portable", "sse2", "ssse3", "avx2", "avx512".
const char* path_name(KernelPath path);

// Whether this build has the path and this processor can run it.
bool processor_runs(KernelPath path);

// The last of kAllPaths that processor_runs().
KernelPath widest_path();

// The kernels of a path that processor_runs().
Kernels kernels_for(KernelPath path);

// The record the decoder uses.
extern const Kernels kernels;

}  // namespace extrakit::sunimage
