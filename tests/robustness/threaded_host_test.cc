// SPDX-License-Identifier: LGPL-2.1-or-later
// Hosts shaped like image viewers, loading tiny files whose headers claim
// images close to the memory the host has left. A child process keeps two
// ordinary images loaded in its main thread, limits its address space to a
// little above its size, then loads a ladder of such claims one way: from a
// worker thread, through gdk_pixbuf_new_from_stream_async (GIO's thread
// pool), or as a viewer that keeps each image until the next has loaded.
// Whatever the allocator did before, a claim must cost the pages its rows
// fill, not the pages it claims: the resident peak stays tens of MiB above
// where it started.

#include "memory_limit.h"
#include "raster_files.h"
#include "scratch.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace extrakit::testing {
namespace {

namespace rf = raster_files;

// Room left in the address space once the ordinary images are loaded; the
// ladder's claims run, largest first, from a little above it to below half
// of it, where a viewer's kept image and the next one could both fit.
constexpr std::uint64_t kRoom = 1 * kGiB;
constexpr std::uint64_t kLadderTop = kRoom + 32 * kMiB;
constexpr std::uint64_t kLadderBottom = kRoom / 2 - 64 * kMiB;
constexpr std::uint64_t kLadderStep = 4 * kMiB;
// What a header-only load may touch: a row buffer, the loaders' own state.
constexpr std::uint64_t kResidentAllowance = 48 * kMiB;

constexpr std::int32_t kClaimWidth = 4096;  // 12 KiB a decoded row
constexpr std::int64_t kClaimStride = std::int64_t{kClaimWidth} * 3;

struct Format {
    const char* name;
    const char* extension;
    // An ordinary image of about `megapixels` million pixels, with rows.
    rf::Bytes (*ordinary)(int megapixels);
    // Only the header of an RGB image of `height` rows of kClaimWidth.
    rf::Bytes (*claim)(std::int32_t height);
    bool has_magic;  // WBMP has none: the stream API cannot tell it
};

rf::Bytes ras_ordinary(int megapixels) {
    const rf::SunRasterHeader header{1000, 1000 * megapixels, 24};
    return rf::sun_raster_from_rows(header, {},
                                    rf::Bytes(std::size_t{3000} * 1000 * megapixels, 0x5A));
}

rf::Bytes ras_claim(std::int32_t height) {
    return rf::sun_raster_header({kClaimWidth, height, 24});
}

rf::Bytes wbmp_ordinary(int megapixels) {
    rf::WbmpParts parts;
    parts.width = rf::wbmp_integer(1000);
    parts.height = rf::wbmp_integer(static_cast<std::uint32_t>(1000 * megapixels));
    parts.rows = rf::Bytes(std::size_t{125} * 1000 * megapixels, 0xA5);
    return rf::wbmp_stream(parts);
}

rf::Bytes wbmp_claim(std::int32_t height) {
    rf::WbmpParts parts;
    parts.width = rf::wbmp_integer(kClaimWidth);
    parts.height = rf::wbmp_integer(static_cast<std::uint32_t>(height));
    return rf::wbmp_stream(parts);
}

const Format kFormats[] = {
    {"sunimage", "ras", ras_ordinary, ras_claim, true},
    {"wapimage", "wbmp", wbmp_ordinary, wbmp_claim, false},
};

// ---- In the child ----

std::uint64_t status_kib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":")) return std::stoull(line.substr(field.size() + 1));
    return 0;
}

// Makes the resident peak the present size; false where the kernel cannot.
bool reset_resident_peak() {
    std::ofstream clear_refs("/proc/self/clear_refs");
    clear_refs << "5";
    clear_refs.flush();
    return clear_refs.good() && status_kib("VmHWM") <= status_kib("VmRSS") + 4;
}

std::size_t claim_count() { return (kLadderTop - kLadderBottom) / kLadderStep + 1; }

