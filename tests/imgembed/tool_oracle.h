// SPDX-License-Identifier: LGPL-2.1-or-later
// What imgembed should print, worked out in the test process from the same
// file through the same gdk-pixbuf calls: the library's C text for given
// settings, and the message of a failed load.
#pragma once

#include <string>

#include <gdk-pixbuf/gdk-pixdata.h>

namespace extrakit::testing {

struct DumpRequest {
    bool use_rle = true;
    // GdkPixdataDumpType bits, as passed on.
    unsigned dump_type =
        GDK_PIXDATA_DUMP_PIXDATA_STREAM | GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST;
    std::string name = "my_pixbuf";
};

// The text gdk-pixbuf renders for the image file, without imgembed's line feed.
std::string library_csource(const std::string& image_path, const DumpRequest& request);

// The line imgembed writes when gdk-pixbuf cannot load the file.
std::string load_failure_line(const std::string& image_path);

}  // namespace extrakit::testing
