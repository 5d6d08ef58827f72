#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The decoder benchmark: makes large Sun raster and WBMP files of every
# variant (with the generator and, where they can, netpbm's encoders),
# decodes each with ours (whole process through gdk_pixbuf_new_from_file and
# the build tree's loader cache; in process through the module record, whole
# and in 4 KiB pieces) and with the peers (netpbm, ImageMagick, Pillow), and
# prints one table per file. Ours and netpbm also run in alternating pairs,
# one after the other, so that a machine whose load drifts slows both alike;
# the table gives the median of the per-pair ratios. Asserts nothing.
# Usage: bash bench/decoders/run.sh [BUILD_DIR] [RUNS] [PAIRS]   (from the source root)
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-5}
pairs=${3:-15}
bin="$build/bench/decoders"
here=$(dirname "$(realpath "$0")")
ninja -C "$build" -j2 bench/decoders/make_bench_images bench/decoders/measure_process \
  bench/decoders/host_load bench/decoders/vtable_bench module_caches/loaders.cache >/dev/null
export GDK_PIXBUF_MODULE_FILE="$build/module_caches/loaders.cache"
sun_module="$build/decoders/sunimage/libpixbufloader-sunimage.so"
wbmp_module="$build/decoders/wapimage/libpixbufloader-wapimage.so"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results="$work/results"
: >"$results"

pillow=/usr/bin/python3
"$pillow" -c 'import PIL' 2>/dev/null || pillow=

# Readers, whole process; measure_process throws their output away.
# command_for FORMAT READER FILE: sets cmd to the command line.
command_for() {
  case $2 in
  ours) cmd=("$bin/host_load" "$3") ;;
  netpbm) if [[ $1 == ras ]]; then cmd=(rasttopnm "$3"); else cmd=(wbmptopbm "$3"); fi ;;
  magick) cmd=(/usr/bin/convert "$1:$3" ppm:-) ;;
  pillow) cmd=("$pillow" -c 'import sys; from PIL import Image
Image.MAX_IMAGE_PIXELS = None
Image.open(sys.argv[1]).load()' "$3") ;;
  esac
}

readers=(ours netpbm)
[[ -x /usr/bin/convert ]] && readers+=(magick)
[[ -n $pillow ]] && readers+=(pillow)

# measure FORMAT READER FILE: "best median peak_kib" or "failed"
measure() {
  local cmd
  command_for "$@"
  "$bin/measure_process" "$runs" "${cmd[@]}"
}

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# pair_ratio FORMAT FILE: "RATIO OURS_MS", the medians over `pairs` alternating
# runs of netpbm's time divided by ours and of our time; "failed" when a run fails.
pair_ratio() {
  local cmd ours netpbm i pair_times=()
  for ((i = 0; i < pairs; i++)); do
    command_for "$1" ours "$2"
    read -r ours _ _ < <("$bin/measure_process" 1 "${cmd[@]}")
    command_for "$1" netpbm "$2"
    read -r netpbm _ _ < <("$bin/measure_process" 1 "${cmd[@]}")
    if [[ $ours == failed || $netpbm == failed ]]; then
      echo failed
      return
    fi
    pair_times+=("$ours $netpbm")
  done
  echo "$(printf '%s\n' "${pair_times[@]}" | awk '{ print $2 / $1 }' | median)" \
    "$(printf '%s\n' "${pair_times[@]}" | awk '{ print $1 }' | median)"
}

# Each reader's resident baseline: the same program on a 1x1 file.
"$bin/make_bench_images" ras24 1 1 "$work/tiny.ras"
"$bin/make_bench_images" wbmp 1 1 "$work/tiny.wbmp"
declare -A baseline
for format in ras wbmp; do
  for reader in "${readers[@]}"; do
    read -r _ _ kib < <(measure "$format" "$reader" "$work/tiny.$format") || kib=0
    baseline[$format.$reader]=${kib:-0}
  done
done

