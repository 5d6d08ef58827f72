# SPDX-License-Identifier: LGPL-2.1-or-later
"""The post-install step refreshes a host's module cache only when the plug-ins
went into the directory that host reads, never for a DESTDIR staging, and
always with every module of the directory. Query tools are stubs that record
their arguments, so no real cache is ever touched.

Usage: check_post_install.py REFRESH_CACHES_SCRIPT
"""
import os
import subprocess
import sys
import tempfile


def make_stub(path, log):
    with open(path, "w") as f:
        f.write(f'#!/bin/sh\necho "$0 $*" >> {log}\n')
    os.chmod(path, 0o755)


def make_module_dir(path, names):
    os.makedirs(path)
    for name in names:
        open(os.path.join(path, name), "w").close()
    return path


def run_case(script, tmp, *, pixbuf_moved, im_moved, destdir):
    log = os.path.join(tmp, "calls.log")
    if os.path.exists(log):
        os.remove(log)
    for tool in ("query-loaders", "query-immodules"):
        make_stub(os.path.join(tmp, tool), log)
    loaders = os.path.join(tmp, "loaders")
    immodules = os.path.join(tmp, "immodules")
    private = os.path.join(tmp, "private")
    args = [os.path.join(tmp, "query-loaders"), loaders, private if pixbuf_moved else loaders,
            os.path.join(tmp, "query-immodules"), immodules, private if im_moved else immodules]
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = os.path.join(tmp, "stage")
    subprocess.run(["sh", script, *args], check=True, env=env, capture_output=True)
    if not os.path.exists(log):
        return []
    with open(log) as f:
        return [line.split() for line in f]


def main():
    script = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        loaders = make_module_dir(os.path.join(tmp, "loaders"),
                                  ["libpixbufloader-png-host.so", "libpixbufloader-sunimage.so",
                                   "libpixbufloader-wapimage.so"])
        immodules = make_module_dir(os.path.join(tmp, "immodules"),
                                    ["im-host.so", "im-hookkeys.so"])
        want_loaders = [os.path.join(tmp, "query-loaders"), "--update-cache",
                        *sorted(os.path.join(loaders, n) for n in os.listdir(loaders))]
        want_im = [os.path.join(tmp, "query-immodules"), "--update-cache",
                   *sorted(os.path.join(immodules, n) for n in os.listdir(immodules))]
        cases = [
            ("host directories", dict(pixbuf_moved=False, im_moved=False, destdir=False),
             [want_loaders, want_im]),
            ("DESTDIR staging", dict(pixbuf_moved=False, im_moved=False, destdir=True), []),
            ("private prefix", dict(pixbuf_moved=True, im_moved=True, destdir=False), []),
            ("only the toolkit's directory", dict(pixbuf_moved=True, im_moved=False, destdir=False),
             [want_im]),
        ]
        for name, kwargs, want in cases:
            have = run_case(script, tmp, **kwargs)
            if have != want:
                failures.append(f"{name}: have calls {have}, want {want}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
