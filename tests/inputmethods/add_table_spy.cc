// SPDX-License-Identifier: LGPL-2.1-or-later
// See add_table_spy.h. The executable must be linked with export_dynamic.
#include "add_table_spy.h"

#include <dlfcn.h>

namespace extrakit::testing {

// A function-local static, so it exists before the first intercepted call whatever order files
// initialise in; it is never cleared here, callers clear it.
std::vector<AddTableCall>& add_table_calls() {
    static std::vector<AddTableCall> calls;
    return calls;
}

}  // namespace extrakit::testing

extern "C" void gtk_im_context_simple_add_table(GtkIMContextSimple* context, guint16* data,
                                                gint max_seq_len, gint n_seqs) {
    using AddTable = void (*)(GtkIMContextSimple*, guint16*, gint, gint);
    // RTLD_NEXT skips this definition and finds the next one in lookup order, the toolkit's; it is
    // resolved once, on the first call.
    static const auto toolkit_add_table =
        reinterpret_cast<AddTable>(dlsym(RTLD_NEXT, "gtk_im_context_simple_add_table"));
    extrakit::testing::add_table_calls().push_back({context, data, max_seq_len, n_seqs});
    toolkit_add_table(context, data, max_seq_len, n_seqs);
}
