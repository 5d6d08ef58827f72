// SPDX-License-Identifier: LGPL-2.1-or-later
// The engine program: ibus-daemon starts it with --ibus when a user picks one
// of its engines; run by hand it registers its component itself, so it can be
// tried with a daemon that was not told about it. `--xml EXEC` prints the
// component file for the program installed as EXEC.
#include <ibus.h>

#include <cstdio>
#include <cstring>

#include "component.h"
#include "ibus_methods.h"
#include "method_engine.h"

namespace {

int print_component(const char* exec) {
    IBusComponent* component = extrakit::im::extrakit_component(exec);
    GString* xml = g_string_new("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    ibus_component_output(component, xml, 0);
    // Written as UTF-8 bytes whatever the locale: g_print would convert the symbols.
    std::fwrite(xml->str, 1, xml->len, stdout);
    g_string_free(xml, TRUE);
    g_object_unref(component);
    return 0;
}

void quit(IBusBus*, gpointer) { ibus_quit(); }

}  // namespace

int main(int argc, char** argv) {
    using namespace extrakit::im;
    if (argc == 3 && std::strcmp(argv[1], "--xml") == 0) return print_component(argv[2]);
    const bool started_by_daemon = argc == 2 && std::strcmp(argv[1], "--ibus") == 0;
    if (argc > 1 && !started_by_daemon) {
        g_printerr("usage: %s [--ibus | --xml EXEC]\n", argv[0]);
        return 2;
    }
    ibus_init();
    IBusBus* bus = ibus_bus_new();
    if (!ibus_bus_is_connected(bus)) {
        g_printerr("%s: no ibus-daemon to connect to\n", argv[0]);
        return 1;
    }
    // The engines live as long as the daemon that uses them.
    g_signal_connect(bus, "disconnected", G_CALLBACK(quit), nullptr);
    IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
    for (const IbusMethod& method : ibus_methods)
        ibus_factory_add_engine(factory, engine_name(method).c_str(), method_engine_get_type());
    if (started_by_daemon) {
        ibus_bus_request_name(bus, kComponentName, 0);
    } else {
        IBusComponent* component = extrakit_component(argv[0]);
        ibus_bus_register_component(bus, component);
        g_object_unref(component);
    }
    ibus_main();
    g_object_unref(factory);
    g_object_unref(bus);
    return 0;
}
