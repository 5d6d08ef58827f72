#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the Debian packages from a copy of the tree (dpkg-buildpackage
# writes beside and inside the tree it builds), with the tests that need no
# display; checks that together they hold exactly the installed files, each
# package its audience's share, and runs lintian on them. The packages are
# never installed: that would run the hosts' cache refresh over every module
# of this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/extrakit
mkdir "$tree"
# The working tree's files, committed or not, as a fresh clone would have them.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [[ -e $f ]]; then printf '%s\0' "$f"; fi; done |
    xargs -0 cp --parents -t "$tree"

if ! (cd "$tree" && DEB_BUILD_OPTIONS=parallel=2 dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    echo "check_package: dpkg-buildpackage failed" >&2
    exit 1
fi
echo "package build tests: $(grep -E '^(Ok|Fail|Skipped|Timeout): ' "$work/build.log" | tr -s ' \n' ' ')"
# The -dbgsym packages that debhelper adds hold debugging symbols only.
debs=()
for deb in "$work"/*.deb; do
    [[ $deb == *-dbgsym_* ]] || debs+=("$deb")
done
for deb in "${debs[@]}"; do
    echo "package: $(basename "$deb")"
    dpkg-deb --contents "$deb"
done
/usr/bin/python3 tests/install/check_package_files.py \
    "$tree/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" "${debs[@]}"
# Every tag at any level fails, overridden ones excepted; those are shown
# with their reason.
report=$(lintian --display-level '>=pedantic' --show-overrides --fail-on none "$work"/*.deb)
echo "$report"
if grep -q '^[EWIPX]: ' <<<"$report"; then
    echo "check_package: lintian has tags beyond the overridden ones" >&2
    exit 1
fi
echo "package: lintian finds nothing beyond the overrides"
