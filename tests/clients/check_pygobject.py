# SPDX-License-Identifier: LGPL-2.1-or-later
"""A client nobody here wrote: PyGObject's GdkPixbuf reads our formats through
the module cache named by GDK_PIXBUF_MODULE_FILE (the build tree's), by file
name and through an incremental loader fed in small pieces, and must see the
pixels the samples were made with.

Usage: /usr/bin/python3 check_pygobject.py   (Debian's python3-gi)
"""
import os
import sys
import tempfile

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

import sample_images  # noqa: E402

FORMATS = {
    ".ras": ("ras", ["image/x-cmu-raster", "image/x-sun-raster"]),
    ".wbmp": ("wbmp", ["image/vnd.wap.wbmp"]),
}


def pixels_of(pixbuf):
    """The pixels as tuples, without the row padding."""
    data, stride, n = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
    return [tuple(data[y * stride + x * n:y * stride + (x + 1) * n])
            for y in range(pixbuf.get_height()) for x in range(pixbuf.get_width())]


def compare_image(label, pixbuf, has_alpha, want):
    if pixbuf.get_has_alpha() != has_alpha:
        return [f"{label}: have alpha {pixbuf.get_has_alpha()}, want {has_alpha}"]
    have = pixels_of(pixbuf)
    if len(have) != len(want):
        return [f"{label}: have {len(have)} pixels, want {len(want)}"]
    for i, (h, w) in enumerate(zip(have, want)):
        if h != tuple(w):
            x, y = i % pixbuf.get_width(), i // pixbuf.get_width()
            return [f"{label}: pixel ({x},{y}) have {h}, want {tuple(w)}"]
    return []


def load_in_pieces(path, mime_type, piece):
    # By type: gdk-pixbuf picks modules by content type, and WBMP has no magic.
    loader = GdkPixbuf.PixbufLoader.new_with_mime_type(mime_type)
    with open(path, "rb") as f:
        data = f.read()
    for start in range(0, len(data), piece):
        loader.write(data[start:start + piece])
    loader.close()
    return loader


def check_sample(path, has_alpha, want):
    name = os.path.basename(path)
    want_format, want_mimes = FORMATS[os.path.splitext(path)[1]]
    failures = compare_image(f"{name} by file name", GdkPixbuf.Pixbuf.new_from_file(path),
                             has_alpha, want)
    loader = load_in_pieces(path, want_mimes[-1], 5)
    failures += compare_image(f"{name} in 5-byte pieces", loader.get_pixbuf(), has_alpha, want)
    fmt = loader.get_format()
    if (fmt.get_name(), fmt.get_mime_types()) != (want_format, want_mimes):
        failures.append(f"{name}: have format {fmt.get_name()} {fmt.get_mime_types()}, "
                        f"want {want_format} {want_mimes}")
    return failures


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for path, has_alpha, want in sample_images.all_samples(tmp):
            try:
                failures += check_sample(path, has_alpha, want)
            except Exception as error:  # a GLib.Error from the loader is a failure too
                failures.append(f"{os.path.basename(path)}: have error {error}, want the image")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
