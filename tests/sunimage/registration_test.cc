// SPDX-License-Identifier: LGPL-2.1-or-later
// What the plug-in tells the host before any load: its format description,
// its three operations, and that nothing but the two entry points is exported.

#include "corpus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace extrakit::testing {
namespace {

// Uses EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a function that
// returns a value. A missing name is still reported as a failure.
template <typename Fn>
Fn entry_point(const char* name) {
    gpointer symbol = nullptr;
    EXPECT_TRUE(g_module_symbol(sun_module().handle(), name, &symbol)) << name;
    return reinterpret_cast<Fn>(symbol);
}

std::vector<std::string> string_list(gchar** list) {
    std::vector<std::string> out;
    // Walks a null-terminated string array, and a null list gives an empty vector.
    for (; list != nullptr && *list != nullptr; ++list) out.emplace_back(*list);
    return out;
}

TEST(SunRegistration, FillInfoWritesTheRasFormatAndKeepsDomainAndDisabled) {
    // domain and disabled are pre-set to values fill_info must leave alone, and every other field
    // starts zeroed.
    GdkPixbufFormat info{};
    gchar domain[] = "kept";
    info.domain = domain;
    info.disabled = TRUE;
    entry_point<GdkPixbufModuleFillInfoFunc>("fill_info")(&info);

    EXPECT_STREQ(info.name, "ras");
    EXPECT_STREQ(info.description, "The Sun raster image format");
    EXPECT_EQ(string_list(info.mime_types),
              (std::vector<std::string>{"image/x-cmu-raster", "image/x-sun-raster"}));
    EXPECT_EQ(string_list(info.extensions), std::vector<std::string>{"ras"});
    EXPECT_EQ(info.flags, 4u);
    EXPECT_STREQ(info.license, "LGPL");
    EXPECT_EQ(info.domain, domain) << "domain must stay as the host gave it";
    EXPECT_TRUE(info.disabled) << "disabled must stay as the host gave it";

    // The signature list holds one pattern, a prefix with no mask and relevance 100, then a
    // terminating entry with a null prefix and zero relevance.
    ASSERT_NE(info.signature, nullptr);
    const GdkPixbufModulePattern& pattern = info.signature[0];
    EXPECT_STREQ(pattern.prefix, "\x59\xA6\x6A\x95");
    EXPECT_EQ(pattern.mask, nullptr);
    EXPECT_EQ(pattern.relevance, 100);
    const GdkPixbufModulePattern& end = info.signature[1];
    EXPECT_EQ(end.prefix, nullptr);
    EXPECT_EQ(end.mask, nullptr);
    EXPECT_EQ(end.relevance, 0);
}

TEST(SunRegistration, FillVtableWritesOnlyTheThreeLoadOperations) {
    // The module starts zero-initialised, so any slot fill_vtable must not write, such as
    // load_xpm_data, stays null.
    GdkPixbufModule module{};
    // Host-owned slots, set to recognisable functions beforehand.
    GdkPixbufModuleLoadFunc load = [](FILE*, GError**) -> GdkPixbuf* { return nullptr; };
    GdkPixbufModuleLoadAnimationFunc load_animation = [](FILE*, GError**) -> GdkPixbufAnimation* {
        return nullptr;
    };
    GdkPixbufModuleSaveFunc save = [](FILE*, GdkPixbuf*, gchar**, gchar**, GError**) -> gboolean {
        return FALSE;
    };
    // Captureless lambdas convert to plain function pointers, which gives known addresses to
    // compare after fill_vtable runs.
    module.load = load;
    module.load_animation = load_animation;
    module.save = save;
    const auto fill_vtable = entry_point<GdkPixbufModuleFillVtableFunc>("fill_vtable");
    fill_vtable(&module);
    fill_vtable(&module);  // may be called again with the same effect

    EXPECT_NE(module.begin_load, nullptr);
    EXPECT_NE(module.load_increment, nullptr);
    EXPECT_NE(module.stop_load, nullptr);
    // begin_load must be the same function the shared harness got when it opened the module.
    EXPECT_EQ(module.begin_load, sun_module().vtable().begin_load);
    EXPECT_EQ(module.load, load);
    EXPECT_EQ(module.load_animation, load_animation);
    EXPECT_EQ(module.save, save);
    EXPECT_EQ(module.load_xpm_data, nullptr);
}

TEST(SunRegistration, ExportsOnlyTheTwoEntryPoints) {
    // SUNIMAGE_MODULE must name the built plug-in file. Its exported names must be exactly these
    // two and nothing else.
    const char* path = std::getenv("SUNIMAGE_MODULE");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(exported_symbols(path), (std::vector<std::string>{"fill_info", "fill_vtable"}));
}

}  // namespace
}  // namespace extrakit::testing
