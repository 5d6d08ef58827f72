// SPDX-License-Identifier: LGPL-2.1-or-later
// The Sun raster files the decoder tests share: small files with known
// pixels for every depth and both encodings, and generated files of odd
// widths that the piece and truncation tests run through.
#pragma once

#include "decoder_host.h"

#include <string>
#include <vector>

namespace extrakit::testing {

struct KnownImage {
    std::string name;
    Bytes file;
    int width, height;
    bool has_alpha;
    Bytes pixels;  // RGB or RGBA, rows packed
};

struct TestFile {
    std::string name;
    Bytes file;
};

std::vector<KnownImage> known_images();

// Every depth at widths 1 to 33, plain and run-length encoded.
std::vector<TestFile> generated_files();

// The known images and the generated files together.
std::vector<TestFile> all_test_files();

// The plug-in under test, opened once for the whole run.
const DecoderModule& sun_module();

// The updated reports of a complete image of `height` rows.
std::vector<Area> all_rows(int width, int height);

}  // namespace extrakit::testing
