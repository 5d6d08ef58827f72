# SPDX-License-Identifier: LGPL-2.1-or-later
# Prints the decoder benchmark's tables from run.sh's records:
#   meta <id> <title> <input bytes> <width> <height> <decoded bytes>
#   time <id> <reader> <best ms|failed> <median ms|-> <peak KiB over baseline|->
#   pairs <id> <median of netpbm/ours over alternating pairs> <our median ms in them>|failed
BEGIN {
    FS = "\t"
    split("ours vtable_whole vtable_4k netpbm magick pillow pillow_in_process " \
          "fresh_write_thp fresh_write_4k_pages fresh_copy_thp memcpy_warm", order, " ")
    label["ours"] = "ours: gdk_pixbuf_new_from_file, process"
    label["vtable_whole"] = "ours: module record, whole, in process"
    label["vtable_4k"] = "ours: module record, 4 KiB pieces"
    label["netpbm"] = "netpbm (rasttopnm/wbmptopbm), process"
    label["magick"] = "ImageMagick convert ppm:-, process"
    label["pillow"] = "Pillow open().load(), process"
    label["pillow_in_process"] = "Pillow open().load(), in process"
    label["fresh_write_thp"] = "anchor: write fresh memory, huge pages"
    label["fresh_write_4k_pages"] = "anchor: write fresh memory, 4 KiB pages"
    label["fresh_copy_thp"] = "anchor: copy into fresh memory, huge pages"
    label["memcpy_warm"] = "anchor: memcpy between warm buffers"
    peer["netpbm"] = peer["magick"] = peer["pillow"] = 1
    anchor["fresh_write_thp"] = anchor["fresh_write_4k_pages"] = anchor["memcpy_warm"] = anchor["fresh_copy_thp"] = 1
}
$1 == "meta" { ids[++n] = $2; title[$2] = $3; bytes[$2] = $4; w[$2] = $5; h[$2] = $6; image[$2] = $7 }
$1 == "pairs" { pairs[$2] = $3 }
$1 == "time" { best[$2, $3] = $4; median[$2, $3] = $5; peak[$2, $3] = $6 }
function cell(v, fmt) { return v == "" ? "-" : sprintf(fmt, v) }
END {
    printf "Times: best and median of %d runs, wall clock. x peer: time / the fastest whole-process peer's;\n", runs
    printf "x write: time / writing the decoded size into fresh memory with huge pages (as ours asks);\n"
    printf "x copy: time / copying the decoded size into fresh memory with huge pages.\n"
    printf "Pairs: ours and netpbm run one after the other, pair after pair; the median of the\n"
    printf "per-pair ratios netpbm time / our time (above 1: ours is faster), and our median time in them.\n"
    printf "Peak: resident peak over the same program's on a 1x1 file, MiB and in decoded-image sizes.\n"
    printf "Pillow keeps 1-bit, grey and colour-map images at one byte per pixel (no RGB expansion);\n"
    printf "netpbm writes 1-bit and WBMP images as PBM and grey ones as PGM. Peers that cannot read a file: failed.\n"
    for (i = 1; i <= n; i++) {
        id = ids[i]
        fastest = ""
        for (r in peer) if ((id, r) in best && best[id, r] != "failed" && (fastest == "" || best[id, r] + 0 < fastest + 0)) fastest = best[id, r]
        write = best[id, "fresh_write_thp"]
        copy = best[id, "fresh_copy_thp"]
        printf "\n== %s: %dx%d, %.1f MB in, decoded image %.1f MB ==\n", title[id], w[id], h[id], bytes[id] / 1e6, image[id] / 1e6
        printf "%-42s %8s %8s %8s %8s %7s %7s %7s %8s %6s\n", "", "best ms", "med ms", "in MB/s", "out Mpx/s", "x peer", "x write", "x copy", "peak MiB", "ximage"
        for (k = 1; k in order; k++) {
            r = order[k]
            if (!((id, r) in best)) continue
            t = best[id, r]
            if (t == "failed") { printf "%-42s %8s\n", label[r], "failed"; continue }
            inrate = r in anchor ? "" : bytes[id] / 1e3 / t
            mib = peak[id, r] == "-" ? "" : peak[id, r] / 1024
            printf "%-42s %8.1f %8s %8s %9s %7s %7s %7s %8s %6s\n", label[r], t, median[id, r], cell(inrate, "%.0f"),
                   cell(w[id] * h[id] / 1e3 / t, "%.0f"), cell(fastest == "" ? "" : t / fastest, "%.2f"),
                   cell(t / write, "%.2f"), cell(t / copy, "%.2f"), cell(mib, "%.1f"),
                   cell(mib == "" ? "" : mib * 1048576 / image[id], "%.2f")
        }
        if (id in pairs) {
            split(pairs[id], p, " ")
            if (p[1] == "failed") printf "%-42s %s\n", "alternating pairs with netpbm", "failed"
            else printf "%-42s netpbm/ours median %.2fx, our median %.1f ms\n", "alternating pairs with netpbm", p[1], p[2]
        }
    }
    # One line a file: the whole-process ratio to netpbm and the in-process times over the copy anchor.
    printf "\n== Summary: netpbm/ours in alternating pairs; in process x copy, whole and 4 KiB pieces ==\n"
    for (i = 1; i <= n; i++) {
        id = ids[i]
        split(pairs[id], p, " ")
        copy = best[id, "fresh_copy_thp"]
        printf "%-72s %7s %6s %6s\n", title[id], p[1] == "failed" || p[1] == "" ? "failed" : sprintf("%.2fx", p[1]),
               cell(best[id, "vtable_whole"] / copy, "%.2f"), cell(best[id, "vtable_4k"] / copy, "%.2f")
    }
}
