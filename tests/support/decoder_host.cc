// SPDX-License-Identifier: LGPL-2.1-or-later
#include "decoder_host.h"

#include "packed_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace extrakit::testing {
namespace {

// Beyond this, only the rows up to the last one reported are packed: a header
// may claim an image of many GiB that the file never fills.
constexpr std::size_t kPackedLimit = std::size_t{64} << 20;

// Fills in the pixbuf's dimensions and packs its rows into the log. When a full pack of width ×
// channels × height bytes would pass kPackedLimit, only the rows down to the lowest bottom edge
// among the reported updates are packed, and no more than fit in the limit.
void copy_pixels(GdkPixbuf* pixbuf, LoadLog& log) {
    log.width = gdk_pixbuf_get_width(pixbuf);
    log.height = gdk_pixbuf_get_height(pixbuf);
    log.channels = gdk_pixbuf_get_n_channels(pixbuf);
    log.has_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const std::size_t row = static_cast<std::size_t>(log.width) * log.channels;
    std::size_t rows = static_cast<std::size_t>(log.height);
    // For example, rows of 4000 bytes put the cap at 67108864 / 4000 = 16777 rows, even if an
    // update reached further down.
    if (row * rows > kPackedLimit) {
        rows = 0;
        for (const Area& a : log.updates) rows = std::max(rows, std::size_t(a.y) + a.height);
        rows = std::min(rows, kPackedLimit / row);
    }
    log.pixels = packed_pixels(pixbuf, rows);
}

}  // namespace

std::string module_path_variable(const std::string& plugin) {
    std::string name;
    // Each char goes through unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    for (char c : plugin) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "_MODULE";
}

// A failure to find or open the plug-in is reported to the running test and leaves module_ null,
// so vtable(), info() and load() fall back to their empty answers.
DecoderModule::DecoderModule(const std::string& plugin) {
    const std::string variable = module_path_variable(plugin);
    const char* path = std::getenv(variable.c_str());
    if (path == nullptr) {
        ADD_FAILURE() << variable << " is not set";
        return;
    }
    path_ = path;
    std::string why;
    module_ = PluginModule::open(path_, &why);
    if (!module_) {
        ADD_FAILURE() << why;
        return;
    }
    std::string problem;
    switch (check_kernel_path(*module_, path_, &problem)) {
        case KernelPathCheck::kFine:
            break;
        case KernelPathCheck::kUnrunnable:
            // meson counts exit status 77 as a skipped test.
            std::fprintf(stderr, "%s: skipped\n", problem.c_str());
            // This ends the whole test program, so tests not yet run in this process do not run
            // either.
            std::exit(77);
        case KernelPathCheck::kWrong:
            ADD_FAILURE() << problem;
            break;
    }
}

const GdkPixbufModule& DecoderModule::vtable() const {
    static const GdkPixbufModule none{};
    // A reference to an empty table is returned when nothing was loaded, so callers never need a
    // null check.
    return module_ ? module_->vtable() : none;
}

const GdkPixbufFormat& DecoderModule::info() const {
    static const GdkPixbufFormat none{};
    return module_ ? module_->info() : none;
}

LoadLog DecoderModule::load(const Bytes& data, const std::vector<std::size_t>& cuts,
                            bool zero_size) const {
    LoadLog log;
    if (!module_) {
        ADD_FAILURE() << "module not loaded";
        return log;
    }
    HostOptions options;
    options.zero_size = zero_size;
    HostRecord record = drive_decoder(module_->vtable(), data.data(), data.size(), cuts, options);
    for (const std::string& check : record.broken)
        ADD_FAILURE() << "decoder contract broken: " << check;
    log.prepared_calls = record.prepared_calls;
    log.updated_before_prepared = record.updated_before_prepared;
    log.updates = std::move(record.updates);
    log.failed = record.failed;
    log.error_set = record.error_set;
    log.error_code = record.error_code;
    log.error_message = std::move(record.error_message);
    log.stop_result = record.stop_result;
    // Pixel fields stay zero and empty when the host produced no image.
    if (record.image != nullptr) copy_pixels(record.image, log);
    return log;
}

const DecoderModule& decoder_module(const std::string& plugin) {
    static std::mutex guard;
    // The map owns each module through a unique_ptr and never erases entries, so returned
    // references stay valid for the process. A plug-in that failed to open is cached too, so later
    // calls do not retry it.
    static std::map<std::string, std::unique_ptr<DecoderModule>> opened;
    const std::lock_guard lock(guard);
    auto& module = opened[plugin];
    if (!module) module = std::make_unique<DecoderModule>(plugin);
    return *module;
}

LoadLog DecoderModule::load_in_pieces(const Bytes& data, std::size_t piece) const {
    return load(data, piece_cuts(data.size(), piece));
}

}  // namespace extrakit::testing
