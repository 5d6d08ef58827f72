// SPDX-License-Identifier: LGPL-2.1-or-later
// What each plug-in tells the host before any load: its format record, its
// three operations, and that nothing but the two entry points is exported.
#include <gtest/gtest.h>

#include <cstdlib>

#include "decoder_host.h"
#include "decoder_plugins.h"
#include "tool_lines.h"

namespace extrakit::testing {
namespace {

// Copies a NULL-terminated gchar* array into a vector; a null array gives an empty vector, so a
// format with no such list compares equal to an empty want.
std::vector<std::string> string_list(gchar** list) {
    std::vector<std::string> out;
    for (; list != nullptr && *list != nullptr; ++list) out.emplace_back(*list);
    return out;
}

class PluginRegistration : public ::testing::TestWithParam<DecoderPlugin> {
protected:
    const DecoderModule& module() const { return decoder_module(GetParam().plugin); }

    // Looks up an exported symbol by name in the plug-in's loaded module; if it is missing, a
    // non-fatal failure is recorded and a null pointer comes back, which each caller stops on with
    // ASSERT_NE before calling it.
    template <typename Fn>
    Fn entry_point(const char* name) const {
        gpointer symbol = nullptr;
        EXPECT_TRUE(g_module_symbol(module().handle(), name, &symbol)) << name;
        return reinterpret_cast<Fn>(symbol);
    }
};

TEST_P(PluginRegistration, FillInfoWritesTheFormatAndKeepsDomainAndDisabled) {
    const DecoderPlugin& want = GetParam();
    const auto fill_info = entry_point<GdkPixbufModuleFillInfoFunc>("fill_info");
    ASSERT_NE(fill_info, nullptr);
    // Zero-initialised so unwritten fields read as null; domain and disabled are then preset to
    // values fill_info must not touch, so an overwrite shows.
    GdkPixbufFormat info{};
    gchar domain[] = "left alone";
    info.domain = domain;
    info.disabled = TRUE;
    fill_info(&info);

    EXPECT_STREQ(info.name, want.format);
    EXPECT_STREQ(info.description, want.description);
    EXPECT_EQ(string_list(info.mime_types), want.mime_types);
    EXPECT_EQ(string_list(info.extensions), want.extensions);
    // Exactly the thread-safe bit: any other flag set fails.
    EXPECT_EQ(info.flags, static_cast<guint32>(GDK_PIXBUF_FORMAT_THREADSAFE));
    EXPECT_STREQ(info.license, "LGPL");
    EXPECT_EQ(info.domain, domain) << "domain must stay as the host gave it";
    EXPECT_TRUE(info.disabled) << "disabled must stay as the host gave it";

    // The signature is a pattern array ended by an all-null entry; checking the second entry as
    // that terminator means exactly one pattern is declared.
    ASSERT_NE(info.signature, nullptr);
    const GdkPixbufModulePattern& pattern = info.signature[0];
    EXPECT_STREQ(pattern.prefix, want.signature_prefix);
    if (want.signature_mask == nullptr)
        EXPECT_EQ(pattern.mask, nullptr);
    else
        EXPECT_STREQ(pattern.mask, want.signature_mask);
    EXPECT_EQ(pattern.relevance, want.signature_relevance);
    const GdkPixbufModulePattern& end = info.signature[1];
    EXPECT_EQ(end.prefix, nullptr);
    EXPECT_EQ(end.mask, nullptr);
    EXPECT_EQ(end.relevance, 0);
}

// Stand-ins that show whether fill_vtable wrote over slots it does not own.
GdkPixbuf* other_load(FILE*, GError**) { return nullptr; }
GdkPixbufAnimation* other_load_animation(FILE*, GError**) { return nullptr; }
gboolean other_save(FILE*, GdkPixbuf*, gchar**, gchar**, GError**) { return FALSE; }

TEST_P(PluginRegistration, FillVtableWritesOnlyTheThreeLoadOperations) {
    const auto fill_vtable = entry_point<GdkPixbufModuleFillVtableFunc>("fill_vtable");
    ASSERT_NE(fill_vtable, nullptr);
    GdkPixbufModule module{};
    module.load = other_load;
    module.load_animation = other_load_animation;
    module.save = other_save;
    fill_vtable(&module);
    fill_vtable(&module);  // may be called again with the same effect

    EXPECT_NE(module.begin_load, nullptr);
    EXPECT_NE(module.load_increment, nullptr);
    EXPECT_NE(module.stop_load, nullptr);
    // The slot must be the very function the host's own loads use.
    EXPECT_EQ(module.begin_load, this->module().vtable().begin_load);
    EXPECT_EQ(module.load, other_load);
    EXPECT_EQ(module.load_animation, other_load_animation);
    EXPECT_EQ(module.save, other_save);
    EXPECT_EQ(module.load_xpm_data, nullptr);
}

// A build that pins a kernel path for the tests adds its question, and only that.
TEST_P(PluginRegistration, ExportsOnlyTheTwoEntryPoints) {
    ASSERT_FALSE(module().path().empty());
    std::set<std::string> want = {"fill_info", "fill_vtable"};
    // Only for sunimage, and only when the environment variable is set, is a third export
    // expected.
    if (GetParam().plugin == std::string("sunimage") && std::getenv("EXTRAKIT_SUNIMAGE_PATH"))
        want.insert("extrakit_sunimage_kernel_path");
    EXPECT_EQ(dynamic_exports(module().path()), want);
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginRegistration, ::testing::ValuesIn(kDecoderPlugins),
                         [](const auto& info) { return std::string(info.param.plugin); });

}  // namespace
}  // namespace extrakit::testing
