#!/bin/sh
# Makes the README's pictures in docs/: the program is started on the sample family under a
# virtual X display (Xvfb), and each window is saved as it shows there. Run it again after a
# change to the windows.
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/screens}
JOBS=${JOBS:-4}

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target test_screens

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
KINFOLIO_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tests/test_screens"

mkdir -p docs
for picture in main-640x480 report-setup preview; do
    cp "$OUT/$picture.png" "docs/$picture.png"
done
echo "docs/: main-640x480.png report-setup.png preview.png"
