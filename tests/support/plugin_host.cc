// SPDX-License-Identifier: LGPL-2.1-or-later
#include "plugin_host.h"

#include <gmodule.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace extrakit::testing {
namespace {

// Passed to begin_load as the callbacks' user data, it links them to the record being filled and
// to this load's options. zero_size_given remembers that on_size answered width 0.
struct Watch {
    HostRecord* record;
    const HostOptions* options;
    bool zero_size_given = false;
};

// Records a broken contract under the text of its check.
#define CHECK(watch, condition) \
    ((condition) ? true : ((watch)->record->broken.emplace_back(#condition), false))

void on_size(gint* width, gint* height, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    // The size must be announced before the image is prepared, and with positive dimensions.
    CHECK(watch, watch->record->prepared_calls == 0);
    CHECK(watch, *width > 0 && *height > 0);
    // Answering width 0 asks the decoder to stop. feed accepts a FALSE without an error only in
    // this case.
    if (watch->options->zero_size) {
        *width = 0;
        watch->zero_size_given = true;
    }
}

void on_prepared(GdkPixbuf* pixbuf, GdkPixbufAnimation* animation, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    // Once told width 0, the decoder must not prepare an image. The increment inside the next
    // check runs on every call, so prepared_calls counts all of them.
    CHECK(watch, !watch->zero_size_given);
    CHECK(watch, ++watch->record->prepared_calls == 1);
    CHECK(watch, animation == nullptr);
    if (!CHECK(watch, pixbuf != nullptr)) return;
    CHECK(watch, gdk_pixbuf_get_bits_per_sample(pixbuf) == 8);
    // Only the first pixbuf gets the host's reference, which ~HostRecord releases. A second
    // prepare therefore cannot leak it or replace it.
    if (watch->record->image == nullptr) watch->record->image = GDK_PIXBUF(g_object_ref(pixbuf));
}

void on_updated(GdkPixbuf* pixbuf, int x, int y, int width, int height, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    // Each area is stored before any check, so the list shows every call, including those that
    // break the contract.
    watch->record->updates.push_back({x, y, width, height});
    if (watch->record->image == nullptr) watch->record->updated_before_prepared = true;
    if (!CHECK(watch, watch->record->image != nullptr && pixbuf == watch->record->image)) return;
    CHECK(watch, x >= 0 && y >= 0 && width > 0 && height > 0);
    // Areas must lie inside the image. On a 10-pixel-wide image, x 8 with width 3 reaches 11 and
    // breaks this check.
    CHECK(watch, x + width <= gdk_pixbuf_get_width(pixbuf));
    CHECK(watch, y + height <= gdk_pixbuf_get_height(pixbuf));
}

// One call; false once the decoder has refused.
bool feed(const GdkPixbufModule& module, gpointer context, const std::uint8_t* piece,
          std::size_t size, Watch* watch) {
    std::unique_ptr<std::uint8_t[]> exact;
    if (watch->options->exact_pieces) {
        // new[] of size 0 still returns a distinct non-null pointer, so an empty piece is handed
        // over as a buffer with nothing readable behind it.
        exact.reset(new std::uint8_t[size]);
        if (size > 0) std::memcpy(exact.get(), piece, size);
        piece = exact.get();
    }
    GError* error = nullptr;
    HostRecord& record = *watch->record;
    if (module.load_increment(context, piece, static_cast<guint>(size), &error)) {
        CHECK(watch, error == nullptr);
        g_clear_error(&error);
        return true;
    }
    record.failed = true;
    // Only the size callback's zero answer fails without an error.
    CHECK(watch, error != nullptr || watch->zero_size_given);
    // The domain, code and message are kept for the tests to compare. The error is then freed
    // here, because the host owns it.
    if (error != nullptr) {
        CHECK(watch, error->domain == GDK_PIXBUF_ERROR && error->message != nullptr);
        record.error_set = true;
        record.error_code = error->code;
        record.error_message = error->message != nullptr ? error->message : "";
        g_clear_error(&error);
    }
    return false;
}

}  // namespace

// std::exchange leaves `other` with a null image, so only one of the two records unrefs the
// pixbuf.
HostRecord::HostRecord(HostRecord&& other) noexcept
    : image(std::exchange(other.image, nullptr)),
      prepared_calls(other.prepared_calls),
      updates(std::move(other.updates)),
      updated_before_prepared(other.updated_before_prepared),
      failed(other.failed),
      error_set(other.error_set),
      error_code(other.error_code),
      error_message(std::move(other.error_message)),
      stop_result(other.stop_result),
      broken(std::move(other.broken)) {}

HostRecord::~HostRecord() {
    if (image != nullptr) g_object_unref(image);
}

std::unique_ptr<PluginModule> PluginModule::open(const std::string& path, std::string* why) {
    std::unique_ptr<PluginModule> module(new PluginModule());
    // G_MODULE_BIND_LOCAL keeps the plug-in's symbols from resolving references in libraries
    // loaded later.
    module->handle_ = g_module_open(path.c_str(), G_MODULE_BIND_LOCAL);
    if (module->handle_ == nullptr) {
        *why = "cannot open " + path + ": " + g_module_error();
        return nullptr;
    }
    gpointer fill_vtable = nullptr;
    gpointer fill_info = nullptr;
    if (!g_module_symbol(module->handle_, "fill_vtable", &fill_vtable) ||
        !g_module_symbol(module->handle_, "fill_info", &fill_info)) {
        *why = path + " lacks fill_vtable or fill_info";
        return nullptr;
    }
    reinterpret_cast<GdkPixbufModuleFillVtableFunc>(fill_vtable)(&module->vtable_);
    reinterpret_cast<GdkPixbufModuleFillInfoFunc>(fill_info)(&module->info_);
    const GdkPixbufModule& v = module->vtable_;
    // drive_decoder calls these three without checking them, so a plug-in that lacks any of them
    // is refused here; returning null destroys `module`, whose destructor closes the handle.
    if (v.begin_load == nullptr || v.load_increment == nullptr || v.stop_load == nullptr) {
        *why = path + " fills no load operations";
        return nullptr;
    }
    return module;
}

PluginModule::~PluginModule() {
    if (handle_ != nullptr) g_module_close(handle_);
}

KernelPathCheck check_kernel_path(const PluginModule& module, const std::string& path,
                                  std::string* why) {
    gpointer question = nullptr;
    const bool asked = g_module_symbol(module.handle(), "extrakit_sunimage_kernel_path", &question);
    const char* want = std::getenv("EXTRAKIT_SUNIMAGE_PATH");
    const bool sun = std::strcmp(module.info().name, "ras") == 0;
    // Without a named path, or for a plug-in whose name is not "ras", the question must be absent.
    // So a plug-in with another name still gives kFine while EXTRAKIT_SUNIMAGE_PATH is set, as
    // long as it lacks the symbol.
    if (want == nullptr || !sun) {
        if (!asked) return KernelPathCheck::kFine;
        *why = path + " is a pinned build, but no path was named";
        return KernelPathCheck::kWrong;
    }
    if (!asked) {
        *why = path + " pins no kernel path, but " + want + " was named";
        return KernelPathCheck::kWrong;
    }
    const char* have = reinterpret_cast<const char* (*)()>(question)();
    if (have == nullptr) {
        *why = std::string("this processor cannot run the ") + want + " kernels";
        return KernelPathCheck::kUnrunnable;
    }
    if (std::strcmp(have, want) == 0) return KernelPathCheck::kFine;
    *why = path + " took the " + have + " kernels, not " + want;
    return KernelPathCheck::kWrong;
}

HostRecord drive_decoder(const GdkPixbufModule& module, const std::uint8_t* data, std::size_t size,
                         const std::vector<std::size_t>& cuts, const HostOptions& options) {
    HostRecord record;
    Watch watch{&record, &options};
    GError* error = nullptr;
    // Every callback reaches `watch`, which lives in this frame. So the decoder may call them only
    // until stop_load returns.
    gpointer context = module.begin_load(on_size, on_prepared, on_updated, &watch, &error);
    CHECK(&watch, context != nullptr && error == nullptr);
    g_clear_error(&error);
    std::size_t start = 0;
    // The data size closes the list, so the last piece always runs to the end. Clamping each end
    // into [start, size] turns a descending or oversized cut into an empty piece. For example,
    // size 10 with cuts {4, 2, 20} feeds [0,4), [4,4), [4,10) and [10,10).
    std::vector<std::size_t> ends = cuts;
    ends.push_back(size);
    for (std::size_t end : ends) {
        end = std::clamp(end, start, size);
        if (!feed(module, context, data + start, end - start, &watch)) break;
        start = end;
        if (options.empty_pieces && !feed(module, context, data + start, 0, &watch)) break;
    }
    // stop_load runs even after a refused increment, and it must still return TRUE with no error.
    record.stop_result = module.stop_load(context, &error);
    CHECK(&watch, record.stop_result == TRUE);
    CHECK(&watch, error == nullptr);
    g_clear_error(&error);
    // stop-load dropped the decoder's reference; the host's is the last one.
    if (record.image != nullptr) CHECK(&watch, G_OBJECT(record.image)->ref_count == 1);
    return record;
}

std::vector<std::size_t> piece_cuts(std::size_t size, std::size_t piece) {
    std::vector<std::size_t> cuts;
    // Size 10 in pieces of 4 gives the cuts {4, 8}. An exact multiple, such as size 8, gives {4}
    // alone, because drive_decoder adds the end itself.
    for (std::size_t at = piece; at < size; at += piece) cuts.push_back(at);
    return cuts;
}

}  // namespace extrakit::testing
