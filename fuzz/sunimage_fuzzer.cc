// SPDX-License-Identifier: LGPL-2.1-or-later
// libFuzzer harness for the sunimage plug-in: each input is a ras file plus
// the control bytes that cut it into pieces (see fuzz_driver.h).

#include "fuzz_driver.h"

namespace {
const GdkPixbufModule* decoder = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Opened before fuzzing starts, so its coverage counters are seen from the first input.
    decoder = extrakit::fuzz::open_decoder("SUNIMAGE_MODULE", EXTRAKIT_MODULE_PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    extrakit::fuzz::drive_decoder(*decoder, data, size);
    return 0;
}
