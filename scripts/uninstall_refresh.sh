#!/bin/sh
# SPDX-License-Identifier: LGPL-2.1-or-later
# `meson compile -C BUILD_DIR uninstall-refresh`: removes every file that the
# last `meson install` from BUILD_DIR put down, as listed in its install log,
# refreshes the module caches the way the install did, so that no cache goes
# on listing a deleted plug-in, then removes the folders the install created
# once they are empty. Arguments: those of refresh_caches.sh, then GTK 4's
# gio-querymodules and module directory where GTK 4 modules were built.
#
# The log names the files where they really went: a staged install's lie
# inside its staging tree, so a host whose own directory got no file keeps
# its cache untouched, and a staged or private tree never reaches the live
# system's caches.
set -eu

log=$MESON_BUILD_ROOT/meson-logs/install-log.txt
if [ ! -f "$log" ]; then
  echo "extrakit: no install log in $MESON_BUILD_ROOT; nothing was installed from it" >&2
  exit 1
fi
removed=0
# One per line: the folders files went into, and the folders meson made for
# them (listed deepest first).
file_dirs='
'
created_dirs=
while IFS= read -r path; do
  case $path in '#'* | '') continue ;; esac
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    created_dirs="$created_dirs$path
"
    continue
  fi
  file_dirs="$file_dirs${path%/*}
"
  if [ -f "$path" ] || [ -L "$path" ]; then
    rm -f "$path"
    removed=$((removed + 1))
  fi
done <"$log"
echo "extrakit: removed $removed installed files"

got_files() {
  case $file_dirs in *"
$1
"*) return 0 ;; esac
  return 1
}
# The folder a host's plug-ins went into, as refresh_caches.sh compares it
# with the folder the host reads.
where() {
  if got_files "$1"; then echo "$1"; else echo "a staged copy of $1"; fi
}

sh "$(dirname "$0")/refresh_caches.sh" "$1" "$2" "$(where "$3")" "$4" "$5" "$(where "$6")"
# GTK 4 reads the cache in each module folder, the install refreshed it in
# the folder it wrote to, and the tool deletes it once no module is left.
if [ $# -ge 8 ] && [ -z "${DESTDIR:-}" ] && got_files "$8" && [ -d "$8" ]; then
  echo "extrakit: $7 $8"
  "$7" "$8"
fi

printf '%s' "$created_dirs" | while IFS= read -r dir; do
  if rmdir "$dir" 2>/dev/null; then echo "extrakit: removed the empty folder $dir"; fi
done
