// SPDX-License-Identifier: LGPL-2.1-or-later
// The IBus engines through a private ibus-daemon, as a client program meets
// them: the daemon offers our six engines and no other, and each engine types
// every case of the shared typing-case table (tests/inputmethods) as the GTK 4
// module of its method does, so the two frames cannot drift apart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bus_typist.h"
#include "gtk4_window.h"
#include "ibus_environment.h"
#include "im_plugins.h"
#include "module_files.h"
#include "typing_cases.h"
#include "typist_steps.h"

namespace extrakit::testing {
namespace {

std::string engine_of(const ImPlugin& plugin) {
    return std::string("extrakit:") + plugin.context_id;
}

TEST(IbusDaemon, OffersOurEnginesAndNoOther) {
    IBusBus* bus = test_ibus().bus();
    ASSERT_NE(bus, nullptr);
    std::set<std::string> have, want;
    for (const ImPlugin& plugin : kImPlugins) want.insert(engine_of(plugin));
    GList* engines = ibus_bus_list_engines(bus);
    for (GList* e = engines; e != nullptr; e = e->next) {
        IBusEngineDesc* desc = IBUS_ENGINE_DESC(e->data);
        const std::string name = ibus_engine_desc_get_name(desc);
        have.insert(name);
        for (const ImPlugin& plugin : kImPlugins) {
            if (name != engine_of(plugin)) continue;
            EXPECT_STREQ(ibus_engine_desc_get_longname(desc), plugin.context_name) << name;
            EXPECT_STRNE(ibus_engine_desc_get_language(desc), "") << name;
            EXPECT_STRNE(ibus_engine_desc_get_symbol(desc), "") << name;
            EXPECT_STREQ(ibus_engine_desc_get_layout(desc), "default") << name;
        }
    }
    g_list_free_full(engines, g_object_unref);
    EXPECT_EQ(have, want);
}

// Alt, Super (which X reports as Mod4), Hyper and Meta end a sequence as
// Control does: what the preedit shows is committed, then the key goes to the
// program unhandled.
TEST(IbusEngineKeys, EveryShortcutModifierEndsTheSequence) {
    ASSERT_TRUE(ensure_gtk4_display());
    const guint modifiers[] = {IBUS_CONTROL_MASK, IBUS_MOD1_MASK,  IBUS_MOD4_MASK,
                               IBUS_SUPER_MASK,   IBUS_HYPER_MASK, IBUS_META_MASK};
    for (guint modifier : modifiers) {
        BusTypist typist(test_ibus().bus(), "extrakit:cyrillic_translit");
        ASSERT_TRUE(typist.ready());
        typist.press({'S', 'H'});
        EXPECT_EQ(typist.preedit(), "Ш") << "modifier " << modifier;
        EXPECT_FALSE(typist.key_event('x', modifier)) << "modifier " << modifier;
        EXPECT_EQ(typist.text().rfind("Ш", 0), 0u)
            << "modifier " << modifier << ": have \"" << typist.text() << "\"";
        EXPECT_EQ(typist.preedit(), "") << "modifier " << modifier;
    }
}

// A release is the engine's only when the press was: a client matches them
// by key code, which stays when Shift is let go first; a client that sends
// no key code, by keysym. A key that ends a sequence of ours goes back to the
// client forwarded after the commit, so the engine takes its press.
TEST(IbusEngineKeys, ReleasesGoWhereTheirPressesWent) {
    ASSERT_TRUE(ensure_gtk4_display());
    BusTypist typist(test_ibus().bus(), "extrakit:cyrillic_translit");
    ASSERT_TRUE(typist.ready());
    constexpr guint kKeycodeOfS = 39, kKeycodeOf1 = 10, kKeycodeOf2 = 11;
    EXPECT_TRUE(typist.key_event('S', IBUS_SHIFT_MASK, kKeycodeOfS));
    EXPECT_TRUE(typist.key_event('s', IBUS_RELEASE_MASK, kKeycodeOfS));
    EXPECT_TRUE(typist.key_event('1', 0, kKeycodeOf1));
    EXPECT_TRUE(typist.key_event('1', IBUS_RELEASE_MASK, kKeycodeOf1));
    EXPECT_FALSE(typist.key_event('2', 0, kKeycodeOf2));
    EXPECT_FALSE(typist.key_event('2', IBUS_RELEASE_MASK, kKeycodeOf2));
    EXPECT_TRUE(typist.key_event('a', 0));
    EXPECT_TRUE(typist.key_event('a', IBUS_RELEASE_MASK));
    EXPECT_FALSE(typist.key_event('e', IBUS_RELEASE_MASK)) << "a release with no press";
    EXPECT_EQ(typist.text(), "С12а");
    EXPECT_EQ(typist.preedit(), "");
}

class IbusEngine : public ::testing::TestWithParam<ImPlugin> {};

// What a case leaves in the text field and the preedit.
struct Typed {
    std::string text;
    std::string preedit;
    bool operator==(const Typed&) const = default;
};

void PrintTo(const Typed& t, std::ostream* out) {
    *out << '"' << t.text << "\" preedit \"" << t.preedit << '"';
}

Typed type_case(IBusBus* bus, const ImPlugin& plugin, const TypingCase& c) {
    if (!ensure_gtk4_display()) return {};
    BusTypist typist(bus, engine_of(plugin));
    EXPECT_TRUE(typist.ready());
    if (!typist.ready()) return {};
    EXPECT_EQ(typist.engine(), engine_of(plugin));
    type_steps(
        c.keys, [&](const std::vector<guint>& keys) { typist.press(keys); },
        [&] { typist.change_focus(); }, [&] { typist.reset(); });
    return {typist.text(), typist.preedit()};
}

// Where a dead key or compose sequence of the system, none of the table's,
// is pending, it is the client's and not the engine's: the engine hands its
// keys to the client, whose own handling (here GTK 4's simple context) goes
// on as it does behind any IBus engine. The GTK 4 modules end such a sequence
// before a shortcut key, which no IBus engine can do for the client.
struct ClientsOwn {
    const char* plugin;
    const char* name;
    const char* why;
    Leaves ibus;
};

const ClientsOwn kClientsOwn[] = {
    {"slavkeys",
     "dead_acute_ctrl_s",
     "the dead key is the client's: GTK 4's simple context keeps it over Ctrl+S and takes the "
     "key; the engine types the letter after it",
     {"а", "´"}},
};

const ClientsOwn* clients_own(const ImPlugin& plugin, const TypingCase& c) {
    for (const ClientsOwn& own : kClientsOwn) {
        if (own.plugin == std::string(plugin.plugin) && own.name == std::string(c.name))
            return &own;
    }
    return nullptr;
}

// Each engine leaves what the table says the GTK 4 module leaves, which the
// differential test holds the GTK 4 module to.
TEST_P(IbusEngine, TypesWhatGtk4Types) {
    const ImPlugin& plugin = GetParam();
    const MethodCases* method = cases_for(plugin.plugin);
    ASSERT_NE(method, nullptr);
    IBusBus* bus = test_ibus().bus();
    ASSERT_NE(bus, nullptr);
    for (const TypingCase& c : method->cases) {
        const Typed have = type_case(bus, plugin, c);
        if (const ClientsOwn* own = clients_own(plugin, c)) {
            EXPECT_EQ(have, (Typed{own->ibus.text, own->ibus.preedit}))
                << c.name << ": IBus have (left), want (right), as " << own->why;
            continue;
        }
        const Leaves want = c.in_gtk4();
        EXPECT_EQ(have, (Typed{want.text, want.preedit}))
            << c.name << ": IBus have (left), GTK 4 want (right)"
            << (c.why != nullptr ? std::string(", as ") + c.why : std::string());
    }
    // GTK 4 in this process, which stands for the client, loaded no module
    // of the system (IBus's own GTK 4 module among them).
    const std::string dir = std::string(g_getenv("GTK_PATH")) + "/";
    for (const std::string& file : mapped_im_modules())
        EXPECT_EQ(file.rfind(dir, 0), 0u) << "have loaded " << file;
}

INSTANTIATE_TEST_SUITE_P(Plugins, IbusEngine, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

}  // namespace
}  // namespace extrakit::testing
