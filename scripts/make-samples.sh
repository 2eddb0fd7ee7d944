#!/bin/sh
# Makes the sample family again: builds the generator and writes samples/family.fam,
# samples/family.ged and samples/pictures/*.bmp.
#   scripts/make-samples.sh          write the files into samples/
#   scripts/make-samples.sh --check  make them in a temporary folder and compare them with the
#                                    committed ones (status 1 when they differ)
# BUILD_DIR chooses the build folder (default build/samples).
set -eu

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build/samples}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

check=no
case "${1:-}" in
    --check) check=yes ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DKINFOLIO_BUILD_APP=OFF \
    -DKINFOLIO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target kinfolio_make_samples

if [ "$check" = no ]; then
    rm -f samples/pictures/*.bmp
    "$BUILD_DIR/samples/kinfolio_make_samples" samples
    exit 0
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$BUILD_DIR/samples/kinfolio_make_samples" "$out" >/dev/null
status=0
for f in family.fam family.ged $(cd "$out" && ls pictures/*.bmp); do
    if ! cmp -s "$out/$f" "samples/$f"; then
        echo "samples/$f differs from what the generator makes" >&2
        status=1
    fi
done
for f in samples/pictures/*.bmp; do
    [ -e "$out/pictures/$(basename "$f")" ] || { echo "$f is not made by the generator" >&2; status=1; }
done
[ "$status" = 0 ] && echo "samples/ is up to date"
exit "$status"
