// SPDX-License-Identifier: LGPL-2.1-or-later
// How the Sun raster plug-in describes its format to gdk-pixbuf, and its
// module record: the two functions the host looks up.
#include "ras_decoder.h"

namespace extrakit::sunimage {
namespace {

GdkPixbufModulePattern kSignature[] = {
    {const_cast<gchar*>("\x59\xA6\x6A\x95"), nullptr, 100},
    {nullptr, nullptr, 0},
};

constexpr const char* kMimeTypes[] = {"image/x-cmu-raster", "image/x-sun-raster", nullptr};
constexpr const char* kExtensions[] = {"ras", nullptr};

constexpr decoders::FormatDescription kFormat = {
    "ras", kSignature, "The Sun raster image format", kMimeTypes, kExtensions, "LGPL",
};

}  // namespace
}  // namespace extrakit::sunimage

EXTRAKIT_LOADER_EXPORT void fill_vtable(GdkPixbufModule* module) {
    using namespace extrakit::sunimage;
    module->begin_load = gdk_pixbuf__ras_image_begin_load;
    module->stop_load = gdk_pixbuf__ras_image_stop_load;
    module->load_increment = gdk_pixbuf__ras_image_load_increment;
}

EXTRAKIT_LOADER_EXPORT void fill_info(GdkPixbufFormat* info) {
    extrakit::decoders::describe_format(info, extrakit::sunimage::kFormat);
}
