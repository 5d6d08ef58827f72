// SPDX-License-Identifier: LGPL-2.1-or-later
// The frame every input-method plug-in compiles in: the four exports the
// toolkit looks up, the registration of the plug-in's context type and the
// instance set-up that hands each new context the plug-in's static table.
#include "im_frame.h"

#include <cstring>

namespace extrakit::im {
namespace {

void class_init(gpointer, gpointer) {}

void instance_init(GTypeInstance* instance, gpointer) {
    // The toolkit only reads the table; its parameter predates const.
    gtk_im_context_simple_add_table(GTK_IM_CONTEXT_SIMPLE(instance),
                                    const_cast<guint16*>(method.table), static_cast<gint>(kMaxKeys),
                                    method.rows);
}

const GTypeInfo object_info = {
    sizeof(GtkIMContextSimpleClass), nullptr, nullptr,       class_init, nullptr, nullptr,
    sizeof(GtkIMContextSimple),      0,       instance_init, nullptr,
};

void register_type(GTypeModule* module) {
    *method.type_id =
        g_type_module_register_type(module, gtk_im_context_simple_get_type(), method.type_name,
                                    &object_info, static_cast<GTypeFlags>(0));
}

}  // namespace
}  // namespace extrakit::im

using extrakit::im::method;

EXTRAKIT_IM_EXPORT void im_module_list(const GtkIMContextInfo*** contexts, int* n_contexts) {
    // The caller only reads the list; the parameter predates const.
    *contexts = const_cast<const GtkIMContextInfo**>(method.info_list);
    *n_contexts = G_N_ELEMENTS(method.info_list);
}

EXTRAKIT_IM_EXPORT void im_module_init(GTypeModule* module) { extrakit::im::register_type(module); }

EXTRAKIT_IM_EXPORT void im_module_exit(void) {}

EXTRAKIT_IM_EXPORT GtkIMContext* im_module_create(const gchar* context_id) {
    if (std::strcmp(context_id, method.info_list[0]->context_id) != 0) return nullptr;
    return GTK_IM_CONTEXT(g_object_new(*method.type_id, nullptr));
}
