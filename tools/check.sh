#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
[[ -f build/build.ninja ]] || meson setup build -Dwerror=true
meson compile -C build
meson test -C build --print-errorlogs --num-processes 2
