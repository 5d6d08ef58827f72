# SPDX-License-Identifier: LGPL-2.1-or-later
"""The README's examples of the three shapes are real: each file under
doc/examples is quoted verbatim in the README text, its own comment says how
to make logo.h, that command is run with imgembed on a Sun raster file, and
the program compiles and prints the image's pixels.

Usage: /usr/bin/python3 check_readme_examples.py CC IMGEMBED EXAMPLES_DIR README SAMPLES_DIR
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

EXAMPLES = ["stream.c", "struct.c", "macros.c"]
# gdk-pixbuf renders the struct's pixel string as char, not guint8.
CFLAGS = ["-std=c99", "-Wall", "-Wextra", "-Werror", "-Wno-pointer-sign"]


def quoted_blocks(readme):
    with open(readme, encoding="utf-8") as f:
        return re.findall(r"```c\n(.*?)```", f.read(), re.S)


def embed_command(source):
    """The `imgembed ... logo.ras > logo.h` line of the example's comment."""
    line = next(l for l in source.splitlines() if "imgembed " in l and "> logo.h" in l)
    return shlex.split(line.split("imgembed", 1)[1].split(">")[0])


def pkg_flags(source):
    package = "gdk-pixbuf-2.0" if "gdk-pixbuf/" in source else "glib-2.0"
    return subprocess.run(["pkg-config", "--cflags", "--libs", package], check=True,
                          capture_output=True, text=True).stdout.split()


def expected_output(width, height, pixels):
    rows = ["".join("%02x%02x%02x " % p[:3] for p in pixels[y * width:(y + 1) * width])
            for y in range(height)]
    return f"{width}x{height}\n" + "\n".join(rows) + "\n"


def run_example(cc, imgembed, path, sample, tmp):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    args = [sample if a == "logo.ras" else a for a in embed_command(source)]
    with open(os.path.join(tmp, "logo.h"), "w") as header:
        subprocess.run([imgembed, *args], stdout=header, check=True)
    program = os.path.join(tmp, os.path.basename(path) + ".out")
    built = subprocess.run([cc, *CFLAGS, "-I", tmp, path, *pkg_flags(source), "-o", program],
                           capture_output=True, text=True)
    if built.returncode != 0:
        return None, built.stderr
    return subprocess.run([program], capture_output=True, text=True).stdout, None


def main():
    cc, imgembed, examples_dir, readme, samples_dir = sys.argv[1:6]
    sys.path.insert(0, samples_dir)
    import sample_images
    failures = []
    blocks = quoted_blocks(readme)
    with tempfile.TemporaryDirectory() as tmp:
        sample, _, pixels = sample_images.make_sun(tmp, 8, True, width=23, height=13)
        want = expected_output(23, 13, pixels)
        for name in EXAMPLES:
            path = os.path.join(examples_dir, name)
            with open(path, encoding="utf-8") as f:
                if f.read() not in blocks:
                    failures.append(f"{readme}: have no verbatim copy of {name}, want one")
            have, errors = run_example(cc, imgembed, path, sample, tmp)
            if errors:
                failures.append(f"{name}: have compiler errors, want none:\n{errors}")
            elif have != want:
                failures.append(f"{name}: have output\n{have[:300]}\nwant\n{want[:300]}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
