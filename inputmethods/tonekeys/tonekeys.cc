// The VIQR input method: Vietnamese letters from a base letter followed by
// ASCII shape and tone marks.
#include "im_frame.h"
#include "viqr_compose_seqs.h"

EXTRAKIT_IM_TYPE_ID(type_viqr_translit)

namespace extrakit::im {

const GtkIMContextInfo viqr_info = {
    "viqr", "Vietnamese (VIQR)", "gtk20", "/usr/share/locale", "vi",
};

constinit const Method method =
    describe(&viqr_info, "GtkIMContextViqr", viqr_compose_seqs, &type_viqr_translit);

}  // namespace extrakit::im
