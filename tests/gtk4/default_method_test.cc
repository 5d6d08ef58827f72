// GTK 4 makes any module it finds the default of a program that picks no
// method. Ours must stay out of such a program and serve only one that asks,
// here through the gtk-im-module setting. Each test runs in a process of its
// own (a module decides when GTK 4 first loads it).
#include <gtest/gtest.h>

#include <string>

#include "gtk4_window.h"
#include "im_plugins.h"
#include "keysyms.h"

namespace extrakit::testing {
namespace {

const std::vector<guint> kPrivet = {'P', 'r', 'i', 'v', 'e', 't', im::kReturn};

std::string typed_into_entry(const std::vector<guint>& keys) {
    GtkWidget* entry = gtk_entry_new();
    if (focused_window(entry) == nullptr || !gtk_widget_grab_focus(entry)) return "";
    press_keys(keys);
    return gtk_editable_get_text(GTK_EDITABLE(entry));
}

TEST(Gtk4DefaultMethod, NothingPickedLeavesGtkDefault) {
    g_unsetenv("GTK_IM_MODULE");
    ASSERT_TRUE(ensure_gtk4_display());
    EXPECT_EQ(typed_into_entry(kPrivet), "Privet");
    for (const ImPlugin& p : kImPlugins) {
        EXPECT_EQ(g_type_from_name(p.type_name), 0u) << "have " << p.type_name << " registered";
    }
}

TEST(Gtk4DefaultMethod, PickedBySetting) {
    g_unsetenv("GTK_IM_MODULE");
    ASSERT_TRUE(ensure_gtk4_display());
    g_object_set(gtk_settings_get_default(), "gtk-im-module", "cyrillic_translit", nullptr);
    EXPECT_EQ(typed_into_entry(kPrivet), "Привет");
}

// Picked by the settings file under XDG_CONFIG_HOME, which the README's
// text was copied into (tests/install/check_readme_settings.py).
TEST(Gtk4DefaultMethod, PickedBySettingsFile) {
    const char* config = g_getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr) << "XDG_CONFIG_HOME is not set";
    char* file = g_build_filename(config, "gtk-4.0", "settings.ini", nullptr);
    const bool present = g_file_test(file, G_FILE_TEST_IS_REGULAR);
    g_free(file);
    ASSERT_TRUE(present) << "no gtk-4.0/settings.ini under " << config;
    g_unsetenv("GTK_IM_MODULE");
    ASSERT_TRUE(ensure_gtk4_display());
    EXPECT_EQ(typed_into_entry(kPrivet), "Привет");
}

}  // namespace
}  // namespace extrakit::testing
