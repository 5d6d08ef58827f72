// The same method in GTK+ 2 and in GTK 4 must behave the same: each typist
// types every case of the method through a real window of its toolkit, and
// the committed text and the preedit left after each case must agree. Where
// GTK 4 differs on purpose (it loses no key where GTK+ 2's simple context
// does), the case states what each toolkit leaves; otherwise both sides are
// measured against each other.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "im_plugins.h"
#include "typing_cases.h"
#include "typist_run.h"

namespace extrakit::testing {
namespace {

class Differential : public ::testing::TestWithParam<ImPlugin> {};

const Typed* find_typed(const std::map<std::string, Typed>& typed, const TypingCase& c,
                        const char* by) {
    const auto found = typed.find(c.name);
    if (found != typed.end()) return &found->second;
    ADD_FAILURE() << c.name << ": not typed by " << by;
    return nullptr;
}

Typed typed_as(const Leaves& leaves) { return {leaves.text, leaves.preedit}; }

// Where the toolkits differ outside our tables, each toolkit must give with
// our method exactly what it gives with its own simple context. Where our GTK 4
// modules differ from the GTK+ 2 plug-ins on purpose, each gives what the
// case states.
TEST_P(Differential, Gtk4TypesWhatGtk2Types) {
    const ImPlugin& plugin = GetParam();
    const MethodCases* method = cases_for(plugin.plugin);
    ASSERT_NE(method, nullptr);
    const auto gtk2 = typed_by("EXTRAKIT_GTK2_TYPIST", plugin, Context::ours);
    const auto gtk4 = typed_by("EXTRAKIT_GTK4_TYPIST", plugin, Context::ours);
    std::map<std::string, Typed> gtk2_plain, gtk4_plain;
    for (const TypingCase& c : method->cases) {
        if (c.toolkits_differ == nullptr || !gtk2_plain.empty()) continue;
        gtk2_plain = typed_by("EXTRAKIT_GTK2_TYPIST", plugin, Context::plain);
        gtk4_plain = typed_by("EXTRAKIT_GTK4_TYPIST", plugin, Context::plain);
    }
    for (const TypingCase& c : method->cases) {
        const Typed* in_gtk2 = find_typed(gtk2, c, "GTK+ 2");
        const Typed* in_gtk4 = find_typed(gtk4, c, "GTK 4");
        if (in_gtk2 == nullptr || in_gtk4 == nullptr) continue;
        if (c.intended.why != nullptr) {
            EXPECT_EQ(*in_gtk2, typed_as(c.intended.gtk2))
                << c.name << ": GTK+ 2 have (left), want (right)";
            EXPECT_EQ(*in_gtk4, typed_as(c.intended.gtk4))
                << c.name << ": GTK 4 have (left), want (right), as " << c.intended.why;
            continue;
        }
        if (c.toolkits_differ == nullptr) {
            EXPECT_EQ(*in_gtk4, *in_gtk2) << c.name << ": GTK 4 (left), GTK+ 2 (right)";
            continue;
        }
        const Typed* plain2 = find_typed(gtk2_plain, c, "GTK+ 2's simple context");
        const Typed* plain4 = find_typed(gtk4_plain, c, "GTK 4's simple context");
        if (plain2 == nullptr || plain4 == nullptr) continue;
        EXPECT_EQ(*in_gtk2, *plain2) << c.name << ": GTK+ 2 with ours (left), without (right)";
        EXPECT_EQ(*in_gtk4, *plain4) << c.name << ": GTK 4 with ours (left), without (right)";
        EXPECT_NE(*in_gtk4, *in_gtk2)
            << c.name << ": the toolkits agree now: " << c.toolkits_differ;
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, Differential, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

}  // namespace
}  // namespace extrakit::testing
