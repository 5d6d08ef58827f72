#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the Debian package from a copy of the tree (dpkg-buildpackage
# writes beside and inside the tree it builds), checks that it holds exactly
# the installed files, and runs lintian on it. The package is never
# installed: that would run the hosts' cache refresh over every module of
# this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/extrakit
mkdir "$tree"
# The working tree's files, committed or not, as a fresh clone would have them.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$tree"

if ! (cd "$tree" && DEB_BUILD_OPTIONS=parallel=2 dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    echo "check_package: dpkg-buildpackage failed" >&2
    exit 1
fi
deb=$(echo "$work"/extrakit_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --contents "$deb"
/usr/bin/python3 tests/install/check_package_files.py "$deb" \
    "$tree/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
lintian --fail-on error --display-info --pedantic "$deb"
echo "package: lintian finds no error"
