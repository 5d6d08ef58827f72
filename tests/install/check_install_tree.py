# SPDX-License-Identifier: LGPL-2.1-or-later
"""`meson install` gives the expected tree, staged (DESTDIR) and into a private
prefix, and writes no host cache on the way; the uninstall-refresh target
takes the private prefix's tree away again, folders included, and leaves
the live system's caches as they were; the README's install recipe puts the plug-ins
where the hosts read them even in a build directory set up before with
another prefix.

Usage: check_install_tree.py SOURCE_DIR BUILD_DIR README [GTK4_TYPING_TEST]

The staged install uses the build directory under test. The private prefix
needs a build directory of its own, configured as a packager would, without
tests, benchmarks or pictures: that build must make the installed files only,
and need neither GoogleTest nor ICU.
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

PACKAGER_OPTIONS = ["-Dtests=false", "-Dbenchmarks=false", "-Dpictures=false"]
PREFIX_WARNING = "puts the plug-ins where no program looks"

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


def ibus_tree(build_dir):
    """The IBus engine program and the component file that names it, where the
    build made them."""
    built = subprocess.run(["pkg-config", "--exists", "ibus-1.0"]).returncode == 0 \
        and option(build_dir, "ibus") != "disabled"
    if not built:
        return set()
    under = lambda *parts: os.path.join(option(build_dir, "prefix"), *parts)
    return {under(option(build_dir, "libexecdir"), "ibus-engine-extrakit"),
            under(option(build_dir, "datadir"), "ibus", "component", "extrakit.xml"),
            under(option(build_dir, "mandir"), "man8", "ibus-engine-extrakit.8")}


def ibus_component_names_program(build_dir, root):
    """ibus-daemon starts the program from where the component file says."""
    paths = ibus_tree(build_dir)
    if not paths:
        return []
    program = next(p for p in paths if p.endswith("ibus-engine-extrakit"))
    component = next(p for p in paths if p.endswith(".xml"))
    with open(root + component, encoding="utf-8") as f:
        exec_line = re.search(r"<exec>(.*)</exec>", f.read()).group(1)
    if exec_line != program + " --ibus":
        return [f"IBus component: have <exec>{exec_line}</exec>, want {program} --ibus"]
    return []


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
    } | gtk4_tree(build_dir, live) | ibus_tree(build_dir)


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
    """Each host's cache of the live system: its bytes and time stamp, or None."""
    im_cache = os.path.join(pkg_variable("gtk+-2.0", "libdir"), "gtk-2.0",
                            pkg_variable("gtk+-2.0", "gtk_binary_version"), "immodules.cache")
    paths = [pkg_variable("gdk-pixbuf-2.0", "gdk_pixbuf_cache_file"), im_cache]
    if subprocess.run(["pkg-config", "--exists", "gtk4"]).returncode == 0:
        paths.append(os.path.join(pkg_variable("gtk4", "libdir"), "gtk-4.0",
                                  pkg_variable("gtk4", "gtk_binary_version"), "immodules",
                                  "giomodule.cache"))
    caches = {}
    for path in paths:
        try:
            with open(path, "rb") as f:
                caches[path] = (os.stat(path).st_mtime_ns, f.read())
        except FileNotFoundError:
            caches[path] = None
    return caches


def leftovers(root):
    """Everything under root, folders included."""
    found = []
    for dirpath, dirs, files in os.walk(root):
        found += [os.path.join(dirpath, name) for name in dirs + files]
    return sorted(found)


def staged_install(build_dir, tmp):
    stage = os.path.join(tmp, "stage")
    log = run("meson", "install", "-C", build_dir, "--no-rebuild", "--destdir", stage)
    failures = compare("DESTDIR", installed_tree(stage, strip=stage), expected_tree(build_dir, live=False))
    failures += ibus_component_names_program(build_dir, stage)
    if "Skipping custom install script because DESTDIR is set" not in log:
        failures.append("DESTDIR: have the cache refresh run, want it skipped")
    return failures


def host_dirs(build_dir):
    dirs = {pkg_variable("gdk-pixbuf-2.0", "gdk_pixbuf_moduledir"),
            os.path.join(pkg_variable("gtk+-2.0", "libdir"), "gtk-2.0",
                         pkg_variable("gtk+-2.0", "gtk_binary_version"), "immodules")}
    if gtk4_tree(build_dir, live=False):
        dirs.add(os.path.join(pkg_variable("gtk4", "libdir"), "gtk-4.0",
                              pkg_variable("gtk4", "gtk_binary_version"), "immodules"))
    return dirs


def plugin_dirs(build_dir):
    return {os.path.dirname(p) for p in expected_tree(build_dir, live=False) if p.endswith(".so")}


