// SPDX-License-Identifier: LGPL-2.1-or-later
// Every input-method plug-in as the toolkit's module host meets it: its one
// description, its context type, the ids it turns down, its table handed over
// once by address, its exports and its place in the build tree's module cache.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "add_table_spy.h"
#include "im_module_host.h"
#include "im_plugins.h"
#include "tool_lines.h"

namespace extrakit::testing {
namespace {

// Hosts are process-wide, so a test that calls use() must end with unuse(); otherwise the next
// test on that plug-in finds it loaded and init does not run again.
class ImModule : public ::testing::TestWithParam<ImPlugin> {
protected:
    void SetUp() override {
        path_ = module_path(GetParam());
        // A failed ASSERT in SetUp skips the test body, so no test runs without a module path.
        ASSERT_FALSE(path_.empty()) << "the build made no " << GetParam().plugin;
        host_ = &ImModuleHost::for_module(path_, GetParam().type_id_symbol);
    }
    // Loads and inits the plug-in unless it is already in use.
    void use() { ASSERT_TRUE(host_->use()) << "cannot load " << path_; }

    std::string path_;
    ImModuleHost* host_ = nullptr;
};

// The field values come from the table entry, except domain_dirname, which every plug-in must
// share.
void expect_description(const GtkIMContextInfo* have, const ImPlugin& want) {
    ASSERT_NE(have, nullptr);
    EXPECT_STREQ(have->context_id, want.context_id);
    EXPECT_STREQ(have->context_name, want.context_name);
    EXPECT_STREQ(have->domain, want.domain);
    EXPECT_STREQ(have->domain_dirname, kDomainDirname);
    EXPECT_STREQ(have->default_locales, want.default_locales);
}

TEST_P(ImModule, ListsOneDescriptionBeforeAndAfterInit) {
    // GModule returns the already-loaded object for a file that is open, so this handle and the
    // host's share one mapping and their list pointers can be compared.
    GModule* raw = g_module_open(path_.c_str(), static_cast<GModuleFlags>(0));
    ASSERT_NE(raw, nullptr) << g_module_error();
    gpointer symbol = nullptr;
    ASSERT_TRUE(g_module_symbol(raw, "im_module_list", &symbol));
    auto list = reinterpret_cast<ImModuleList>(symbol);

    const GtkIMContextInfo** before = nullptr;
    // -1 is not a count the plug-in could report, so a list that never writes the count fails the
    // check.
    int n_before = -1;
    list(&before, &n_before);
    ASSERT_EQ(n_before, 1);
    expect_description(before[0], GetParam());

    use();
    const GtkIMContextInfo** after = nullptr;
    int n_after = -1;
    host_->list(&after, &n_after);
    EXPECT_EQ(n_after, 1);
    // The same array pointer before and after init: im_module_init must not replace the
    // description.
    EXPECT_EQ(after, before) << "have a new list pointer after init";
    EXPECT_EQ(after[0], before[0]);
    expect_description(after[0], GetParam());
    host_->unuse();
    g_module_close(raw);
}

TEST_P(ImModule, CreatesNewContextsOfItsType) {
    use();
    GtkIMContext* first = host_->create(GetParam().context_id);
    GtkIMContext* second = host_->create(GetParam().context_id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two calls must give two objects, both of the type the plug-in registered.
    EXPECT_NE(first, second);
    GType type = G_OBJECT_TYPE(first);
    EXPECT_STREQ(g_type_name(type), GetParam().type_name);
    EXPECT_EQ(G_OBJECT_TYPE(second), type);
    EXPECT_EQ(g_type_parent(type), GTK_TYPE_IM_CONTEXT_SIMPLE);
    // Proves the type was registered through the GTypeModule this host passed to init.
    EXPECT_EQ(g_type_get_plugin(type), G_TYPE_PLUGIN(host_->type_module()));
    EXPECT_EQ(type, host_->trace().after_init) << "have a context not of the registered type";
    EXPECT_EQ(G_OBJECT(first)->ref_count, 1u) << "the caller must own the only reference";
    g_object_unref(first);
    g_object_unref(second);
    host_->unuse();
}

TEST_P(ImModule, RefusesEveryOtherId) {
    use();
    std::vector<std::string> refused = GetParam().refused_ids;
    for (const ImPlugin& other : kImPlugins) {
        // Compares contents, since context_id is a char pointer; for hookkeys this adds the five
        // other plug-ins' ids to its five near misses, ten refusals in all.
        if (other.context_id != std::string(GetParam().context_id))
            refused.push_back(other.context_id);
    }
    for (const std::string& id : refused) {
        GtkIMContext* have = host_->create(id.c_str());
        EXPECT_EQ(have, nullptr) << "have a context for \"" << id << "\"";
        if (have != nullptr) g_object_unref(have);
    }
    host_->unuse();
}

// The toolkit keeps a pointer to the table, not a copy: each context must get
// the plug-in's own static words, once, with its row count.
TEST_P(ImModule, EachContextHoldsTheStaticTableOnce) {
    use();
    // Cleared after use(), so only the calls made by the two creates below are counted.
    add_table_calls().clear();
    GtkIMContext* first = host_->create(GetParam().context_id);
    GtkIMContext* second = host_->create(GetParam().context_id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto calls = add_table_calls();
    ASSERT_EQ(calls.size(), 2u) << "want one table per context";
    EXPECT_EQ(calls[0].context, GTK_IM_CONTEXT_SIMPLE(first));
    EXPECT_EQ(calls[1].context, GTK_IM_CONTEXT_SIMPLE(second));
    EXPECT_EQ(calls[0].data, calls[1].data)
        << "have a table per context, want the one static table";
    for (const AddTableCall& call : calls) {
        // Each plug-in must declare sequences of at most four keys, and n_seqs must equal the
        // header's row count.
        EXPECT_EQ(call.max_seq_len, 4);
        EXPECT_EQ(static_cast<std::size_t>(call.n_seqs), GetParam().rows);
        Dl_info where{};
        // dladdr names the loaded object that contains the table's address; comparing it with
        // path_ relies on the loaded name being the same string as the module path.
        ASSERT_NE(dladdr(call.data, &where), 0);
        EXPECT_STREQ(where.dli_fname, path_.c_str()) << "the table must lie in the plug-in itself";
    }
    for (GtkIMContext* context : {first, second}) {
        // One entry in the context's own list matches the one recorded call: no second table was
        // added another way.
        EXPECT_EQ(g_slist_length(GTK_IM_CONTEXT_SIMPLE(context)->tables), 1u);
        g_object_unref(context);
    }
    host_->unuse();
}

TEST_P(ImModule, ExportsOnlyTheHostInterface) {
    std::set<std::string> want = {"im_module_create", "im_module_exit", "im_module_init",
                                  "im_module_list", GetParam().type_id_symbol};
    // Set equality: one extra or one missing export fails.
    EXPECT_EQ(dynamic_exports(path_), want);
}

// The plug-ins need nothing from the C++ runtime: a toolkit program that loads
// one should not get libstdc++ with it.
TEST_P(ImModule, NeedsOnlyGlibGobjectAndGtk) {
    const std::set<std::string> have = needed_libraries(path_);
    const std::set<std::string> allowed = {"libglib-2.0.so.0", "libgobject-2.0.so.0",
                                           "libgtk-x11-2.0.so.0", "libc.so.6"};
    EXPECT_TRUE(have.count("libgtk-x11-2.0.so.0")) << "have no GTK+ 2 among the needed libraries";
    for (const std::string& library : have) {
        EXPECT_TRUE(allowed.count(library)) << "have " << library << " needed, want none of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, ImModule, ::testing::ValuesIn(kImPlugins),
                         [](const auto& info) { return plugin_test_name(info.param); });

// The cache the tests hand the toolkit names our six plug-ins and nothing else.
TEST(ImModuleCache, ListsExactlyTheBuildTreePlugins) {
    const char* cache = g_getenv("GTK_IM_MODULE_FILE");
    ASSERT_NE(cache, nullptr);
    std::ifstream in(cache);
    ASSERT_TRUE(in) << "cannot read " << cache;
    std::set<std::string> have_paths, have_ids, want_paths, want_ids;
    const std::regex quoted("\"([^\"]*)\"");
    // A line's quoted strings become its fields: a line with one is a module path; a line with
    // several, such as "cedilla" "Cedilla" and so on, is a context description whose first field
    // is the id.
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are skipped; a line with no quoted string adds nothing either.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::sregex_iterator m(line.begin(), line.end(), quoted), end; m != end; ++m) {
            fields.push_back((*m)[1]);
        }
        if (fields.size() == 1)
            have_paths.insert(fields[0]);
        else if (!fields.empty())
            have_ids.insert(fields[0]);
    }
    for (const ImPlugin& p : kImPlugins) {
        want_paths.insert(module_path(p));
        want_ids.insert(p.context_id);
    }
    // Sets, so the comparison ignores order and duplicates; a missing or extra plug-in in the
    // cache fails.
    EXPECT_EQ(have_paths, want_paths);
    EXPECT_EQ(have_ids, want_ids);
}

}  // namespace
}  // namespace extrakit::testing
