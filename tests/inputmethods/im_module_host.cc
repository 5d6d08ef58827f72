// SPDX-License-Identifier: LGPL-2.1-or-later
// See im_module_host.h.
#include "im_module_host.h"

#include <map>
#include <memory>

namespace extrakit::testing {
namespace {

// Instance and class structs of the host type; they add nothing to GTypeModule and only give GType
// the sizes to allocate.
struct HostModule {
    GTypeModule parent;
};
struct HostModuleClass {
    GTypeModuleClass parent;
};

// Writes through out only when the symbol is found; otherwise it returns false and leaves out as
// it was.
template <typename Fn>
bool lookup(GModule* library, const char* name, Fn* out) {
    gpointer symbol = nullptr;
    if (!g_module_symbol(library, name, &symbol)) return false;
    *out = reinterpret_cast<Fn>(symbol);
    return true;
}

}  // namespace

ImModuleHost& ImModuleHost::for_module(const std::string& path, const std::string& type_id_symbol) {
    // Hosts live as long as the process: a type module that registered a type must not go away.
    static std::map<std::string, std::unique_ptr<ImModuleHost>> hosts;
    // Keyed by path alone: a later call with the same path and another type_id_symbol gets the
    // first host.
    auto& host = hosts[path];
    if (!host) host.reset(new ImModuleHost(path, type_id_symbol));
    return *host;
}

ImModuleHost::ImModuleHost(std::string path, std::string type_id_symbol)
    : path_(std::move(path)), type_id_symbol_(std::move(type_id_symbol)) {
    // A real host has the toolkit loaded for good; without this reference the
    // toolkit would come and go with the plug-in while its types stay registered.
    g_type_ensure(GTK_TYPE_IM_CONTEXT_SIMPLE);
    // Registered once per process through the local static; the class init points load and unload
    // at the static members below.
    static const GType host_type = g_type_register_static_simple(
        G_TYPE_TYPE_MODULE, "ExtrakitTestImModuleHost", sizeof(HostModuleClass),
        [](gpointer klass, gpointer) {
            G_TYPE_MODULE_CLASS(klass)->load = ImModuleHost::load;
            G_TYPE_MODULE_CLASS(klass)->unload = ImModuleHost::unload;
        },
        sizeof(HostModule), nullptr, static_cast<GTypeFlags>(0));
    module_ = G_TYPE_MODULE(g_object_new(host_type, nullptr));
    g_type_module_set_name(module_, path_.c_str());
    // load and unload get only the GTypeModule, and they reach this host through this key.
    g_object_set_data(G_OBJECT(module_), "host", this);
}

bool ImModuleHost::use() { return g_type_module_use(module_) == TRUE; }

void ImModuleHost::unuse() { g_type_module_unuse(module_); }

bool ImModuleHost::open() {
    library_ = g_module_open(path_.c_str(), static_cast<GModuleFlags>(0));
    if (library_ == nullptr) return false;
    // The && chain stops at the first missing symbol; load then closes the library that was left
    // open.
    return lookup(library_, "im_module_list", &list) &&
           lookup(library_, "im_module_init", &init_) &&
           lookup(library_, "im_module_exit", &exit_) &&
           lookup(library_, "im_module_create", &create) &&
           lookup(library_, type_id_symbol_.c_str(), &type_id_);
}

gboolean ImModuleHost::load(GTypeModule* module) {
    auto* host = static_cast<ImModuleHost*>(g_object_get_data(G_OBJECT(module), "host"));
    if (!host->open()) {
        g_warning("cannot load %s: %s", host->path_.c_str(), g_module_error());
        if (host->library_ != nullptr) g_module_close(host->library_);
        host->library_ = nullptr;
        return FALSE;
    }
    ++host->loads_;
    // Reading the variable around im_module_init shows whether init sets it: after a fresh open it
    // reads 0 before and the registered GType after.
    host->trace_.before_init = *host->type_id_;
    host->init_(module);
    host->trace_.after_init = *host->type_id_;
    return TRUE;
}

void ImModuleHost::unload(GTypeModule* module) {
    auto* host = static_cast<ImModuleHost*>(g_object_get_data(G_OBJECT(module), "host"));
    // exit_ runs while the library is still mapped; list and create are cleared because they point
    // into it, while init_, exit_ and type_id_ wait for the next open to overwrite them.
    host->exit_();
    host->trace_.after_exit = *host->type_id_;
    g_module_close(host->library_);
    host->library_ = nullptr;
    host->list = nullptr;
    host->create = nullptr;
}

}  // namespace extrakit::testing
