#!/usr/bin/env bash
# imgembed end to end on a 4096x4096 RGBA PNG, against xxd -i over the same
# number of raw pixel bytes, and the share of imgembed's processor time
# spent outside the gdk-pixbuf calls it makes (load, encode, render, write).
# Prints figures; asserts nothing. Each figure is the best of RUNS runs.
# Usage: bench/imgembed_bench.sh [BUILD_DIR] [RUNS]   (from the source root)
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-3}
size=4096
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GDK_PIXBUF_MODULE_FILE="$build/caches/loaders.cache"

"$build/bench/make_sample_png" "$size" "$size" "$work/sample.png" "$work/sample.raw"
bytes=$(stat -c %s "$work/sample.raw")

# Prints "wall cpu" in seconds: the lowest of each over $runs runs, with
# standard output thrown away. Processor time is user plus system.
fastest() {
  local TIMEFORMAT='%3R %3U %3S'
  for ((i = 0; i < runs; i++)); do
    { time "$@" >/dev/null 2>&1; } 2>&1
  done | awk 'NR == 1 || $1 < wall { wall = $1 } NR == 1 || $2 + $3 < cpu { cpu = $2 + $3 }
              END { print wall, cpu }'
}

read -r tool_wall tool_cpu < <(fastest "$build/tool/imgembed" "$work/sample.png")
read -r xxd_wall xxd_cpu < <(fastest xxd -i "$work/sample.raw")
stages=$(for ((i = 0; i < runs; i++)); do "$build/bench/imgembed_stages" "$work/sample.png"; done |
  awk '!($1 in best) { order[++n] = $1; best[$1] = $2 } $2 < best[$1] { best[$1] = $2 }
       END { for (i = 1; i <= n; i++) print order[i], best[order[i]] }')
text_bytes=$("$build/tool/imgembed" "$work/sample.png" | wc -c)

awk -v bytes="$bytes" -v text="$text_bytes" -v size="$size" -v stages="$stages" \
    -v tw="$tool_wall" -v tc="$tool_cpu" -v xw="$xxd_wall" -v xc="$xxd_cpu" 'BEGIN {
  mb = bytes / 1e6
  printf "input: %dx%d RGBA PNG, %.1f MB of pixels; imgembed prints %.1f MB of C\n", size, size, mb, text / 1e6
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
