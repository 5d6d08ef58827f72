#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs the Debian packages that building, testing, fuzzing, benchmarking and
# packaging need.
# Quick when everything is present: dpkg-query only, no apt-get update.
set -euo pipefail

packages=(
  meson ninja-build pkg-config g++ clang libclang-rt-14-dev clang-format
  libglib2.0-dev libgdk-pixbuf-2.0-dev libgtk2.0-dev libgtk-4-dev libgtest-dev libicu-dev
  libibus-1.0-dev ibus ibus-gtk4 dbus-daemon
  libgdk-pixbuf2.0-bin
  xvfb xauth xdotool x11-utils imagemagick netpbm valgrind xxd fonts-thai-tlwg
  python3 python3-gi gir1.2-gdkpixbuf-2.0 python3-pil groff-base
  debhelper lintian shellcheck
)

missing=()
for p in "${packages[@]}"; do
  [[ $p == *- ]] && continue
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
