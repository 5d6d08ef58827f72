# SPDX-License-Identifier: LGPL-2.1-or-later
"""`meson devenv -C BUILD_DIR` is the try-out shell: it names the build tree's
module caches (the six input methods in one, our formats beside the system's
in the other), puts imgembed on PATH once, and a gdk-pixbuf program run in it
reads .ras and .wbmp as well as a format only the system's loaders know (GIF).
Where the GTK 4 modules are built, the try-out target builds them, the
shell's GTK_PATH names the folder that holds them, and a GTK 4 program run
there with GTK_IM_MODULE=cyrillic_translit types Привет.

Usage: /usr/bin/python3 check_devenv.py BUILD_DIR SAMPLES_DIR [GTK4_TYPING_TEST]
"""
import os
import subprocess
import sys
import tempfile

IM_IDS = ["cyrillic_translit", "cedilla", "viqr", "thai_broken", "inuktitut", "ipa"]


def devenv(build_dir, *command, **variables):
    env = {k: v for k, v in os.environ.items()
           if k not in ("GDK_PIXBUF_MODULE_FILE", "GTK_IM_MODULE_FILE", "GTK_PATH", "GTK_IM_MODULE")}
    return subprocess.run(["meson", "devenv", "-C", build_dir, *command],
                          capture_output=True, text=True, env=dict(env, **variables))


def check_variables(build_dir):
    shown = devenv(build_dir, "sh", "-c",
                   'echo "$GDK_PIXBUF_MODULE_FILE"; echo "$GTK_IM_MODULE_FILE"; '
                   'command -v imgembed; echo "$PATH"')
    have = shown.stdout.splitlines()
    want = [os.path.join(build_dir, "module_caches", "try-out-loaders.cache"),
            os.path.join(build_dir, "module_caches", "immodules.cache"),
            os.path.join(build_dir, "tool", "imgembed")]
    if [os.path.realpath(p) for p in have[:3]] != [os.path.realpath(p) for p in want]:
        return [f"devenv: have {have[:3]}, want {want}"], None
    tool_dir = os.path.realpath(os.path.dirname(want[2]))
    listed = [p for p in have[3].split(":") if p and os.path.realpath(p) == tool_dir]
    if len(listed) != 1:
        return [f"devenv: PATH lists {tool_dir} {len(listed)} times, want once"], None
    return [], have


def check_input_methods(im_cache):
    with open(im_cache, encoding="utf-8") as f:
        listed = [line.split('"')[1] for line in f if line.startswith('"') and ".so" not in line]
    return [] if sorted(listed) == sorted(IM_IDS) else [f"{im_cache}: have input methods {listed}, want {IM_IDS}"]


def make_gif(tmp, width, height):
    path = os.path.join(tmp, "system-format.gif")
    subprocess.run(["/usr/bin/convert", "-size", f"{width}x{height}", "gradient:red-blue", path],
                   check=True, capture_output=True)
    return path


def check_imgembed(build_dir, path, want_size):
    result = devenv(build_dir, "imgembed", "--macros", "--raw", path)
    want = [f"#define MY_PIXBUF_WIDTH ({want_size[0]})",
            f"#define MY_PIXBUF_HEIGHT ({want_size[1]})"]
    missing = [line for line in want if line not in result.stdout.splitlines()]
    return [f"imgembed {path}: have status {result.returncode}, missing {missing}"] if missing else []


def check_gtk4(build_dir, typing_test):
    failures = []
    inputs = subprocess.run(["ninja", "-C", build_dir, "-t", "query", "try-out"],
                            capture_output=True, text=True, check=True).stdout.split()
    if not any(i.endswith("gtk4-immodules.stamp") for i in inputs):
        failures.append("try-out: have the GTK 4 module folder left out, want it built")
    gtk_path = devenv(build_dir, "sh", "-c", 'echo "$GTK_PATH"').stdout.strip()
    module = os.path.join(gtk_path, "4.0.0", "immodules", "libextrakit-slavkeys.so")
    if not os.path.isfile(module):
        failures.append(f"devenv: GTK_PATH is {gtk_path!r}, which holds no {module}")
    # The shell's GTK 4 loads the system's modules beside ours, which the
    # typing test's build-tree-only check would refuse.
    typed = devenv(build_dir, typing_test, "--gtest_filter=*EntryHoldsTheWordsOfThePickedMethod",
                   GTK_IM_MODULE="cyrillic_translit")
    if typed.returncode != 0:
        failures.append(f"devenv: a GTK 4 program did not type Привет:\n{typed.stdout}")
    return failures


def main():
    build_dir, samples_dir = sys.argv[1:3]
    gtk4_typing_test = sys.argv[3] if len(sys.argv) > 3 else None
    sys.path.insert(0, samples_dir)
    import sample_images
    failures, shown = check_variables(build_dir)
    if shown:
        failures += check_input_methods(shown[1])
    if gtk4_typing_test:
        failures += check_gtk4(build_dir, gtk4_typing_test)
    with tempfile.TemporaryDirectory() as tmp:
        samples = [(sample_images.make_sun(tmp, 8, True, width=23, height=13)[0], (23, 13)),
                   (sample_images.make_wbmp(tmp, width=19, height=5)[0], (19, 5)),
                   (make_gif(tmp, 17, 11), (17, 11))]
        for path, size in samples:
            failures += check_imgembed(build_dir, path, size)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
