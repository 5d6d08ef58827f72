// SPDX-License-Identifier: LGPL-2.1-or-later
#include "component.h"

#include "ibus_methods.h"

namespace extrakit::im {
namespace {

constexpr const char* kLicense = "LGPL-2.1-or-later";
constexpr const char* kAuthor = "The extrakit developers";

// Builds one engine's description from a method: the name comes from engine_name, and the method's
// context name serves as both long name and description, translated in the method's domain.
IBusEngineDesc* engine_description(const IbusMethod& method) {
    const std::string name = engine_name(method);
    // The long names are the GTK modules' names, which GTK's own catalogues translate.
    return ibus_engine_desc_new_varargs(
        "name", name.c_str(), "longname", method.names->context_name, "description",
        method.names->context_name, "language", method.language, "license", kLicense, "author",
        kAuthor, "layout", "default", "symbol", method.symbol, "textdomain", method.names->domain,
        "rank", 0, nullptr);
}

}  // namespace

IBusComponent* extrakit_component(const char* exec) {
    // The component is started as the given executable with " --ibus" appended, so "/usr/bin/x"
    // becomes "/usr/bin/x --ibus"; the string is freed once the component is made.
    gchar* command_line = g_strconcat(exec, " --ibus", nullptr);
    IBusComponent* component = ibus_component_new_varargs(
        "name", kComponentName, "description", "extrakit input methods", "version",
        EXTRAKIT_VERSION, "license", kLicense, "author", kAuthor, "homepage", EXTRAKIT_HOMEPAGE,
        "command-line", command_line, "textdomain", "gtk20", nullptr);
    g_free(command_line);
    // Adds one engine per entry of ibus_methods, in table order.
    for (const IbusMethod& method : ibus_methods)
        ibus_component_add_engine(component, engine_description(method));
    return component;
}

}  // namespace extrakit::im
