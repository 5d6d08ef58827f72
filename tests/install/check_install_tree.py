"""`meson install` gives the expected tree, staged (DESTDIR) and into a private
prefix, and writes no host cache on the way.

Usage: check_install_tree.py SOURCE_DIR BUILD_DIR [GTK4_TYPING_TEST]

The staged install uses the build directory under test; the private prefix
needs a build directory of its own, configured here with only the installed
targets built, so that the plug-in directories can be seen to follow the prefix.
"""
import json
import os
import subprocess
import sys
import tempfile

PIXBUF_LOADERS = ["libpixbufloader-sunimage.so", "libpixbufloader-wapimage.so"]
IM_PLUGINS = ("hookkeys", "slavkeys", "tonekeys", "siamkeys", "syllkeys", "phonkeys")
IM_MODULES = [f"im-{name}.so" for name in IM_PLUGINS]
GTK4_IM_MODULES = [f"libextrakit-{name}.so" for name in IM_PLUGINS]


def run(*cmd, **kwargs):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kwargs).stdout


def pkg_variable(package, variable, prefix=None):
    define = [f"--define-variable=prefix={prefix}"] if prefix else []
    return run("pkg-config", *define, f"--variable={variable}", package).strip()


def option(build_dir, name):
    options = json.loads(run("meson", "introspect", "--buildoptions", build_dir))
    return next(o["value"] for o in options if o["name"] == name)


def gtk4_tree(build_dir, live):
    """The GTK 4 modules, where the build made them, and the GIO module cache
    that a live install writes beside them."""
    built = subprocess.run(["pkg-config", "--exists", "gtk4"]).returncode == 0 \
        and option(build_dir, "gtk4") != "disabled"
    if not built:
        return set()
    prefix = option(build_dir, "prefix")
    gtk4_dir = os.path.join(pkg_variable("gtk4", "libdir", prefix), "gtk-4.0",
                            pkg_variable("gtk4", "gtk_binary_version"), "immodules")
    names = GTK4_IM_MODULES + (["giomodule.cache"] if live else [])
    return {os.path.join(gtk4_dir, name) for name in names}


def expected_tree(build_dir, live):
    """Every file the install must put down, as absolute paths under the prefix."""
    prefix = option(build_dir, "prefix")
    loader_dir = pkg_variable("gdk-pixbuf-2.0", "gdk_pixbuf_moduledir", prefix)
    im_dir = os.path.join(pkg_variable("gtk+-2.0", "libdir", prefix), "gtk-2.0",
                          pkg_variable("gtk+-2.0", "gtk_binary_version"), "immodules")
    under = lambda *parts: os.path.join(prefix, *parts)
    return {
        under(option(build_dir, "bindir"), "imgembed"),
        under(option(build_dir, "mandir"), "man1", "imgembed.1"),
        under(option(build_dir, "datadir"), "thumbnailers", "extrakit.thumbnailer"),
        *(os.path.join(loader_dir, name) for name in PIXBUF_LOADERS),
        *(os.path.join(im_dir, name) for name in IM_MODULES),
    } | gtk4_tree(build_dir, live)


def installed_tree(root, strip=""):
    found = set()
    for dirpath, _, files in os.walk(root):
        for name in files:
            found.add("/" + os.path.relpath(os.path.join(dirpath, name), strip or "/"))
    return found


def compare(label, have, want):
    failures = [f"{label}: missing {p}" for p in sorted(want - have)]
    failures += [f"{label}: unexpected {p}" for p in sorted(have - want)]
    return failures


def system_caches():
    im_cache = os.path.join(pkg_variable("gtk+-2.0", "libdir"), "gtk-2.0",
                            pkg_variable("gtk+-2.0", "gtk_binary_version"), "immodules.cache")
    paths = [pkg_variable("gdk-pixbuf-2.0", "gdk_pixbuf_cache_file"), im_cache]
    # Only the time stamps are looked at: enough to see that nothing wrote them.
    return {p: os.stat(p).st_mtime_ns if os.path.exists(p) else None for p in paths}


def staged_install(build_dir, tmp):
    stage = os.path.join(tmp, "stage")
    log = run("meson", "install", "-C", build_dir, "--no-rebuild", "--destdir", stage)
    failures = compare("DESTDIR", installed_tree(stage, strip=stage), expected_tree(build_dir, live=False))
    if "Skipping custom install script because DESTDIR is set" not in log:
        failures.append("DESTDIR: have the cache refresh run, want it skipped")
    return failures


def gtk4_types_from_install(build, typing_test):
    """A GTK 4 program that picks cyrillic_translit types Привет with the
    modules the install put down (the typing test checks the word and that
    every loaded module came from that directory)."""
    gtk_path = os.path.join(pkg_variable("gtk4", "libdir", option(build, "prefix")), "gtk-4.0")
    env = dict(os.environ, GTK_PATH=gtk_path, GTK_IM_MODULE="cyrillic_translit")
    typed = subprocess.run([typing_test], env=env, capture_output=True, text=True)
    if typed.returncode != 0:
        return [f"prefix: GTK 4 did not type with the installed modules:\n{typed.stdout}"]
    return []


def private_prefix_install(source_dir, tmp, gtk4_typing_test):
    build, root = os.path.join(tmp, "build"), os.path.join(tmp, "root")
    run("meson", "setup", build, source_dir, f"--prefix={root}",
        "-Dbuildtype=plain", "-Dwerror=false")
    targets = json.loads(run("meson", "introspect", "--targets", build))
    outputs = [os.path.relpath(f, build) for t in targets if t["installed"] for f in t["filename"]]
    run("ninja", "-C", build, "-j2", *outputs)
    log = run("meson", "install", "-C", build, "--no-rebuild")
    failures = compare("prefix", installed_tree(root), expected_tree(build, live=True))
    if "Running custom install script" not in log:
        failures.append("prefix: have no cache refresh step, want one that leaves the caches alone")
    if gtk4_typing_test and gtk4_tree(build, live=True):
        failures += gtk4_types_from_install(build, gtk4_typing_test)
    return failures


def main():
    source_dir, build_dir = sys.argv[1:3]
    gtk4_typing_test = sys.argv[3] if len(sys.argv) > 3 else None
    caches_before = system_caches()
    with tempfile.TemporaryDirectory() as tmp:
        failures = staged_install(build_dir, tmp)
        failures += private_prefix_install(source_dir, tmp, gtk4_typing_test)
    if system_caches() != caches_before:
        failures.append("have a system module cache rewritten, want both untouched")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
