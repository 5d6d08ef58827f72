// SPDX-License-Identifier: LGPL-2.1-or-later
// Loads an input-method plug-in the way the toolkit does: a GTypeModule whose
// load() opens the shared object and calls im_module_init, and whose unload()
// calls im_module_exit and closes it. One host per plug-in per process, since
// a type can only ever belong to one type module.
#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include <string>

namespace extrakit::testing {

using ImModuleList = void (*)(const GtkIMContextInfo***, int*);
using ImModuleInit = void (*)(GTypeModule*);
using ImModuleExit = void (*)();
using ImModuleCreate = GtkIMContext* (*)(const gchar*);

// What the host saw of the plug-in's type-id variable around its calls.
struct TypeIdTrace {
    GType before_init = 0;
    GType after_init = 0;
    GType after_exit = 0;
};

class ImModuleHost {
public:
    // The host for `path`, created on first use; `type_id_symbol` names the exported variable.
    static ImModuleHost& for_module(const std::string& path, const std::string& type_id_symbol);

    bool use();    // g_type_module_use: loads (and inits) on first use
    void unuse();  // g_type_module_unuse: exits and unloads on last use
    GTypeModule* type_module() const { return module_; }
    const TypeIdTrace& trace() const { return trace_; }
    int loads() const { return loads_; }

    // Valid while in use.
    ImModuleList list = nullptr;
    ImModuleCreate create = nullptr;

private:
    ImModuleHost(std::string path, std::string type_id_symbol);
    static gboolean load(GTypeModule* module);
    static void unload(GTypeModule* module);
    bool open();

    std::string path_;
    std::string type_id_symbol_;
    GTypeModule* module_ = nullptr;
    GModule* library_ = nullptr;
    ImModuleInit init_ = nullptr;
    ImModuleExit exit_ = nullptr;
    GType* type_id_ = nullptr;
    TypeIdTrace trace_;
    int loads_ = 0;
};

}  // namespace extrakit::testing
