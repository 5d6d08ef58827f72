#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Renders the README's pictures from a build tree: the six input methods in
# text entries after typing a word in each (GTK+ 2, GTK 4, and GTK 4 through
# IBus with our engines), and a strip of sample images of
# every Sun raster depth and encoding and a WBMP, decoded by our plug-ins.
# Runs its own Xvfb so it works on a headless machine and never touches the
# user's display; the build tree's module caches are the only ones used.
#
# Usage: scripts/render_pictures.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=pictures

ninja -C "$build" module_caches/loaders.cache module_caches/immodules.cache \
  pictures/render/im_entries pictures/render/sample_strip >/dev/null
export GDK_PIXBUF_MODULE_FILE=$build/module_caches/loaders.cache
export GTK_IM_MODULE_FILE=$build/module_caches/immodules.cache
if [[ -z $(fc-list :lang=th) ]]; then
  echo "render_pictures: no Thai font (Debian: fonts-thai-tlwg); the Thai entry shows boxes" >&2
fi

work=$(mktemp -d)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid"; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Samples with known pixels, made by netpbm and the test suite's own writer.
/usr/bin/python3 - "$work" <<'PY'
import sys
sys.path.insert(0, "tests/clients")
import sample_images
sample_images.all_samples(sys.argv[1])
PY

strip_args=()
for depth in 1 8 24 32; do
  strip_args+=("$depth-bit" "$work/depth$depth.ras" "$depth-bit RLE" "$work/depth$depth-rle.ras")
done
strip_args+=(WBMP "$work/bilevel.wbmp")

"$build/pictures/render/im_entries" "$out/input-methods.png"
"$build/pictures/render/sample_strip" "$out/decoded-samples.png" "${strip_args[@]}"
# The GTK 4 entries, where the build has the GTK 4 modules: the program asks
# for all six methods, as ours serve only a program that asks for them.
if ninja -C "$build" pictures/render/gtk4_entries module_caches/gtk4-immodules.stamp >/dev/null 2>&1; then
  GTK_PATH=$build/module_caches/gtk4 GDK_BACKEND=x11 \
    GTK_IM_MODULE=cedilla:cyrillic_translit:viqr:thai_broken:inuktitut:ipa \
    "$build/pictures/render/gtk4_entries" "$out/gtk4-input-methods.png"
fi
# The same words through IBus and our engines, where they are built, with a
# private daemon; IBus's synchronous mode keeps the keys in order under a bare
# X server.
if ninja -C "$build" pictures/render/gtk4_entries inputmethods/ibus/build_tree/extrakit.xml \
  >/dev/null 2>&1; then
  EXTRAKIT_IBUS_COMPONENTS=$build/inputmethods/ibus/build_tree IBUS_ENABLE_SYNC_MODE=1 \
    GDK_BACKEND=x11 scripts/ibus_try_out.sh extrakit:cedilla \
    "$build/pictures/render/gtk4_entries" --ibus "$out/ibus-input-methods.png"
fi
ls -l "$out"/*.png
