#!/bin/sh
# SPDX-License-Identifier: LGPL-2.1-or-later
# Run by `meson install` after the plug-ins are in place, and by the
# uninstall-refresh target after they are gone: refreshes gdk-pixbuf's and
# GTK+'s module caches the way the hosts' own packages do, so every program
# sees exactly the formats and input methods that are there.
#
# Arguments, one triple per host: query tool, the module directory the host
# reads, the directory we installed into. A host is left alone when we did not
# install into its own directory (a private prefix it never reads) and when
# DESTDIR is set: a staged tree is not the live system, the package's own
# triggers refresh the caches on the target machine.
set -eu

if [ -n "${DESTDIR:-}" ]; then
  echo "extrakit: DESTDIR is set; module caches are left to the packaging system"
  exit 0
fi

refresh() {
  query_tool=$1 host_dir=$2 installed_dir=$3
  if [ "$installed_dir" != "$host_dir" ]; then
    echo "extrakit: $installed_dir is not read by the host ($host_dir); its cache is left alone"
    return 0
  fi
  # Every module of the directory, the host's own included, so the cache stays complete.
  set -- "$host_dir"/*.so
  [ -e "$1" ] || return 0
  echo "extrakit: $query_tool --update-cache ($# modules in $host_dir)"
  "$query_tool" --update-cache "$@"
}

refresh "$1" "$2" "$3"
refresh "$4" "$5" "$6"
