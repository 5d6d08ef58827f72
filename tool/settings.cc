// SPDX-License-Identifier: LGPL-2.1-or-later
// Storage and initial values of the imgembed settings.
#include "settings.h"

#include <gdk-pixbuf/gdk-pixdata.h>

namespace {

// The initial values are named once so that the definitions and reset_settings cannot drift apart.
constexpr guint32 kInitialGenType = GDK_PIXDATA_DUMP_PIXDATA_STREAM;
// --extern clears only the static bit, so const stays set.
constexpr guint32 kInitialGenCtype = GDK_PIXDATA_DUMP_STATIC | GDK_PIXDATA_DUMP_CONST;
constexpr gboolean kInitialUseRle = TRUE;
constexpr gboolean kInitialWithDecoder = FALSE;
// Points at a literal. The command line repoints it to its own copy, and list mode to argument
// strings.
constexpr const gchar* kInitialImageName = "my_pixbuf";
constexpr gboolean kInitialBuildList = FALSE;

}  // namespace

guint32 gen_type = kInitialGenType;
guint32 gen_ctype = kInitialGenCtype;
gboolean use_rle = kInitialUseRle;
gboolean with_decoder = kInitialWithDecoder;
const gchar* image_name = kInitialImageName;
gboolean build_list = kInitialBuildList;

// Restores all six settings.
void reset_settings() {
    gen_type = kInitialGenType;
    gen_ctype = kInitialGenCtype;
    use_rle = kInitialUseRle;
    with_decoder = kInitialWithDecoder;
    image_name = kInitialImageName;
    build_list = kInitialBuildList;
}