std::vector<std::string> write_ladder(const ScratchDir& dir, const Format& format) {
    std::vector<std::string> paths;
    for (std::uint64_t bytes = kLadderTop; bytes >= kLadderBottom; bytes -= kLadderStep) {
        const auto height =
            static_cast<std::int32_t>(static_cast<std::int64_t>(bytes) / kClaimStride);
        const std::string path =
            dir.path("claim-" + std::to_string(bytes >> 20) + "." + format.extension);
        write_file(path, format.claim(height));
        paths.push_back(path);
    }
    return paths;
}

// Whatever the loader made of the file, kept as a viewer keeps a partial image.
GdkPixbuf* load_with_loader(const std::string& path) {
    gchar* data = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &data, &length, nullptr)) return nullptr;
    // The format from the content where it tells, else from the name, as a
    // viewer does: WBMP content names none.
    GdkPixbufLoader* loader = nullptr;
    if (!path.ends_with(".wbmp")) {
        loader = gdk_pixbuf_loader_new();
    } else {
        gchar* mime = g_content_type_guess(path.c_str(), nullptr, 0, nullptr);
        loader = gdk_pixbuf_loader_new_with_mime_type(mime, nullptr);
        g_free(mime);
    }
    if (loader == nullptr) {
        g_free(data);
        return nullptr;
    }
    gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(data), length, nullptr);
    gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
    if (image != nullptr) g_object_ref(image);
    g_object_unref(loader);
    g_free(data);
    return image;
}

// Each way returns how many of the claims gave an image.
int load_each_in_worker_thread(const std::vector<std::string>& paths) {
    int made = 0;
    std::thread worker([&] {
        for (const std::string& path : paths) {
            GdkPixbuf* image = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
            if (image != nullptr) ++made, g_object_unref(image);
        }
    });
    worker.join();
    return made;
}

int load_each_through_stream_async(const std::vector<std::string>& paths) {
    struct Wait {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        int made = 0;
    } wait;
    for (const std::string& path : paths) {
        GFile* file = g_file_new_for_path(path.c_str());
        GFileInputStream* stream = g_file_read(file, nullptr, nullptr);
        gdk_pixbuf_new_from_stream_async(
            G_INPUT_STREAM(stream), nullptr,
            [](GObject*, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                GdkPixbuf* image = gdk_pixbuf_new_from_stream_finish(result, nullptr);
                if (image != nullptr) ++w->made, g_object_unref(image);
                g_main_loop_quit(w->loop);
            },
            &wait);
        g_main_loop_run(wait.loop);
        g_object_unref(stream);
        g_object_unref(file);
    }
    g_main_loop_unref(wait.loop);
    return wait.made;
}

int load_each_as_gio_task(const std::vector<std::string>& paths) {
    struct Wait {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        int made = 0;
    } wait;
    for (const std::string& path : paths) {
        GTask* task = g_task_new(
            nullptr, nullptr,
            [](GObject*, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                auto* image =
                    static_cast<GdkPixbuf*>(g_task_propagate_pointer(G_TASK(result), nullptr));
                if (image != nullptr) ++w->made, g_object_unref(image);
                g_main_loop_quit(w->loop);
            },
            &wait);
        g_task_set_task_data(task, g_strdup(path.c_str()), g_free);
        g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer data, GCancellable*) {
            GdkPixbuf* image = load_with_loader(static_cast<const char*>(data));
            if (image != nullptr)
                g_task_return_pointer(t, image, g_object_unref);
            else
                g_task_return_pointer(t, nullptr, nullptr);
        });
        g_object_unref(task);
        g_main_loop_run(wait.loop);
    }
    g_main_loop_unref(wait.loop);
    return wait.made;
}

// The shown image goes only when the next load has finished, whether that
// gave an image or an error page.
int view_each_keeping_the_last(const std::vector<std::string>& paths) {
    int made = 0;
    GdkPixbuf* shown = nullptr;
    for (const std::string& path : paths) {
        GdkPixbuf* next = load_with_loader(path);
        if (next != nullptr) ++made;
        if (shown != nullptr) g_object_unref(shown);
        shown = next;
    }
    if (shown != nullptr) g_object_unref(shown);
    return made;
}

