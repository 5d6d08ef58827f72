// SPDX-License-Identifier: LGPL-2.1-or-later
// GTK 4 makes any module it finds the default of a program that picks no
// method. Ours must stay out of such a program and serve only one that asks,
// here through the gtk-im-module setting. Each test runs in a process of its
// own (a module decides when GTK 4 first loads it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// What our modules said under the log domain "extrakit".
std::vector<std::string>& our_messages() {
    static std::vector<std::string> messages;
    return messages;
}

GLogWriterOutput keep_ours(GLogLevelFlags level, const GLogField* fields, gsize n_fields,
                           gpointer) {
    std::string domain, message;
    for (gsize i = 0; i < n_fields; ++i) {
        const std::string key = fields[i].key;
        const char* value = static_cast<const char*>(fields[i].value);
        if (key == "GLIB_DOMAIN" && value != nullptr) domain = value;
        if (key == "MESSAGE" && value != nullptr) message = value;
    }
    if (domain == "extrakit") our_messages().push_back(message);
    return g_log_writer_default(level, fields, n_fields, nullptr);
}

// A misspelt id leaves GTK 4's default in place, and each of our modules
// says, under G_MESSAGES_DEBUG=extrakit, that it was not asked for and what was.
TEST(Gtk4DefaultMethod, MisspeltIdIsReported) {
    g_log_set_writer_func(keep_ours, nullptr, nullptr);
    g_setenv("G_MESSAGES_DEBUG", "extrakit", TRUE);
    g_setenv("GTK_IM_MODULE", "cyrilic", TRUE);
    ASSERT_TRUE(ensure_gtk4_display());
    EXPECT_EQ(typed_into_entry(kPrivet), "Privet");
    const std::string want = "cyrillic_translit: not offered; GTK_IM_MODULE is \"cyrilic\"";
    bool said = false;
    for (const std::string& m : our_messages()) said = said || m.rfind(want, 0) == 0;
    EXPECT_TRUE(said) << "no message starting \"" << want << "\" among " << our_messages().size();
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
