// SPDX-License-Identifier: LGPL-2.1-or-later
// The oracle calls the deprecated pixdata functions on purpose: they are
// what the tool is meant to call.
#include "tool_oracle.h"

#include <stdexcept>

#include <gdk-pixbuf/gdk-pixdata.h>

namespace extrakit::testing {

// Loads the file afresh and converts it to pixdata, with or without RLE. It then renders the C
// text with the requested name and dump bits, and throws if the image cannot be loaded. The pixel
// buffer returned by gdk_pixdata_from_pixbuf is freed only after the text is rendered, because
// pixdata refers to it.
std::string library_csource(const std::string& image_path, const DumpRequest& request) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(image_path.c_str(), nullptr);
    if (pixbuf == nullptr) throw std::runtime_error("oracle cannot load " + image_path);
    GdkPixdata pixdata;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gpointer pixels = gdk_pixdata_from_pixbuf(&pixdata, pixbuf, request.use_rle);
    GString* text = gdk_pixdata_to_csource(&pixdata, request.name.c_str(),
                                           static_cast<GdkPixdataDumpType>(request.dump_type));
    G_GNUC_END_IGNORE_DEPRECATIONS
    std::string result(text->str, text->len);
    g_string_free(text, TRUE);
    g_free(pixels);
    g_object_unref(pixbuf);
    return result;
}

// Throws if the file loads, so a test can never compare the tool's output against a failure line
// for a readable image.
std::string load_failure_line(const std::string& image_path) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(image_path.c_str(), &error);
    if (pixbuf != nullptr) {
        g_object_unref(pixbuf);
        throw std::runtime_error("oracle expected " + image_path + " to fail");
    }
    std::string line = "failed to load \"" + image_path + "\": " + error->message + "\n";
    g_error_free(error);
    return line;
}

}  // namespace extrakit::testing
