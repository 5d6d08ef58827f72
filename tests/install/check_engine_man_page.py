# SPDX-License-Identifier: LGPL-2.1-or-later
"""The manual page of the IBus engine program names the options its usage
line names, no more and no fewer, and renders without a groff warning.

Usage: check_engine_man_page.py ENGINE_PROGRAM MAN_PAGE
"""
import subprocess
import sys

from check_man_page import OPTION, man_options, render


def usage_options(program):
    # Any argument it does not take makes it print its usage line.
    result = subprocess.run([program, "--no-such-option"], capture_output=True, text=True)
    usage = [line for line in result.stderr.splitlines() if line.startswith("usage:")]
    return set(OPTION.findall(usage[0].split(None, 2)[2])) if usage else set()


def main():
    program, man_page = sys.argv[1:3]
    _, warnings = render(man_page)
    failures = [f"groff: have warnings {warnings!r}, want none"] if warnings else []
    have, want = man_options(man_page), usage_options(program)
    if not want:
        failures.append("usage line: have no options, want the program's options")
    if have != want:
        failures.append(f"options: have only in the man page {sorted(have - want)}, "
                        f"only in the usage line {sorted(want - have)}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
