// SPDX-License-Identifier: LGPL-2.1-or-later
// How the WBMP plug-in describes its format to gdk-pixbuf, and its module
// record: the two functions the host looks up. WBMP has no magic number: the
// pattern's one masked byte matches any file that starts with a zero type
// byte, at the lowest relevance, so every stronger format wins.
#include "wbmp_decoder.h"

namespace extrakit::wapimage {
namespace {

// The prefix byte only gives the pattern its length; the mask zeroes it.
GdkPixbufModulePattern kSignature[] = {
    {const_cast<gchar*>(" "), const_cast<gchar*>("z"), 1},
    {nullptr, nullptr, 0},
};

constexpr const char* kMimeTypes[] = {"image/vnd.wap.wbmp", nullptr};
constexpr const char* kExtensions[] = {"wbmp", nullptr};

constexpr decoders::FormatDescription kFormat = {
    "wbmp", kSignature, "The WBMP image format", kMimeTypes, kExtensions, "LGPL",
};

}  // namespace
}  // namespace extrakit::wapimage

EXTRAKIT_LOADER_EXPORT void fill_vtable(GdkPixbufModule* module) {
    using namespace extrakit::wapimage;
    module->begin_load = gdk_pixbuf__wbmp_image_begin_load;
    module->stop_load = gdk_pixbuf__wbmp_image_stop_load;
    module->load_increment = gdk_pixbuf__wbmp_image_load_increment;
}

EXTRAKIT_LOADER_EXPORT void fill_info(GdkPixbufFormat* info) {
    extrakit::decoders::describe_format(info, extrakit::wapimage::kFormat);
}
