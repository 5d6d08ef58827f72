// SPDX-License-Identifier: LGPL-2.1-or-later
// Watches the one toolkit call through which a plug-in hands its table to a
// new context. The test executable defines gtk_im_context_simple_add_table
// itself (exported, so it takes precedence over the toolkit's for the
// plug-ins it opens), records each call and passes it on.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace extrakit::testing {

struct AddTableCall {
    GtkIMContextSimple* context;
    const guint16* data;
    int max_seq_len;
    int n_seqs;
};

// Every call since the last clear, in order.
std::vector<AddTableCall>& add_table_calls();

}  // namespace extrakit::testing
