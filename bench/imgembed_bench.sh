#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# imgembed end to end on two 4096x4096 inputs, a RGBA PNG and a 24-bit Sun
# raster (read through this project's own decoder), each against xxd -i over
# the same number of raw bytes, and the share of imgembed's processor time
# spent outside the gdk-pixbuf calls it makes (load, encode, render, write).
# Prints figures; asserts nothing. Each figure is the best of RUNS runs.
# Usage: bench/imgembed_bench.sh [BUILD_DIR] [RUNS]   (from the source root)
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-3}
size=4096
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GDK_PIXBUF_MODULE_FILE="$build/module_caches/loaders.cache"

# Prints "wall cpu" in seconds: the lowest of each over $runs runs, with
# standard output thrown away. Processor time is user plus system.
fastest() {
  local TIMEFORMAT='%3R %3U %3S'
  for ((i = 0; i < runs; i++)); do
    { time "$@" >/dev/null 2>&1; } 2>&1
  done | awk 'NR == 1 || $1 < wall { wall = $1 } NR == 1 || $2 + $3 < cpu { cpu = $2 + $3 }
              END { print wall, cpu }'
}

# bench_one DESCRIPTION IMAGE RAW: the figures for one input; RAW holds as
# many bytes as the image has pixel bytes, for xxd.
bench_one() {
  local what=$1 image=$2 raw=$3
  local bytes tool_wall tool_cpu xxd_wall xxd_cpu stages text_bytes
  bytes=$(stat -c %s "$raw")
  read -r tool_wall tool_cpu < <(fastest "$build/tool/imgembed" "$image")
  read -r xxd_wall xxd_cpu < <(fastest xxd -i "$raw")
  stages=$(for ((i = 0; i < runs; i++)); do "$build/bench/imgembed_stages" "$image"; done |
    awk '!($1 in best) { order[++n] = $1; best[$1] = $2 } $2 < best[$1] { best[$1] = $2 }
         END { for (i = 1; i <= n; i++) print order[i], best[order[i]] }')
  text_bytes=$("$build/tool/imgembed" "$image" | wc -c)

  awk -v bytes="$bytes" -v text="$text_bytes" -v size="$size" -v stages="$stages" -v what="$what" \
      -v tw="$tool_wall" -v tc="$tool_cpu" -v xw="$xxd_wall" -v xc="$xxd_cpu" 'BEGIN {
    mb = bytes / 1e6
    printf "input: %dx%d %s, %.1f MB of pixels; imgembed prints %.1f MB of C\n", size, size, what, mb, text / 1e6
    printf "%-24s %8s %8s %10s\n", "", "wall s", "cpu s", "MB/s (cpu)"
    printf "%-24s %8.3f %8.3f %10.1f\n", "imgembed (stream, rle)", tw, tc, mb / tc
    printf "%-24s %8.3f %8.3f %10.1f\n", "xxd -i (raw bytes)", xw, xc, mb / xc
    printf "imgembed / xxd: %.2f (wall), %.2f (cpu)\n", tw / xw, tc / xc
    n = split(stages, line, "\n"); inside = 0
    for (i = 1; i <= n; i++) {
      split(line[i], f, " "); inside += f[2]
      printf "  %-7s %7.3f s cpu  %5.1f%% of imgembed\n", f[1], f[2], 100 * f[2] / tc
    }
    printf "outside those calls: %.3f s cpu, %.1f%% of the whole process\n", tc - inside, 100 * (tc - inside) / tc
  }'
}

"$build/bench/make_sample_png" "$size" "$size" "$work/sample.png" "$work/sample.raw"
bench_one "RGBA PNG" "$work/sample.png" "$work/sample.raw"
echo
# The raster's own pixel bytes stand in for the raw copy: 32 header bytes more.
"$build/bench/decoders/make_bench_images" ras24 "$size" "$size" "$work/sample.ras"
bench_one "24-bit Sun raster" "$work/sample.ras" "$work/sample.ras"