def packager_build(build):
    """Only installed targets and the module caches; GoogleTest and ICU unused."""
    failures = []
    deps = {d["name"] for d in json.loads(run("meson", "introspect", "--dependencies", build))}
    failures += [f"packager build: have dependency {d}, want none" for d in sorted(deps)
                 if d.startswith(("gtest", "icu"))]
    targets = json.loads(run("meson", "introspect", "--targets", build))
    failures += [f"packager build: have {t['name']} built, want installed files only"
                 for t in targets if t["build_by_default"] and not t["installed"]
                 and t["type"] in ("executable", "shared module", "shared library")]
    run("ninja", "-C", build, "-j2")
    return failures


def gtk4_types_from_install(build, typing_test):
    """A GTK 4 program that picks cyrillic_translit types Привет with the
    modules the install put down (the typing test checks the word and that
    every loaded module came from that directory)."""
    gtk_path = os.path.join(pkg_variable("gtk4", "libdir", option(build, "prefix")), "gtk-4.0")
    # An empty GTK_EXE_PREFIX: GTK 4 would also load the system's modules
    # (IBus's among them) from its own folder, which the test refuses.
    with tempfile.TemporaryDirectory() as no_system_modules:
        env = dict(os.environ, GTK_PATH=gtk_path, GTK_IM_MODULE="cyrillic_translit",
                   GTK_EXE_PREFIX=no_system_modules)
        typed = subprocess.run([typing_test], env=env, capture_output=True, text=True)
    if typed.returncode != 0:
        return [f"prefix: GTK 4 did not type with the installed modules:\n{typed.stdout}"]
    return []


def private_prefix_install(source_dir, build, tmp, gtk4_typing_test):
    root = os.path.join(tmp, "root")
    setup = subprocess.run(["meson", "setup", build, source_dir, f"--prefix={root}",
                            "-Dbuildtype=plain", "-Dwerror=false", *PACKAGER_OPTIONS],
                           capture_output=True, text=True, check=True)
    failures = []
    if PREFIX_WARNING not in setup.stdout + setup.stderr:
        failures.append("prefix: have no setup warning that the hosts do not read it, want one")
    if gtk4_tree(build, live=False):
        gtk_path = "GTK_PATH=" + os.path.join(pkg_variable("gtk4", "libdir", root), "gtk-4.0")
        if gtk_path not in setup.stdout + setup.stderr:
            failures.append(f"prefix: have a setup warning without {gtk_path}, want it named")
    failures += packager_build(build)
    log = run("meson", "install", "-C", build, "--no-rebuild")
    failures += compare("prefix", installed_tree(root), expected_tree(build, live=True))
    if "Running custom install script" not in log:
        failures.append("prefix: have no cache refresh step, want one that leaves the caches alone")
    if gtk4_typing_test and gtk4_tree(build, live=True):
        failures += gtk4_types_from_install(build, gtk4_typing_test)
    log = run("meson", "compile", "-C", build, "uninstall-refresh")
    failures += [f"uninstall-refresh: left {p}" for p in leftovers(root)]
    if log.count("is not read by the host") != 2 or "--update-cache" in log:
        failures.append(f"uninstall-refresh: have\n{log}\nwant both host caches left alone")
    return failures


def readme_recipe(readme):
    """The commands of the README's first sh block under "## Installing"."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("\n## Installing"):]
    block = re.search(r"```sh\n(.*?)```", section, re.S).group(1)
    return [shlex.split(line.split("#")[0]) for line in block.splitlines() if line.strip()]


def readme_install(source_dir, readme, build, tmp):
    """The recipe, run from the source tree in a build directory still set up
    for the private prefix."""
    failures = []
    stage = os.path.join(tmp, "usr-stage")
    for command in readme_recipe(readme):
        command = [build if a == "build-usr" else a for a in command]
        if command[0] == "sudo":
            # Staged: the live system is never written from a test.
            command = command[1:] + ["--destdir", stage]
        result = subprocess.run(command, cwd=source_dir, capture_output=True, text=True)
        if result.returncode != 0:
            return [f"README recipe: {shlex.join(command)} failed:\n{result.stderr}"]
    if plugin_dirs(build) != host_dirs(build):
        failures.append(f"README recipe: have plug-ins in {sorted(plugin_dirs(build))}, "
                        f"want {sorted(host_dirs(build))}")
    failures += compare("README recipe", installed_tree(stage, strip=stage),
                        expected_tree(build, live=False))
    return failures


def main():
    source_dir, build_dir, readme = sys.argv[1:4]
    gtk4_typing_test = sys.argv[4] if len(sys.argv) > 4 else None
    caches_before = system_caches()
    with tempfile.TemporaryDirectory() as tmp:
        failures = staged_install(build_dir, tmp)
        own_build = os.path.join(tmp, "build")
        failures += private_prefix_install(source_dir, own_build, tmp, gtk4_typing_test)
        failures += readme_install(source_dir, readme, own_build, tmp)
    caches_after = system_caches()
    failures += [f"have the system's {path} rewritten, want it untouched"
                 for path in caches_before if caches_after[path] != caches_before[path]]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
