# SPDX-License-Identifier: LGPL-2.1-or-later
"""The Debian packages split the install tree by audience: each holds exactly
its share of the installed files (manual pages compressed as Debian ships
them) plus the copyright and changelog every Debian package carries, says
how it installs beside other architectures, and together they hold the whole
tree, each file once.

Usage: check_package_files.py PACKAGE_BUILD_DIR PACKAGE.deb...
"""
import subprocess
import sys

from check_install_tree import compare, expected_tree

DEBIAN_DOCS = ["copyright", "changelog.gz"]
# The one lintian override, shipped where lintian reads it.
OVERRIDES = {"imgembed": {"/usr/share/lintian/overrides/imgembed"}}

# Package, its Multi-Arch field, and the path parts that mark its share.
# Plug-ins load into programs of their own architecture, so several
# architectures' copies install side by side; the programs (the tool, the
# IBus engine, which ibus-daemon starts) serve any.
SHARES = [
    ("extrakit-gdk-pixbuf", "same", ("/gdk-pixbuf-2.0/", "/thumbnailers/")),
    ("extrakit-gtk2-immodules", "same", ("/gtk-2.0/",)),
    ("extrakit-gtk4-immodules", "same", ("/gtk-4.0/",)),
    ("ibus-extrakit", "foreign", ("/ibus/", "/libexec/", "/ibus-engine-extrakit.8")),
    ("imgembed", "foreign", ("/bin/", "/imgembed.1")),
]


def dpkg_deb(*args):
    return subprocess.run(["dpkg-deb", *args], check=True, capture_output=True, text=True).stdout


def package_files(deb):
    listing = dpkg_deb("--contents", deb)
    # Mode, owner, size, date, time, then the path; directories end in "/".
    paths = [line.split(None, 5)[5].split(" -> ")[0] for line in listing.splitlines()]
    return {p.lstrip(".") for p in paths if not p.endswith("/")}


def shares(build_dir):
    """Each package's share of the install tree; files no share claims, or
    that two claim, are failures."""
    installed = {p + ".gz" if "/share/man/" in p else p for p in expected_tree(build_dir, live=False)}
    want = {name: set() for name, _, _ in SHARES}
    failures = []
    for path in sorted(installed):
        owners = [name for name, _, marks in SHARES if any(m in path for m in marks)]
        if len(owners) != 1:
            failures.append(f"install tree: {path} belongs to packages {owners}, want exactly one")
        for name in owners:
            want[name].add(path)
    return want, failures


def main():
    build_dir, debs = sys.argv[1], sys.argv[2:]
    want, failures = shares(build_dir)
    built = {dpkg_deb("--field", deb, "Package").strip(): deb for deb in debs}
    failures += compare("packages", set(built), set(want))
    for name, multi_arch, _ in SHARES:
        if name not in built:
            continue
        docs = {f"/usr/share/doc/{name}/{doc}" for doc in DEBIAN_DOCS}
        extras = docs | OVERRIDES.get(name, set())
        failures += compare(name, package_files(built[name]), want[name] | extras)
        have = dpkg_deb("--field", built[name], "Multi-Arch").strip()
        if have != multi_arch:
            failures.append(f"{name}: have Multi-Arch '{have}', want '{multi_arch}'")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
