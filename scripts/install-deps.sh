#!/bin/sh
# Installs the Debian packages that building, running and testing Kinfolio need.
# Does nothing when they are all present; uses sudo when not run as root.
# qt6-image-formats-plugins brings Qt's WebP reader (PNG, JPEG and GIF come with Qt itself),
# for the photos people attach to persons. libgedcom-perl is the GEDCOM 5.5.1 validator that a
# test runs on the program's 5.5.1 export. libmimalloc-dev is the allocator the programs are
# linked with (allocator/).
set -e

PACKAGES="cmake make g++ pkg-config qt6-base-dev libicu-dev libgtest-dev libgmock-dev \
libbenchmark-dev libcli11-dev fonts-liberation2 xvfb poppler-utils qt6-image-formats-plugins \
libgedcom-perl libmimalloc-dev"

# Fuzzing needs clang and its sanitizer runtime; only `make fuzz` asks for them.
if [ "${1:-}" = "--fuzz" ]; then
    PACKAGES="$PACKAGES clang libclang-rt-14-dev"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "Installing:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
