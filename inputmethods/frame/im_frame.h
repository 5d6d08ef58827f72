// SPDX-License-Identifier: LGPL-2.1-or-later
// The module frame shared by every input-method plug-in. A plug-in defines
// `method` (its description record, type name, table and type-id variable);
// the frame supplies the four exports the toolkit looks up, the type
// registration and the instance set-up that adds the table.
#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include "compose_table.h"
#include "method_names.h"

namespace extrakit::im {

struct Method {
    // The one-entry list im_module_list hands out: constant data, set at load.
    const GtkIMContextInfo* info_list[1];
    const char* type_name;  // from the method's names
    const guint16* table;   // static; handed to every context by address
    int rows;
    GType* type_id;  // the plug-in's exported type-id variable
};

// Defined by each plug-in.
extern const Method method;

// The toolkit's description record; its members predate const.
constexpr GtkIMContextInfo gtk2_info(const MethodNames& names) {
    return {names.context_id, names.context_name, names.domain, kDomainDirname,
            names.default_locales};
}

// `info` is the static record made by gtk2_info(names).
template <std::size_t Words>
constexpr Method describe(const GtkIMContextInfo* info, const MethodNames& names,
                          const ComposeTable<Words>& table, GType* type_id) {
    return Method{
        {info}, names.type_name, table.data(), static_cast<int>(row_count(table)), type_id};
}

}  // namespace extrakit::im

// The four functions and the plug-in's type-id variable are its only exports.
#define EXTRAKIT_IM_EXPORT extern "C" __attribute__((visibility("default")))
#define EXTRAKIT_IM_TYPE_ID(name)                          \
    extern "C" {                                           \
    __attribute__((visibility("default"))) GType name = 0; \
    }
