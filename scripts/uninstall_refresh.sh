#!/bin/sh
# SPDX-License-Identifier: LGPL-2.1-or-later
# `meson compile -C BUILD_DIR uninstall-refresh`: removes every file that the
# last `meson install` from BUILD_DIR put down, as listed in its install log,
# then refreshes the module caches the way the install did, so that no cache
# goes on listing a deleted plug-in. Arguments: those of refresh_caches.sh,
# then GTK 4's gio-querymodules and module directory where GTK 4 modules were
# built.
set -eu

log=$MESON_BUILD_ROOT/meson-logs/install-log.txt
if [ ! -f "$log" ]; then
  echo "extrakit: no install log in $MESON_BUILD_ROOT; nothing was installed from it" >&2
  exit 1
fi
removed=0
while IFS= read -r path; do
  case $path in '#'* | '') continue ;; esac
  if [ -f "$path" ] || [ -L "$path" ]; then
    rm -f "$path"
    removed=$((removed + 1))
  fi
done <"$log"
echo "extrakit: removed $removed installed files"
if [ $# -ge 8 ] && [ -d "$8" ] && [ -z "${DESTDIR:-}" ]; then
  echo "extrakit: $7 $8"
  "$7" "$8"
fi
exec sh "$(dirname "$0")/refresh_caches.sh" "$@"
