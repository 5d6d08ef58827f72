// SPDX-License-Identifier: LGPL-2.1-or-later
// The steps of a case as both typists take them: runs of keys typed through
// the X server, split where the case changes the focus or resets the context.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

#include "typing_cases.h"

namespace extrakit::testing {

template <typename Press, typename ChangeFocus, typename Reset>
void type_steps(const std::vector<guint>& keys, Press press, ChangeFocus change_focus,
                Reset reset) {
    std::vector<guint> run;
    for (guint key : keys) {
        if (key != kFocusChange && key != kReset) {
            run.push_back(key);
            continue;
        }
        if (!run.empty()) press(run);
        run.clear();
        if (key == kFocusChange)
            change_focus();
        else
            reset();
    }
    if (!run.empty()) press(run);
}

// The context's preedit text; both toolkits name the call the same.
template <typename Context>
std::string preedit_of(Context* context) {
    char* text = nullptr;
    gtk_im_context_get_preedit_string(context, &text, nullptr, nullptr);
    std::string preedit = text != nullptr ? text : "";
    g_free(text);
    return preedit;
}

}  // namespace extrakit::testing
