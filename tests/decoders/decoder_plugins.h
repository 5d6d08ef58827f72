// SPDX-License-Identifier: LGPL-2.1-or-later
// The two decoder plug-ins with what each must tell gdk-pixbuf about its
// format, for the contract tests that hold for both.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace extrakit::testing {

struct DecoderPlugin {
    const char* plugin;  // deliverable and module file stem
    const char* format;  // the format's name for the host
    const char* description;
    std::vector<std::string> mime_types;
    std::vector<std::string> extensions;
    const char* signature_prefix;
    const char* signature_mask;  // nullptr: every byte must match
    int signature_relevance;
    const char* stop_load_function;  // named in the warning for a null context
};

inline const std::array<DecoderPlugin, 2> kDecoderPlugins = {{
    {"sunimage",
     "ras",
     "The Sun raster image format",
     {"image/x-cmu-raster", "image/x-sun-raster"},
     {"ras"},
     "\x59\xA6\x6A\x95",
     nullptr,
     100,
     "gdk_pixbuf__ras_image_stop_load"},
    {"wapimage",
     "wbmp",
     "The WBMP image format",
     {"image/vnd.wap.wbmp"},
     {"wbmp"},
     " ",
     "z",
     1,
     "gdk_pixbuf__wbmp_image_stop_load"},
}};

// Names the plug-in in gtest's failure lines and test names.
inline void PrintTo(const DecoderPlugin& p, std::ostream* out) { *out << p.plugin; }

}  // namespace extrakit::testing
