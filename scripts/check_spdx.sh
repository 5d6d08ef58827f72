#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# Every file of the tree, committed or about to be, names its licence in an
# SPDX line among its first five lines (after a shebang, a man page's header).
# A line further down proves nothing: the README quotes whole example files.
set -euo pipefail
cd "$(dirname "$0")/.."

line='SPDX-License-Identifier: LGPL-2.1-or-later'
# Files that cannot carry the line, each with its reason.
declare -A exempt=(
    [COPYING]='the licence text itself, kept verbatim'
)
# Binary images have no comment syntax.
exempt_pattern='*.png'

failed=0
for f in "${!exempt[@]}"; do
    if [[ ! -e $f ]]; then
        echo "check_spdx: $f is exempt ('${exempt[$f]}') but gone; drop it from the list" >&2
        failed=1
    fi
done
while IFS= read -r -d '' f; do
    # shellcheck disable=SC2053 # the pattern is meant to match
    [[ ! -f $f || -v exempt[$f] || $f == $exempt_pattern ]] && continue
    if ! head -n 5 -- "$f" | grep -qF "$line"; then
        echo "check_spdx: $f has no '$line' in its first five lines" >&2
        failed=1
    fi
done < <(git ls-files -z --cached --others --exclude-standard)
exit "$failed"
