// SPDX-License-Identifier: LGPL-2.1-or-later
// A test host for the decoder plug-ins: opens a module the way gdk-pixbuf
// does (GModule, fill_info, fill_vtable) and drives one image through
// begin-load, load-increment and stop-load, recording every callback.
#pragma once

#define GDK_PIXBUF_ENABLE_BACKEND
#include <gdk-pixbuf/gdk-pixbuf-io.h>
#undef GDK_PIXBUF_ENABLE_BACKEND

#include <cstdint>
#include <string>
#include <vector>

namespace extrakit::testing {

using Bytes = std::vector<std::uint8_t>;

struct Area {
    int x, y, width, height;
    bool operator==(const Area&) const = default;
};

// Everything a load showed the host, in a form tests compare with ==.
struct LoadLog {
    int prepared_calls = 0;
    bool updated_before_prepared = false;
    std::vector<Area> updates;
    bool failed = false;  // some load_increment returned FALSE
    bool error_set = false;
    int error_code = -1;
    std::string error_message;
    bool stop_result = false;
    int width = 0, height = 0, channels = 0;
    bool has_alpha = false;
    // Rows packed without stride padding; of an image over 64 MiB, only the
    // rows up to the last one reported, as many as fit in 64 MiB.
    Bytes pixels;
    bool operator==(const LoadLog&) const = default;
};

// The environment variable that holds a decoder plug-in's path in the build
// tree: SUNIMAGE_MODULE for the plug-in "sunimage".
std::string module_path_variable(const std::string& plugin);

class DecoderModule {
public:
    // Opens the plug-in named by its module_path_variable().
    explicit DecoderModule(const std::string& plugin);
    ~DecoderModule();
    DecoderModule(const DecoderModule&) = delete;
    DecoderModule& operator=(const DecoderModule&) = delete;

    const GdkPixbufModule& vtable() const { return module_; }
    const GdkPixbufFormat& info() const { return info_; }
    GModule* handle() const { return handle_; }
    const std::string& path() const { return path_; }

    // Feeds `data` cut at the given offsets (ascending, inside the data);
    // stops feeding after the first FALSE, as the host does.
    LoadLog load(const Bytes& data, const std::vector<std::size_t>& cuts = {},
                 bool zero_size = false) const;
    // Feeds in pieces of `piece` bytes.
    LoadLog load_in_pieces(const Bytes& data, std::size_t piece) const;

private:
    std::string path_;
    GModule* handle_ = nullptr;
    GdkPixbufModule module_{};
    GdkPixbufFormat info_{};
};

// The plug-in, opened once for the whole process.
const DecoderModule& decoder_module(const std::string& plugin);

}  // namespace extrakit::testing
