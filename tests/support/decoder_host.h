// SPDX-License-Identifier: LGPL-2.1-or-later
// The unit tests' side of the decoder host (plugin_host.h): a plug-in opened
// once per process from the path in its <PLUGIN>_MODULE variable, and loads
// whose whole record, pixels included, tests compare with ==. Every load
// fails the running test when the host's contract was broken.
#pragma once

#include "plugin_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace extrakit::testing {

using Bytes = std::vector<std::uint8_t>;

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

    const GdkPixbufModule& vtable() const;
    const GdkPixbufFormat& info() const;
    GModule* handle() const { return module_ ? module_->handle() : nullptr; }
    const std::string& path() const { return path_; }

    // Feeds `data` cut at the given offsets (ascending, inside the data);
    // stops feeding after the first FALSE, as the host does.
    LoadLog load(const Bytes& data, const std::vector<std::size_t>& cuts = {},
                 bool zero_size = false) const;
    // Feeds in pieces of `piece` bytes.
    LoadLog load_in_pieces(const Bytes& data, std::size_t piece) const;

private:
    std::string path_;
    std::unique_ptr<PluginModule> module_;
};

// The plug-in, opened once for the whole process.
const DecoderModule& decoder_module(const std::string& plugin);

}  // namespace extrakit::testing
