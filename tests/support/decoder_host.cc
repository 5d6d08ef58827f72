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

struct Recorder {
    LoadLog* log;
    GdkPixbuf* pixbuf = nullptr;
    bool zero_size = false;
};

void on_size(gint* width, gint* height, gpointer data) {
    auto* r = static_cast<Recorder*>(data);
    if (r->zero_size) *width = 0;
    (void)height;
}

void on_prepared(GdkPixbuf* pixbuf, GdkPixbufAnimation* animation, gpointer data) {
    auto* r = static_cast<Recorder*>(data);
    EXPECT_EQ(animation, nullptr);
    ++r->log->prepared_calls;
    if (r->pixbuf == nullptr) r->pixbuf = GDK_PIXBUF(g_object_ref(pixbuf));
}

void on_updated(GdkPixbuf* pixbuf, int x, int y, int width, int height, gpointer data) {
    auto* r = static_cast<Recorder*>(data);
    if (r->pixbuf == nullptr || pixbuf != r->pixbuf) r->log->updated_before_prepared = true;
    r->log->updates.push_back({x, y, width, height});
}

// Beyond this, only the rows up to the last one reported are packed: a header
// may claim an image of many GiB that the file never fills.
constexpr std::size_t kPackedLimit = std::size_t{64} << 20;

void copy_pixels(GdkPixbuf* pixbuf, LoadLog& log) {
    log.width = gdk_pixbuf_get_width(pixbuf);
    log.height = gdk_pixbuf_get_height(pixbuf);
    log.channels = gdk_pixbuf_get_n_channels(pixbuf);
    log.has_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const std::size_t row = static_cast<std::size_t>(log.width) * log.channels;
    std::size_t rows = static_cast<std::size_t>(log.height);
    if (row * rows > kPackedLimit) {
        rows = 0;
        for (const Area& a : log.updates) rows = std::max(rows, std::size_t(a.y) + a.height);
        rows = std::min(rows, kPackedLimit / row);
    }
    log.pixels = packed_pixels(pixbuf, rows);
}

// The plug-ins the test tree builds with one kernel path pinned answer which
// path they took; the shipped plug-in must not have the question at all.
// EXTRAKIT_SUNIMAGE_PATH, set by the test definitions, names the pinned path.
void check_kernel_path(GModule* handle, const std::string& path) {
    gpointer question = nullptr;
    const bool asked = g_module_symbol(handle, "extrakit_sunimage_kernel_path", &question);
    const char* want = std::getenv("EXTRAKIT_SUNIMAGE_PATH");
    if (want == nullptr) {
        EXPECT_FALSE(asked) << path << " is a pinned build, but no path was named";
        return;
    }
    if (!asked) {
        ADD_FAILURE() << path << " pins no kernel path, but " << want << " was named";
        return;
    }
    const char* have = reinterpret_cast<const char* (*)()>(question)();
    if (have == nullptr) {
        // meson counts exit status 77 as a skipped test.
        std::fprintf(stderr, "this processor cannot run the %s kernels: skipped\n", want);
        std::exit(77);
    }
    EXPECT_STREQ(have, want) << "the kernel path taken";
}

}  // namespace

std::string module_path_variable(const std::string& plugin) {
    std::string name;
    for (char c : plugin) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "_MODULE";
}

DecoderModule::DecoderModule(const std::string& plugin) {
    const std::string variable = module_path_variable(plugin);
    const char* path = std::getenv(variable.c_str());
    if (path == nullptr) {
        ADD_FAILURE() << variable << " is not set";
        return;
    }
    path_ = path;
    handle_ = g_module_open(path, G_MODULE_BIND_LOCAL);
    if (handle_ == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << g_module_error();
        return;
    }
    gpointer fill_vtable = nullptr;
    gpointer fill_info = nullptr;
    if (!g_module_symbol(handle_, "fill_vtable", &fill_vtable) ||
        !g_module_symbol(handle_, "fill_info", &fill_info)) {
        ADD_FAILURE() << path << " lacks fill_vtable or fill_info";
        return;
    }
    if (plugin == "sunimage") check_kernel_path(handle_, path_);
    reinterpret_cast<GdkPixbufModuleFillVtableFunc>(fill_vtable)(&module_);
    reinterpret_cast<GdkPixbufModuleFillInfoFunc>(fill_info)(&info_);
}

DecoderModule::~DecoderModule() {
    if (handle_ != nullptr) g_module_close(handle_);
}

LoadLog DecoderModule::load(const Bytes& data, const std::vector<std::size_t>& cuts,
                            bool zero_size) const {
    LoadLog log;
    Recorder recorder{&log, nullptr, zero_size};
    if (module_.begin_load == nullptr) {
        ADD_FAILURE() << "module not loaded";
        return log;
    }
    GError* error = nullptr;
    gpointer context = module_.begin_load(on_size, on_prepared, on_updated, &recorder, &error);
    std::size_t start = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(data.size());
    for (std::size_t end : ends) {
        end = std::clamp(end, start, data.size());
        if (!module_.load_increment(context, data.data() + start, static_cast<guint>(end - start),
                                    &error)) {
            log.failed = true;
            break;
        }
        start = end;
    }
    if (error != nullptr) {
        log.error_set = true;
        log.error_code = error->code;
        EXPECT_EQ(error->domain, GDK_PIXBUF_ERROR);
        log.error_message = error->message;
        g_clear_error(&error);
    }
    log.stop_result = module_.stop_load(context, &error);
    EXPECT_EQ(error, nullptr) << "stop_load set an error";
    g_clear_error(&error);
    if (recorder.pixbuf != nullptr) {
        copy_pixels(recorder.pixbuf, log);
        g_object_unref(recorder.pixbuf);
    }
    return log;
}

const DecoderModule& decoder_module(const std::string& plugin) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<DecoderModule>> opened;
    const std::lock_guard lock(guard);
    auto& module = opened[plugin];
    if (!module) module = std::make_unique<DecoderModule>(plugin);
    return *module;
}

LoadLog DecoderModule::load_in_pieces(const Bytes& data, std::size_t piece) const {
    std::vector<std::size_t> cuts;
    for (std::size_t at = piece; at < data.size(); at += piece) cuts.push_back(at);
    return load(data, cuts);
}

}  // namespace extrakit::testing
