# SPDX-License-Identifier: LGPL-2.1-or-later
"""The manual page of imgembed matches what the program says of itself: the
same options as its usage text (no more, no fewer), the same two synopsis
forms, and it renders without a groff warning.

Usage: check_man_page.py IMGEMBED MAN_PAGE
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z-]*)")


def usage_text(imgembed):
    result = subprocess.run([imgembed, "--help"], capture_output=True, text=True)
    return result.stderr.splitlines()


def usage_options(lines):
    # Option lines put the option text in the first 29 columns.
    return {m for line in lines if line.startswith("  -") for m in OPTION.findall(line[:29])}


def usage_synopsis(lines):
    return [line.split(None, 1)[1] if line.startswith("Usage:") else line.strip()
            for line in lines[:2]]


def render(man_page):
    result = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", "-ww", man_page],
                            capture_output=True, text=True, check=True)
    return result.stdout.splitlines(), result.stderr


def section(rendered, title):
    start = rendered.index(title) + 1
    end = next((i for i in range(start, len(rendered)) if re.match(r"^[A-Z]", rendered[i])),
               len(rendered))
    return [line.strip() for line in rendered[start:end] if line.strip()]


def man_options(man_page):
    """Options named in the tag lines of the OPTIONS list (.TP items)."""
    lines = open(man_page, encoding="utf-8").read().splitlines()
    tags = [lines[i + 1] for i, line in enumerate(lines[:-1]) if line.startswith(".TP")]
    plain = [re.sub(r"\\f[BIRP]", "", tag).replace("\\-", "-") for tag in tags]
    return {m for tag in plain for m in OPTION.findall(tag)}


def main():
    imgembed, man_page = sys.argv[1:3]
    usage = usage_text(imgembed)
    rendered, warnings = render(man_page)
    failures = []
    if warnings:
        failures.append(f"groff: have warnings {warnings!r}, want none")
    have, want = man_options(man_page), usage_options(usage)
    if not want:
        failures.append("usage text: have no option lines, want the option list")
    if have != want:
        failures.append(f"options: have only in the man page {sorted(have - want)}, "
                        f"only in the usage text {sorted(want - have)}")
    have_synopsis, want_synopsis = section(rendered, "SYNOPSIS"), usage_synopsis(usage)
    if have_synopsis != want_synopsis:
        failures.append(f"synopsis: have {have_synopsis}, want {want_synopsis}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
