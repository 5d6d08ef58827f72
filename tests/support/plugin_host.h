// SPDX-License-Identifier: LGPL-2.1-or-later
// The one decoder host of the test tree, the fuzz harnesses and the
// benchmark: opens a decoder plug-in the way gdk-pixbuf does (GModule,
// fill_info, fill_vtable) and drives one image through begin-load,
// load-increment and stop-load, recording every callback and checking the
// host's contract as it goes. A broken contract is written into the record:
// the unit tests' host (decoder_host.h) fails on it, the fuzz driver aborts.
// No GoogleTest here, so the fuzzers link it too.
#pragma once

#define GDK_PIXBUF_ENABLE_BACKEND
#include <gdk-pixbuf/gdk-pixbuf-io.h>
#undef GDK_PIXBUF_ENABLE_BACKEND

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace extrakit::testing {

struct Area {
    int x, y, width, height;
    bool operator==(const Area&) const = default;
};

struct HostOptions {
    bool zero_size = false;     // the size callback answers width 0
    bool empty_pieces = false;  // a call of size 0 follows every piece
    // Each piece in a buffer of exactly its size, so that a read past it is
    // caught by the sanitizers; the benchmark hands over the file's own bytes.
    bool exact_pieces = true;
};

// What one load showed the host.
struct HostRecord {
    GdkPixbuf* image = nullptr;  // the host's own reference, taken when prepared
    int prepared_calls = 0;
    std::vector<Area> updates;
    bool updated_before_prepared = false;
    bool failed = false;  // some load_increment returned FALSE
    bool error_set = false;
    int error_code = -1;
    std::string error_message;
    bool stop_result = false;
    std::vector<std::string> broken;  // each contract check that failed, in order

    HostRecord() = default;
    HostRecord(HostRecord&& other) noexcept;
    HostRecord& operator=(HostRecord&&) = delete;
    ~HostRecord();
};

// An opened decoder plug-in and what it filled in.
class PluginModule {
public:
    // Null, with the reason in `why`, when `path` is no usable plug-in.
    static std::unique_ptr<PluginModule> open(const std::string& path, std::string* why);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    const GdkPixbufModule& vtable() const { return vtable_; }
    const GdkPixbufFormat& info() const { return info_; }
    GModule* handle() const { return handle_; }

private:
    PluginModule() = default;
    GModule* handle_ = nullptr;
    GdkPixbufModule vtable_{};
    GdkPixbufFormat info_{};
};

// The Sun raster plug-ins that the test tree builds with one kernel path
// pinned answer which path they took; the shipped plug-in must not have the
// question. EXTRAKIT_SUNIMAGE_PATH, set by the test definitions, names the
// pinned path; any other plug-in has neither.
enum class KernelPathCheck {
    kFine,
    kUnrunnable,  // this processor cannot run the path named
    kWrong,       // another path taken, or the question where none belongs
};
KernelPathCheck check_kernel_path(const PluginModule& module, const std::string& path,
                                  std::string* why);

// Feeds `data` cut at `cuts` (ascending offsets, clamped into the data) and
// stops feeding after the first FALSE, as the host does.
HostRecord drive_decoder(const GdkPixbufModule& module, const std::uint8_t* data, std::size_t size,
                         const std::vector<std::size_t>& cuts, const HostOptions& options = {});

// The cuts that feed `size` bytes in pieces of `piece`.
std::vector<std::size_t> piece_cuts(std::size_t size, std::size_t piece);

}  // namespace extrakit::testing
