# SPDX-License-Identifier: LGPL-2.1-or-later
"""Sample Sun raster and WBMP files with known pixels, made at run time.

Depths 1, 8 and 24 come from netpbm's pnmtorast (plain with -standard, its own
run-length encoding otherwise; it writes 24-bit files plain only, so those are
run-length encoded here), WBMP from pbmtowbmp. No third-party encoder
writes the 32-bit layout gdk-pixbuf's Sun raster readers take (blue, green,
red, alpha), so those files are written here from the published header format.
Each sample is returned with the RGB(A) pixels a correct reader must produce.
"""
import os
import struct
import subprocess

SUN_MAGIC = 0x59A66A95
SUN_STANDARD, SUN_BYTE_ENCODED = 1, 2


def many_colours(width, height):
    """Every pixel a colour of its own, so pnmtorast has to write 24 bits once
    there are more than 256 pixels."""
    return [(i % 256, (i * 7 + y * 13) % 256, (i // 256) * 97 + 3)
            for y in range(height) for i in range(y * width, (y + 1) * width)]


def few_colours(width, height):
    """Four colours in bands and runs, so pnmtorast writes a colour map and its
    run-length encoding has runs to find."""
    palette = [(200, 30, 40), (20, 160, 60), (30, 60, 220), (250, 250, 250)]
    return [palette[(x // 3 + y // 2) % 4] for y in range(height) for x in range(width)]


def bilevel(width, height):
    """True for black; a checker of 2x2 blocks with a solid row."""
    return [y == 0 or ((x // 2 + y // 2) % 2 == 0) for y in range(height) for x in range(width)]


def write_ppm(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(bytes(v for p in pixels for v in p))


def write_pbm(path, width, height, black):
    with open(path, "wb") as f:
        f.write(b"P1\n%d %d\n" % (width, height))
        for y in range(height):
            f.write(b" ".join(b"1" if black[y * width + x] else b"0" for x in range(width)) + b"\n")


def sun_rle(data):
    """Sun's byte encoding: 0x80 n v is n+1 copies of v, 0x80 0 a single 0x80."""
    out, i = bytearray(), 0
    while i < len(data):
        value, run = data[i], 1
        while i + run < len(data) and data[i + run] == value and run < 256:
            run += 1
        if run >= 3 or value == 0x80:
            out += b"\x80\x00" if run == 1 else bytes([0x80, run - 1, value])
            i += run
        else:
            out.append(value)
            i += 1
    return bytes(out)


def byte_encode(path):
    """Turns a plain Sun raster file into a byte-encoded one with the same rows."""
    with open(path, "rb") as f:
        fields, rest = list(struct.unpack(">8I", f.read(32))), f.read()
    colour_map, data = rest[:fields[7]], rest[fields[7]:]
    encoded = sun_rle(data)
    fields[4], fields[5] = len(encoded), SUN_BYTE_ENCODED
    with open(path, "wb") as f:
        f.write(struct.pack(">8I", *fields) + colour_map + encoded)


def write_sun32(path, width, height, pixels, rle):
    rows = bytearray()
    for y in range(height):
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            rows += bytes([b, g, r, a])
    data = sun_rle(bytes(rows)) if rle else bytes(rows)
    kind = SUN_BYTE_ENCODED if rle else SUN_STANDARD
    header = struct.pack(">8I", SUN_MAGIC, width, height, 32, len(data), kind, 0, 0)
    with open(path, "wb") as f:
        f.write(header + data)


def sun_header(path):
    """(depth, type) as written, to make sure the encoder chose what we asked."""
    with open(path, "rb") as f:
        fields = struct.unpack(">8I", f.read(32))
    return fields[3], fields[5]


def pnmtorast(source, path, rle):
    with open(path, "wb") as out:
        subprocess.run(["pnmtorast"] + ([] if rle else ["-standard"]) + [source],
                       stdout=out, stderr=subprocess.DEVNULL, check=True)


def make_sun(tmp, depth, rle, width=23, height=13):
    """Writes a Sun raster file; returns (path, has_alpha, expected pixels)."""
    name = os.path.join(tmp, f"depth{depth}{'-rle' if rle else ''}")
    if depth == 1:
        # pnmtorast (netpbm 11.1) drops the last byte of a 1-bit row when it is
        # only partly used: keep 1-bit samples a whole number of bytes wide.
        width = width // 8 * 8 + 8
        black = bilevel(width, height)
        write_pbm(name + ".pbm", width, height, black)
        pnmtorast(name + ".pbm", name + ".ras", rle)
        want = [(0, 0, 0) if b else (255, 255, 255) for b in black]
    elif depth in (8, 24):
        want = (few_colours if depth == 8 else many_colours)(width, height)
        write_ppm(name + ".ppm", width, height, want)
        pnmtorast(name + ".ppm", name + ".ras", rle and depth == 8)
        if rle and depth == 24:
            byte_encode(name + ".ras")
    else:
        want = [(r, g, b, (x * 40) % 256) for (r, g, b), x in
                zip(many_colours(width, height), [i % width for i in range(width * height)])]
        write_sun32(name + ".ras", width, height, want, rle)
    have_header = sun_header(name + ".ras")
    want_header = (depth, SUN_BYTE_ENCODED if rle else SUN_STANDARD)
    if have_header != want_header:
        raise RuntimeError(f"{name}.ras: have depth/type {have_header}, want {want_header}")
    return name + ".ras", depth == 32, want


def make_wbmp(tmp, width=19, height=5):
    """Writes a WBMP file; returns (path, False, expected pixels)."""
    name = os.path.join(tmp, "bilevel")
    black = bilevel(width, height)
    write_pbm(name + ".pbm", width, height, black)
    with open(name + ".wbmp", "wb") as out:
        subprocess.run(["pbmtowbmp", name + ".pbm"], stdout=out, stderr=subprocess.DEVNULL,
                       check=True)
    return name + ".wbmp", False, [(0, 0, 0) if b else (255, 255, 255) for b in black]


def all_samples(tmp):
    """Every depth and encoding the Sun raster reader takes, and a WBMP."""
    samples = [make_sun(tmp, depth, rle) for depth in (1, 8, 24, 32) for rle in (False, True)]
    return samples + [make_wbmp(tmp)]
