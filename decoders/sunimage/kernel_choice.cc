// SPDX-License-Identifier: LGPL-2.1-or-later
// The kernel record, filled once when the module loads: the widest path this
// processor runs. The test tree builds this file again, with
// EXTRAKIT_SUNIMAGE_FORCED_PATH naming one path, into extra plug-ins that
// pin that path and tell the test host which path they took; the shipped
// plug-in has neither the pin nor the question.
#include "kernels.h"
#include "loader_frame.h"

namespace extrakit::sunimage {

#ifdef EXTRAKIT_SUNIMAGE_FORCED_PATH
namespace {
constexpr KernelPath kForced = KernelPath::EXTRAKIT_SUNIMAGE_FORCED_PATH;
}  // namespace
// A processor without the pinned path gets the portable one, which the
// question below does not hide.
const Kernels kernels = kernels_for(kForced);
#else
const Kernels kernels = kernels_for(widest_path());
#endif

}  // namespace extrakit::sunimage

#ifdef EXTRAKIT_SUNIMAGE_FORCED_PATH
// The path the record holds, or null when this processor cannot run the
// pinned one (the test host then skips this build).
EXTRAKIT_LOADER_EXPORT const char* extrakit_sunimage_kernel_path() {
    using namespace extrakit::sunimage;
    if (!processor_runs(kForced)) return nullptr;
    return path_name(kernels.path);
}
#endif
