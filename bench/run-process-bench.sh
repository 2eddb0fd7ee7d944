#!/bin/sh
# The whole-process benchmark: kinfolio-cli info on synthetic GEDCOM files of 100,000 and
# 1,000,000 individuals against the floor's process, each the median of several runs, with
# the peak resident memory of each. The files are made once and kept in the build folder.
#   bench/run-process-bench.sh BUILD_DIR [RUNS] [SIZES]
set -e
build="${1:-build/bench}"
runs="${2:-${PROCESS_BENCH_RUNS:-5}}"
sizes="${3:-${PROCESS_BENCH_SIZES:-100000,1000000}}"
"$build/bench/kinfolio_process_bench" --cli "$build/cli/kinfolio-cli" \
    --floor "$build/bench/kinfolio_gedcom_floor" --dir "$build" --runs "$runs" --sizes "$sizes"