# variant: id, format, title, how the file is made
variants=(
  "ras24|ras|Sun raster 24-bit plain|gen ras24 4096 4096"
  "ras24rle|ras|Sun raster 24-bit run-length|gen ras24rle 4096 4096"
  "ras24pnm|ras|Sun raster 24-bit run-length, by pnmtorast|pnm ppm-photo 4096 4096"
  "ras24rleshort|ras|Sun raster 24-bit run-length, short runs (2 to 4 bytes)|gen ras24rle:short 4096 4096"
  "ras32|ras|Sun raster 32-bit (alpha) plain|gen ras32 4096 4096"
  "ras32rle|ras|Sun raster 32-bit (alpha) run-length|gen ras32rle 4096 4096"
  "ras32rleshort|ras|Sun raster 32-bit (alpha) run-length, short runs (2 to 4 bytes)|gen ras32rle:short 4096 4096"
  "ras8map|ras|Sun raster 8-bit colour map plain|gen ras8map 4096 4096"
  "ras8maprle|ras|Sun raster 8-bit colour map run-length|gen ras8maprle 4096 4096"
  "ras8pnm|ras|Sun raster 8-bit colour map run-length, by pnmtorast|pnm ppm-mapped 4096 4096"
  "ras8maprleshort|ras|Sun raster 8-bit colour map run-length, short runs (2 to 4 bytes)|gen ras8maprle:short 4096 4096"
  "ras8maprlelong|ras|Sun raster 8-bit colour map run-length, long runs (64 to 256 bytes)|gen ras8maprle:long 4096 4096"
  "ras8maprlemixed|ras|Sun raster 8-bit colour map run-length, short, long runs and literals|gen ras8maprle:mixed 4096 4096"
  "ras8grey|ras|Sun raster 8-bit grey (no map) plain|gen ras8grey 4096 4096"
  "ras8greyrle|ras|Sun raster 8-bit grey (no map) run-length|gen ras8greyrle 4096 4096"
  "ras1|ras|Sun raster 1-bit plain|gen ras1 4096 4096"
  "ras1rle|ras|Sun raster 1-bit run-length|gen ras1rle 4096 4096"
  "ras1pnm|ras|Sun raster 1-bit run-length, by pnmtorast|pnm pbm-page 4096 4096"
  "ras24big|ras|Sun raster 24-bit plain, larger|gen ras24 8192 8192"
  "wbmp|wbmp|WBMP, by pbmtowbmp|pbm pbm-page 8192 8192"
  "wbmpwide|wbmp|WBMP, very wide|gen wbmp 65536 1024"
)

make_file() {  # how KIND W H OUT
  case $1 in
  gen) "$bin/make_bench_images" "$2" "$3" "$4" "$5" ;;
  pnm) "$bin/make_bench_images" "$2" "$3" "$4" "$5.pnm" && pnmtorast "$5.pnm" >"$5" 2>/dev/null ;;
  pbm) "$bin/make_bench_images" "$2" "$3" "$4" "$5.pnm" && pbmtowbmp "$5.pnm" >"$5" 2>/dev/null ;;
  esac
  rm -f "$5.pnm"
}

for v in "${variants[@]}"; do
  IFS='|' read -r id format title how <<<"$v"
  file="$work/$id.$format"
  read -ra how_words <<<"$how"  # maker, kind, width, height
  if ! make_file "${how_words[@]}" "$file"; then
    echo "$id: cannot make the file ($how)" >&2
    continue
  fi
  module=$sun_module
  [[ $format == wbmp ]] && module=$wbmp_module
  {
    "$bin/vtable_bench" "$module" "$file" "$runs" | awk -v id="$id" -v title="$title" -v bytes="$(stat -c %s "$file")" '
      $1 == "size" { printf "meta\t%s\t%s\t%d\t%d\t%d\t%d\n", id, title, bytes, $2, $3, $4; next }
      { printf "time\t%s\t%s\t%s\t%s\t-\n", id, $1, $2, $3 }'
    for reader in "${readers[@]}"; do
      line=$(measure "$format" "$reader" "$file")
      if [[ $line == failed ]]; then
        printf 'time\t%s\t%s\tfailed\t-\t-\n' "$id" "$reader"
      else
        read -r best median kib <<<"$line"
        printf 'time\t%s\t%s\t%s\t%s\t%d\n' "$id" "$reader" "$best" "$median" $((kib - baseline[$format.$reader]))
      fi
    done
    printf 'pairs\t%s\t%s\n' "$id" "$(pair_ratio "$format" "$file")"
    if [[ -n $pillow ]]; then
      printf 'time\t%s\tpillow_in_process\t%s\t-\t-\n' "$id" "$("$pillow" "$here/pillow_load.py" "$file" "$runs")"
    fi
  } >>"$results"
  rm -f "$file"
done

awk -f "$here/print_tables.awk" -v runs="$runs" "$results"
