# SPDX-License-Identifier: LGPL-2.1-or-later
# Pillow's decode alone, inside one interpreter: the best of RUNS loads of
# FILE, interpreter start and module import left out. Prints milliseconds,
# or "failed" when Pillow cannot read the file.
# Usage: python3 pillow_load.py FILE RUNS
import sys
import time

from PIL import Image

Image.MAX_IMAGE_PIXELS = None  # the large inputs are meant


def load_ms(path):
    start = time.perf_counter()
    with Image.open(path) as image:
        image.load()
    return (time.perf_counter() - start) * 1e3


def main():
    path, runs = sys.argv[1], int(sys.argv[2])
    try:
        best = min(load_ms(path) for _ in range(runs))
    except Exception:  # any refusal counts as not read
        print("failed")
        return
    print("%.2f" % best)


main()