struct Way {
    const char* name;
    int (*load_each)(const std::vector<std::string>& paths);
    bool needs_magic;  // the host finds the format from the content alone
};

const Way kWays[] = {
    {"workerThread", load_each_in_worker_thread, false},
    {"streamAsync", load_each_through_stream_async, true},
    {"gioTask", load_each_as_gio_task, false},
    {"viewerKeepingTheLast", view_each_keeping_the_last, false},
};

// Writes the resident peak's growth in KiB and the count of images made;
// the exit status says whether it could run.
int run_child(const Format& format, const Way& way, int report) {
    const ScratchDir dir;
    std::vector<GdkPixbuf*> kept;
    for (int megapixels : {3, 2}) {
        const std::string path =
            dir.path("ordinary-" + std::to_string(megapixels) + "." + format.extension);
        write_file(path, format.ordinary(megapixels));
        GdkPixbuf* image = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        if (image == nullptr) return 2;
        kept.push_back(image);
    }
    const std::vector<std::string> ladder = write_ladder(dir, format);
    if (!limit_address_space(kRoom)) return 3;
    if (!reset_resident_peak()) return 4;
    const std::uint64_t start = status_kib("VmRSS");
    const int made = way.load_each(ladder);
    const std::uint64_t peak = status_kib("VmHWM");
    for (GdkPixbuf* image : kept) g_object_unref(image);
    const std::string text =
        std::to_string(peak - std::min(start, peak)) + " " + std::to_string(made);
    return write(report, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 5;
}

// ---- In the test ----

struct ChildRun {
    int exit_status = -1;  // -1: killed by a signal
    std::uint64_t peak_growth_kib = 0;
    int images_made = 0;
};

// Forked before any thread of this process exists, so the child starts
// clean; it is the only process here that touches gdk-pixbuf.
ChildRun run_in_child(const Format& format, const Way& way) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        _exit(run_child(format, way, pipe_ends[1]));
    }
    close(pipe_ends[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildRun run;
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    std::istringstream(text) >> run.peak_growth_kib >> run.images_made;
    return run;
}

struct HostCase {
    Format format;
    Way way;
};

void PrintTo(const HostCase& c, std::ostream* out) { *out << c.format.name << ", " << c.way.name; }

std::vector<HostCase> host_cases() {
    std::vector<HostCase> cases;
    for (const Format& format : kFormats)
        for (const Way& way : kWays)
            if (format.has_magic || !way.needs_magic) cases.push_back({format, way});
    return cases;
}

class ThreadedHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(ThreadedHost, ClaimsNearTheLimitCommitOnlyWhatTheirRowsFill) {
    const auto& [format, way] = GetParam();
    const ChildRun run = run_in_child(format, way);
    ASSERT_EQ(run.exit_status, 0) << "2: an ordinary image did not load, 3: no address limit, "
                                     "4: no resident peak reset, 5: no report, -1: a signal";
    std::printf("%d of %zu claims gave an image; resident peak %llu KiB above its start\n",
                run.images_made, claim_count(),
                static_cast<unsigned long long>(run.peak_growth_kib));
    // The ladder crosses the limit: some claims fit, the largest do not.
    EXPECT_GT(run.images_made, 0);
    EXPECT_LT(run.images_made, static_cast<int>(claim_count()));
    EXPECT_LT(run.peak_growth_kib * 1024, kResidentAllowance)
        << "claims of " << (kLadderBottom >> 20) << " to " << (kLadderTop >> 20) << " MiB under "
        << (kRoom >> 20) << " MiB of room";
}

INSTANTIATE_TEST_SUITE_P(Hosts, ThreadedHost, ::testing::ValuesIn(host_cases()),
                         [](const auto& info) {
                             return std::string(info.param.format.name) + "_" + info.param.way.name;
                         });

}  // namespace
}  // namespace extrakit::testing
