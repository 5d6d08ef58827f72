# SPDX-License-Identifier: LGPL-2.1-or-later
"""The Debian package holds exactly the files of the install tree, manual
pages compressed as Debian ships them, plus the copyright and changelog every
Debian package carries.

Usage: check_package_files.py PACKAGE.deb PACKAGE_BUILD_DIR
"""
import subprocess
import sys

from check_install_tree import compare, expected_tree

DEBIAN_DOCS = ["copyright", "changelog.gz"]


def package_files(deb):
    listing = subprocess.run(["dpkg-deb", "--contents", deb], check=True,
                             capture_output=True, text=True).stdout
    # Mode, owner, size, date, time, then the path; directories end in "/".
    paths = [line.split(None, 5)[5].split(" -> ")[0] for line in listing.splitlines()]
    return {p.lstrip(".") for p in paths if not p.endswith("/")}


def main():
    deb, build_dir = sys.argv[1:3]
    want = {p + ".gz" if "/share/man/" in p else p for p in expected_tree(build_dir, live=False)}
    want |= {f"/usr/share/doc/extrakit/{name}" for name in DEBIAN_DOCS}
    failures = compare("package", package_files(deb), want)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
