// How the WBMP plug-in describes its format to gdk-pixbuf. WBMP has no magic
// number: the pattern's one masked byte matches any file that starts with a
// zero type byte, at the lowest relevance, so every stronger format wins.
#include "loader_frame.h"

namespace {

// The prefix byte only gives the pattern its length; the mask zeroes it.
GdkPixbufModulePattern kSignature[] = {
    {const_cast<gchar*>(" "), const_cast<gchar*>("z"), 1},
    {nullptr, nullptr, 0},
};

constexpr const char* kMimeTypes[] = {"image/vnd.wap.wbmp", nullptr};
constexpr const char* kExtensions[] = {"wbmp", nullptr};

constexpr extrakit::decoders::FormatDescription kFormat = {
    "wbmp", kSignature, "The WBMP image format", kMimeTypes, kExtensions, "LGPL",
};

}  // namespace

EXTRAKIT_LOADER_EXPORT void fill_info(GdkPixbufFormat* info) {
    extrakit::decoders::describe_format(info, kFormat);
}
