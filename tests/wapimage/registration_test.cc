// SPDX-License-Identifier: LGPL-2.1-or-later
// What the plug-in tells gdk-pixbuf about itself: the format record, the
// operation slots, and nothing exported beyond the two entry points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

// fill_info must fill the format record yet leave domain and disabled alone, so both are preset to
// marker values before the call and checked afterwards.
TEST(WbmpRegistration, FormatRecord) {
    GModule* handle = wbmp_module().handle();
    ASSERT_NE(handle, nullptr);
    gpointer fill_info = nullptr;
    ASSERT_TRUE(g_module_symbol(handle, "fill_info", &fill_info));
    GdkPixbufFormat info{};
    // If fill_info wrote domain, this marker would be gone and the check at the end would fail.
    info.domain = const_cast<gchar*>("left alone");
    info.disabled = TRUE;
    reinterpret_cast<GdkPixbufModuleFillInfoFunc>(fill_info)(&info);

    EXPECT_STREQ(info.name, "wbmp");
    ASSERT_NE(info.signature, nullptr);
    EXPECT_STREQ(info.signature[0].prefix, " ");
    EXPECT_STREQ(info.signature[0].mask, "z");
    EXPECT_EQ(info.signature[0].relevance, 1);
    // The signature array holds one pattern and then an entry whose fields are all null or zero,
    // which ends the list.
    EXPECT_EQ(info.signature[1].prefix, nullptr);
    EXPECT_EQ(info.signature[1].mask, nullptr);
    EXPECT_EQ(info.signature[1].relevance, 0);
    EXPECT_STREQ(info.description, "The WBMP image format");
    ASSERT_NE(info.mime_types, nullptr);
    EXPECT_STREQ(info.mime_types[0], "image/vnd.wap.wbmp");
    EXPECT_EQ(info.mime_types[1], nullptr);
    ASSERT_NE(info.extensions, nullptr);
    EXPECT_STREQ(info.extensions[0], "wbmp");
    EXPECT_EQ(info.extensions[1], nullptr);
    EXPECT_EQ(info.flags, 4u);
    EXPECT_STREQ(info.license, "LGPL");
    EXPECT_STREQ(info.domain, "left alone");
    EXPECT_TRUE(info.disabled);
}

// Stand-ins that show whether fill_vtable wrote over slots it does not own.
GdkPixbuf* other_load(FILE*, GError**) { return nullptr; }
GdkPixbufAnimation* other_load_animation(FILE*, GError**) { return nullptr; }
gboolean other_save(FILE*, GdkPixbuf*, gchar**, gchar**, GError**) { return FALSE; }

TEST(WbmpRegistration, VtableFillsOnlyTheLoadSlots) {
    gpointer fill_vtable = nullptr;
    ASSERT_TRUE(g_module_symbol(wbmp_module().handle(), "fill_vtable", &fill_vtable));
    GdkPixbufModule module{};
    module.load = other_load;
    module.load_animation = other_load_animation;
    module.save = other_save;
    reinterpret_cast<GdkPixbufModuleFillVtableFunc>(fill_vtable)(&module);
    EXPECT_NE(module.begin_load, nullptr);
    EXPECT_NE(module.load_increment, nullptr);
    EXPECT_NE(module.stop_load, nullptr);
    EXPECT_EQ(module.load, other_load);
    EXPECT_EQ(module.load_animation, other_load_animation);
    EXPECT_EQ(module.save, other_save);
    EXPECT_EQ(module.load_xpm_data, nullptr);
}

// WAPIMAGE_MODULE gives the path of the built plug-in. The vector comparison requires exactly
// these two names, in this order.
TEST(WbmpRegistration, ExportsOnlyTheTwoEntryPoints) {
    const char* path = std::getenv("WAPIMAGE_MODULE");
    ASSERT_NE(path, nullptr);
    const std::vector<std::string> want = {"fill_info", "fill_vtable"};
    EXPECT_EQ(exported_symbols(path), want);
}

}  // namespace
}  // namespace extrakit::testing
