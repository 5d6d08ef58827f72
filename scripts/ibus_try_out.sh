#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Tries the build tree's IBus engines without installing them. Inside
# `meson devenv -C build`, it starts a private ibus-daemon on a private
# session bus, offering our engines beside IBus's own, selects ENGINE and runs
# PROGRAM (a shell by default) with IBus as its input method. The desktop's
# own ibus-daemon and its settings are left alone; the private daemon stops
# when PROGRAM ends.
#   scripts/ibus_try_out.sh [ENGINE [PROGRAM [ARG...]]]
# ENGINE is extrakit:<method id>, extrakit:cyrillic_translit by default.
set -euo pipefail

components=${EXTRAKIT_IBUS_COMPONENTS:?run this inside meson devenv -C build, after meson compile -C build try-out}
engine=${1:-extrakit:cyrillic_translit}
[[ $# -gt 0 ]] && shift
[[ $# -gt 0 ]] || set -- "${SHELL:-bash}"

if [[ -z ${EXTRAKIT_IBUS_TRY_OUT_BUS:-} ]]; then
  EXTRAKIT_IBUS_TRY_OUT_BUS=1 exec dbus-run-session -- "$0" "$engine" "$@"
fi

state=$(mktemp -d)
daemon=
stop() {
  # The daemon ends by this signal: its status is no failure of PROGRAM's.
  if [[ -n $daemon ]] && kill "$daemon" 2>/dev/null; then wait "$daemon" 2>/dev/null || true; fi
  rm -rf "$state"
}
trap stop EXIT

address=unix:path=$state/socket
# Its own configuration and cache folders: the desktop's daemon keeps its address file.
env -u IBUS_ADDRESS XDG_CONFIG_HOME="$state/config" XDG_CACHE_HOME="$state/cache" GSETTINGS_BACKEND=memory \
  IBUS_COMPONENT_PATH="$components:$(pkg-config --variable=pkgdatadir ibus-1.0)/component" \
  ibus-daemon --panel=disable --emoji-extension=disable --config=disable --address="$address" &
daemon=$!
export IBUS_ADDRESS=$address

for _ in $(seq 50); do
  ibus engine "$engine" 2>/dev/null && break
  sleep 0.2
done
if [[ $(ibus engine 2>/dev/null) != "$engine" ]]; then
  echo "ibus_try_out: no engine $engine; ours are:" >&2
  ibus list-engine 2>/dev/null | grep -o 'extrakit:[a-z_]*' >&2 || true
  exit 1
fi
echo "ibus_try_out: $engine is typing in $*; IBUS_ADDRESS=$IBUS_ADDRESS" >&2
GTK_IM_MODULE=ibus QT_IM_MODULE=ibus XMODIFIERS=@im=ibus "$@"
