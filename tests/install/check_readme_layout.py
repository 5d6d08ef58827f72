# SPDX-License-Identifier: LGPL-2.1-or-later
"""The README's layout paragraph names every top-level folder of the source
tree, so a folder added or renamed shows up there too.

Usage: check_readme_layout.py SOURCE_DIR README
"""
import os
import re
import sys


def source_folders(source_dir):
    """Top-level folders, without git's and build directories kept in the tree."""
    found = set()
    for name in os.listdir(source_dir):
        path = os.path.join(source_dir, name)
        if not os.path.isdir(path) or name in (".git", "subprojects"):
            continue
        # build*/ is ignored by git; any other build directory has meson's own files.
        if name.startswith("build") or os.path.exists(os.path.join(path, "meson-private")):
            continue
        found.add(name)
    return found


def layout_paragraph(readme):
    with open(readme, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    return next(p for p in paragraphs if p.startswith("Layout:"))


def main():
    source_dir, readme = sys.argv[1:3]
    named = set(re.findall(r"`([\w.-]+)(?:/[\w./-]*)?`", layout_paragraph(readme)))
    missing = sorted(source_folders(source_dir) - named)
    for name in missing:
        print(f"{readme}: layout paragraph has no `{name}/`, want every top-level folder")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
