#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# What a change costs: the same files decoded in process by the plug-ins of
# two build trees (before and after the change), in alternating pairs so that
# a machine whose load drifts slows both alike. Prints, per file, the median
# over the pairs of after/before for the whole-file and the 4 KiB-piece loads;
# 1.00 is no change. Asserts nothing.
# Usage: bash bench/decoders/compare_builds.sh BEFORE_BUILD AFTER_BUILD [PAIRS] [VARIANT...]
# A variant is one of make_bench_images' kinds (default: ras24rle and
# ras8maprle, 4096x4096); run from the source root.
set -euo pipefail

before=$(realpath "$1")
after=$(realpath "$2")
pairs=${3:-21}
shift $(($# < 3 ? $# : 3))
variants=("$@")
[[ ${#variants[@]} -gt 0 ]] || variants=(ras24rle ras8maprle)

for build in "$before" "$after"; do
  ninja -C "$build" -j2 decoders/sunimage/libpixbufloader-sunimage.so \
    decoders/wapimage/libpixbufloader-wapimage.so >/dev/null
done
ninja -C "$after" -j2 bench/decoders/make_bench_images bench/decoders/vtable_bench >/dev/null
bin="$after/bench/decoders"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

module_in() {  # BUILD FORMAT
  if [[ $2 == wbmp ]]; then
    echo "$1/decoders/wapimage/libpixbufloader-wapimage.so"
  else
    echo "$1/decoders/sunimage/libpixbufloader-sunimage.so"
  fi
}

# One run of each load: "vtable_whole MS" and "vtable_4k MS" lines.
load_times() {  # MODULE FILE
  "$bin/vtable_bench" "$1" "$2" 1 | awk '$1 == "vtable_whole" || $1 == "vtable_4k" { print $1, $3 }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-16s %10s %10s %12s %12s\n' file whole 4k_pieces before_ms after_ms
for variant in "${variants[@]}"; do
  format=ras
  [[ $variant == wbmp* ]] && format=wbmp
  file="$work/$variant.$format"
  "$bin/make_bench_images" "$variant" 4096 4096 "$file"
  old=$(module_in "$before" "$format")
  new=$(module_in "$after" "$format")
  : >"$work/pairs"
  for ((i = 0; i < pairs; i++)); do
    # Which build goes first alternates too.
    if ((i % 2)); then
      b=$(load_times "$old" "$file")
      a=$(load_times "$new" "$file")
    else
      a=$(load_times "$new" "$file")
      b=$(load_times "$old" "$file")
    fi
    paste <(echo "$b") <(echo "$a") >>"$work/pairs"
  done
  ratio() { awk -v n="$1" '$1 == n { print $4 / $2 }' "$work/pairs" | median; }
  times() { awk -v n=vtable_whole -v c="$1" '$1 == n { print $c }' "$work/pairs" | median; }
  printf '%-16s %10.3f %10.3f %12.2f %12.2f\n' "$variant" "$(ratio vtable_whole)" \
    "$(ratio vtable_4k)" "$(times 2)" "$(times 4)"
  rm -f "$file"
done
