#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The main job of extrakit in one go: build imgembed and the image loaders
# (nothing else), have netpbm write a small gradient as a Sun raster file, and
# show the start of the C source that imgembed makes of it through the build
# tree's loaders.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
[[ -f build/build.ninja ]] || meson setup build -Dwerror=true
meson compile -C build imgembed module_caches/loaders.cache

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pgmramp -diagonal 48 32 | pnmtorast -standard > "$work/gradient.ras"

echo "== imgembed --struct --name=gradient gradient.ras (first 20 lines)"
GDK_PIXBUF_MODULE_FILE=build/module_caches/loaders.cache \
  build/tool/imgembed --struct --name=gradient "$work/gradient.ras" > "$work/gradient.c"
head -n 20 "$work/gradient.c"
echo "== $(wc -l < "$work/gradient.c") lines in all"
