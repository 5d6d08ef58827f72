#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The main job of extrakit in one go: build, draw a small gradient image
# with the project's own generator, and show the start of the C source
# that imgembed makes of it. Only the build tree's loaders are used.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
[[ -f build/build.ninja ]] || meson setup build -Dwerror=true
meson compile -C build

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench/make_sample_png 48 32 "$work/gradient.png"

echo "== imgembed --struct --name=gradient gradient.png (first 20 lines)"
GDK_PIXBUF_MODULE_FILE=build/caches/loaders.cache \
  build/tool/imgembed --struct --name=gradient "$work/gradient.png" > "$work/gradient.c"
head -n 20 "$work/gradient.c"
echo "== $(wc -l < "$work/gradient.c") lines in all"
