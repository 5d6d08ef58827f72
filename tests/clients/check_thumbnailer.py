# SPDX-License-Identifier: LGPL-2.1-or-later
"""File managers preview our formats through the installed thumbnailer entry:
its Exec line, run as a thumbnail service would (the host's
gdk-pixbuf-thumbnailer, with the build tree's module cache), must write a PNG
of the requested size showing the image.

Usage: /usr/bin/python3 check_thumbnailer.py THUMBNAILER_ENTRY
"""
import configparser
import os
import shlex
import subprocess
import sys
import tempfile

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

import sample_images  # noqa: E402

WANT_MIME_TYPES = {"image/x-sun-raster", "image/x-cmu-raster", "image/vnd.wap.wbmp"}
WIDTH, HEIGHT, SIZE = 32, 16, 64
RED, GREEN, BLUE, WHITE, BLACK = (220, 20, 30), (20, 200, 40), (30, 40, 210), (255,) * 3, (0,) * 3


def quadrants(a, b, c, d):
    """a b on the top half, c d below."""
    return [(a if x < WIDTH // 2 else b) if y < HEIGHT // 2 else (c if x < WIDTH // 2 else d)
            for y in range(HEIGHT) for x in range(WIDTH)]


def make_ras(tmp):
    path = os.path.join(tmp, "quadrants.ras")
    sample_images.write_ppm(path + ".ppm", WIDTH, HEIGHT, quadrants(RED, GREEN, BLUE, WHITE))
    sample_images.pnmtorast(path + ".ppm", path, rle=True)
    return path, [RED, GREEN, BLUE, WHITE]


def make_wbmp(tmp):
    path = os.path.join(tmp, "quadrants.wbmp")
    black = [p == BLACK for p in quadrants(BLACK, WHITE, WHITE, BLACK)]
    sample_images.write_pbm(path + ".pbm", WIDTH, HEIGHT, black)
    with open(path, "wb") as out:
        subprocess.run(["pbmtowbmp", path + ".pbm"], stdout=out, check=True)
    return path, [BLACK, WHITE, WHITE, BLACK]


def read_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(path)
    return entry["Thumbnailer Entry"]


def thumbnail(exec_line, source, output):
    fields = {"%s": str(SIZE), "%u": "file://" + source, "%o": output}
    command = [fields.get(word, word) for word in shlex.split(exec_line)]
    subprocess.run(command, check=True, capture_output=True)


def check_thumbnail(name, output, want_colours):
    png = GdkPixbuf.Pixbuf.new_from_file(output)
    size = (png.get_width(), png.get_height())
    if size != (SIZE, SIZE * HEIGHT // WIDTH):
        return [f"{name}: have a {size} thumbnail, want {(SIZE, SIZE * HEIGHT // WIDTH)}"]
    failures = []
    data, stride, n = png.get_pixels(), png.get_rowstride(), png.get_n_channels()
    for i, want in enumerate(want_colours):
        # Quadrant centres: far from any edge the scaling could blend.
        x, y = (1 + 2 * (i % 2)) * size[0] // 4, (1 + 2 * (i // 2)) * size[1] // 4
        have = tuple(data[y * stride + x * n:y * stride + x * n + 3])
        if any(abs(h - w) > 2 for h, w in zip(have, want)):
            failures.append(f"{name}: pixel ({x},{y}) have {have}, want {want}")
    return failures


def main():
    entry = read_entry(sys.argv[1])
    failures = []
    have_types = set(filter(None, entry["MimeType"].split(";")))
    if have_types != WANT_MIME_TYPES:
        failures.append(f"MimeType: have {sorted(have_types)}, want {sorted(WANT_MIME_TYPES)}")
    if not os.access(entry["TryExec"], os.X_OK):
        failures.append(f"TryExec: have {entry['TryExec']}, want the host's thumbnailer")
    with tempfile.TemporaryDirectory() as tmp:
        for make in (make_ras, make_wbmp):
            source, want_colours = make(tmp)
            output = source + ".png"
            thumbnail(entry["Exec"], source, output)
            failures += check_thumbnail(os.path.basename(source), output, want_colours)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
