# SPDX-License-Identifier: LGPL-2.1-or-later
"""The uninstall step removes what the install log lists, files and the
folders meson made, and refreshes a host's cache only when the install went
into the very folder that host reads: a live install does, a staged tree
(even one staged for the hosts' own folders) and a private prefix do not;
GTK 4's per-folder cache is refreshed wherever the install wrote one. Query
tools are stubs that record their arguments, so no real cache is touched.

Usage: check_uninstall_refresh.py UNINSTALL_REFRESH_SCRIPT
"""
import os
import subprocess
import sys
import tempfile

OURS = {"loaders": "libpixbufloader-sunimage.so", "immodules": "im-hookkeys.so",
        "gtk4": "libextrakit-hookkeys.so"}
HOSTS = {"loaders": "libpixbufloader-png.so", "immodules": "im-host.so"}
TOOLS = {"loaders": "query-loaders", "immodules": "query-immodules", "gtk4": "gio-querymodules"}


def make_stub(path, log):
    with open(path, "w") as f:
        f.write(f'#!/bin/sh\necho "$0 $*" >> {log}\n')
    os.chmod(path, 0o755)


def touch(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").close()


def install(tmp, root, module_dirs):
    """Puts our files down under root as meson would and writes its log: the
    files, then the folders it made, deepest first."""
    made = []
    for kind, directory in module_dirs.items():
        target = root + directory
        missing = target
        while not os.path.exists(missing):
            made.append(missing)
            missing = os.path.dirname(missing)
        touch(os.path.join(target, OURS[kind]))
    made = sorted(set(made), key=lambda p: -p.count("/"))
    build = os.path.join(tmp, "build")
    os.makedirs(os.path.join(build, "meson-logs"), exist_ok=True)
    with open(os.path.join(build, "meson-logs", "install-log.txt"), "w") as log:
        log.write("# List of files installed by Meson\n")
        for kind, directory in module_dirs.items():
            log.write(os.path.join(root + directory, OURS[kind]) + "\n")
        log.writelines(d + "\n" for d in made)
    return build


def run_case(script, tmp, *, staged, private, foreign=None):
    system = os.path.join(tmp, "system")
    hosts = {kind: os.path.join(system, kind) for kind in OURS}
    for kind, name in HOSTS.items():
        touch(os.path.join(hosts[kind], name))
    prefix = os.path.join(tmp, "prefix")
    dirs = {kind: os.path.join(prefix, kind) for kind in OURS} if private else hosts
    root = os.path.join(tmp, "stage") if staged else ""
    build = install(tmp, root, dirs)
    if foreign:
        # Put there after the install, by someone else: its folder stays.
        touch(os.path.join(root + dirs["loaders"], foreign))
    calls = os.path.join(tmp, "calls.log")
    for tool in TOOLS.values():
        make_stub(os.path.join(tmp, tool), calls)
    args = []
    for kind in ("loaders", "immodules"):
        args += [os.path.join(tmp, TOOLS[kind]), hosts[kind], dirs[kind]]
    args += [os.path.join(tmp, TOOLS["gtk4"]), dirs["gtk4"]]
    env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    env["MESON_BUILD_ROOT"] = build
    subprocess.run(["sh", script, *args], check=True, env=env, capture_output=True)
    have_calls = []
    if os.path.exists(calls):
        with open(calls) as f:
            have_calls = [line.split() for line in f]
    # What is left of the system, and of the tree the install wrote.
    left = []
    for top in {system, root or prefix}:
        for dirpath, subdirs, files in os.walk(top):
            left += [os.path.relpath(os.path.join(dirpath, n), tmp) for n in subdirs + files]
    return have_calls, sorted(left), hosts, dirs


def expected(tmp, hosts, dirs, *, live):
    refreshes = []
    if live:
        for kind in ("loaders", "immodules"):
            refreshes.append([os.path.join(tmp, TOOLS[kind]), "--update-cache",
                              os.path.join(hosts[kind], HOSTS[kind])])
    gtk4 = [[os.path.join(tmp, TOOLS["gtk4"]), dirs["gtk4"]]]
    return refreshes, gtk4


def main():
    script = sys.argv[1]
    failures = []
    system_left = ["system/immodules", "system/immodules/im-host.so",
                   "system/loaders", "system/loaders/libpixbufloader-png.so"]
    cases = [
        # The GTK 4 folder did not exist before: the install made it.
        ("live install", dict(staged=False, private=False), True, True, system_left),
        ("staged for the hosts' folders", dict(staged=True, private=False), False, False,
         system_left),
        ("private prefix", dict(staged=False, private=True), False, True, system_left),
        ("private prefix, a file of someone else's among ours",
         dict(staged=False, private=True, foreign="libpixbufloader-other.so"), False, True,
         sorted(system_left + ["prefix/loaders", "prefix/loaders/libpixbufloader-other.so"])),
    ]
    for name, kwargs, live, gtk4_refreshed, want_left in cases:
        with tempfile.TemporaryDirectory() as tmp:
            calls, left, hosts, dirs = run_case(script, tmp, **kwargs)
            refreshes, gtk4 = expected(tmp, hosts, dirs, live=live)
            want_calls = refreshes + (gtk4 if gtk4_refreshed else [])
            if calls != want_calls:
                failures.append(f"{name}: have calls {calls}, want {want_calls}")
            if left != want_left:
                failures.append(f"{name}: have left {left}, want {want_left}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
