#!/usr/bin/env bash
# SPDX-License-Identifier: LGPL-2.1-or-later
# The test command: installs what is missing, builds, runs the whole test
# suite, builds and checks the Debian package, then runs the same code under
# the sanitizers and valgrind, and a short fuzzing smoke run of each decoder
# (fuzz/README.md has the long runs).
set -euo pipefail
cd "$(dirname "$0")/.."

# Configures a build directory once; later runs reuse it.
configure() {
    local dir=$1
    shift
    [[ -f $dir/build.ninja ]] || meson setup "$dir" -Dwerror=true "$@" >/dev/null
}

bash scripts/setup.sh

# Formatting is the formatter's job, never a reviewer's.
git ls-files -z '*.cc' '*.h' '*.c' | xargs -0 clang-format --dry-run -Werror
# Every file names its licence, and every shell script passes shellcheck.
bash scripts/check_spdx.sh
git ls-files -z | while IFS= read -r -d '' f; do
    if [[ $f == *.sh ]] || head -n 1 -- "$f" | grep -Eq '^#!.*\b(ba|da)?sh\b'; then
        printf '%s\0' "$f"
    fi
done | xargs -0 shellcheck

configure build
meson compile -C build
meson test -C build --print-errorlogs --num-processes 2

# The Debian package: built from a copy, its files compared, lintian-clean.
bash scripts/check_package.sh

# Plug-ins and programs release everything, errors included.
meson test -C build --no-rebuild --setup=valgrind --print-errorlogs --num-processes 2 \
    --suite sunimage --suite wapimage --suite imgembed --suite robustness --suite fuzz

# The whole suite under AddressSanitizer and UBSan. clang builds it in a third
# of gcc's time; its -fsanitize=function would export type-info symbols from
# the plug-ins, which must export nothing but their entry points.
CC=clang CXX=clang++ configure build-asan -Db_sanitize=address,undefined -Db_lundef=false \
    -Dc_args=-fno-sanitize=function -Dcpp_args=-fno-sanitize=function
meson compile -C build-asan
meson test -C build-asan --no-rebuild --setup=asan --print-errorlogs --num-processes 2

# Many images decoded at once under ThreadSanitizer; gcc has the shared
# runtime the query tools need to list instrumented plug-ins.
CC=gcc CXX=g++ configure build-tsan -Db_sanitize=thread -Db_lundef=false
meson compile -C build-tsan concurrent_decode_test loaders.cache
meson test -C build-tsan --no-rebuild --setup=tsan --print-errorlogs concurrent_decode

# A minute of fuzzing per decoder, where clang's libFuzzer runtime is present.
fuzzer_runtime=$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)
if [[ $fuzzer_runtime != /* || ! -f $fuzzer_runtime ]]; then
    echo "check: no libFuzzer runtime, fuzzing smoke skipped" >&2
    exit 0
fi
# The AddressSanitizer build, then the real-allocator build under an
# address-space limit, where claims of many GiB cost what they cost in a host.
# The real-allocator build runs under a 12 GiB address limit, the size the
# ASan build's allocator accepts, and a resident limit far below every claim:
# an image's memory is its own mapping, never a heap block that the allocator
# clears, so a short file commits only the pages its rows fill, even in a
# process whose allocator has seen claims fail (libFuzzer's resident watcher
# is a second thread).
CC=clang CXX=clang++ configure build-fuzz -Dfuzzing=true -Db_lundef=false
CC=clang CXX=clang++ configure build-fuzz-real -Dfuzzing=true -Dfuzzing_asan=false -Db_lundef=false
for build in build-fuzz build-fuzz-real; do
    meson compile -C "$build" sunimage_fuzzer wapimage_fuzzer sunimage_seeds wapimage_seeds \
        pixbufloader-sunimage pixbufloader-wapimage
done
smoke() {
    local build=$1 harness=$2 seconds=$3 address_space=$4 resident_mb=$5
    local corpus log=$build/smoke-$harness.log
    corpus=$(mktemp -d)
    if ! (ulimit -v "$address_space" && "$build/fuzz/${harness}_fuzzer" "$corpus" \
            "$build/fuzz/${harness}_seeds" -max_total_time="$seconds" -print_final_stats=1 \
            -malloc_limit_mb=16384 -rss_limit_mb="$resident_mb" -artifact_prefix="$build/smoke-$harness-") \
            >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "check: $harness fuzzer found a fault; the input is in $build/smoke-$harness-*" >&2
        exit 1
    fi
    rm -rf "$corpus"
    echo "fuzz $harness ($build): $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log")"
}
for harness in sunimage wapimage; do
    # AddressSanitizer reserves terabytes of shadow address space up front.
    smoke build-fuzz "$harness" 40 unlimited 8192
    smoke build-fuzz-real "$harness" 20 $((12 * 1024 * 1024)) 512
done
