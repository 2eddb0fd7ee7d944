#!/bin/sh
# Runs every fuzz target of a fuzz build for the given number of seconds each.
#   scripts/run-fuzzers.sh BUILD_DIR [SECONDS]
# FUZZ_TARGETS="date gedcom" runs only those. Each target keeps its growing corpus in
# BUILD_DIR/fuzz-corpus/<target>/, starts from the generated seeds and the fixtures of
# tests/data/fuzz/<target>/, and leaves what it finds in BUILD_DIR/fuzz-artifacts/<target>/.
# A find is mended, then copied into tests/data/fuzz/<target>/ so the tests replay it.
set -eu
# The picture target paints with Qt, which must not look for a display.
export QT_QPA_PLATFORM=offscreen

build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)

"$build/fuzz/kinfolio_fuzz_seeds" "$build/fuzz-seeds" >/dev/null

# The longest input each target is given: texts are short, files may be long enough to show a
# cost that grows faster than the input.
max_len() {
    case "$1" in
    date) echo 64 ;;
    name) echo 1024 ;;
    bitmap | picture) echo 8192 ;;
    *) echo 65536 ;;
    esac
}

targets=${FUZZ_TARGETS:-$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')}
found=""
for t in $targets; do
    corpus="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t"
    mkdir -p "$corpus" "$artifacts"
    dirs="$corpus $build/fuzz-seeds/$t"
    [ -d "$root/tests/data/fuzz/$t" ] && dirs="$dirs $root/tests/data/fuzz/$t"
    dict=""
    [ -f "$root/fuzz/$t.dict" ] && dict="-dict=$root/fuzz/$t.dict"
    echo "== $t: $seconds s"
    # shellcheck disable=SC2086
    if ! nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$(max_len "$t")" -artifact_prefix="$artifacts/" -print_final_stats=1 \
        $dict $dirs >"$build/fuzz-$t.log" 2>&1; then
        found="$found $t"
    fi
    grep -E '^(#[0-9]+.*(DONE|pulse)|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' \
        "$build/fuzz-$t.log" | tail -4 || true
    if [ -n "$(ls -A "$artifacts")" ]; then
        found="$found $t"
        ls "$artifacts"
    fi
done

if [ -n "$found" ]; then
    echo "Found something in:$found (logs: $build/fuzz-<target>.log)"
    exit 1
fi
echo "Nothing found."
