#!/usr/bin/env bash
# Builds and passes every test: optimised, under AddressSanitizer and
# UndefinedBehaviorSanitizer, the searches with several threads under
# ThreadSanitizer, the Windows build under wine and the ARM build under qemu;
# then builds the Debian packages of both processors and checks them with
# lintian, and tests the web page in chromium. What the cross builds and the
# checks need and the machine lacks is installed first when this runs as root
# on a system with apt; otherwise the missing packages are named and nothing
# is built.
set -euo pipefail
cd "$(dirname "$0")/.."

# A program or header this needs, and the Debian package that provides it.
readonly Needs=(
    "cmake:cmake"
    "ninja:ninja-build"
    "g++:g++"
    "/usr/include/gtest/gtest.h:libgtest-dev"
    "x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64"
    "wine:wine"
    "/usr/lib/wine/wine64:wine64"
    "aarch64-linux-gnu-g++:g++-aarch64-linux-gnu"
    "qemu-aarch64:qemu-user"
    "lintian:lintian"
)
missing=()
for need in "${Needs[@]}"; do
    thing=${need%%:*} package=${need##*:}
    if [[ "$thing" == /* ]]; then
        [[ -e "$thing" ]] && continue
    else
        command -v "$thing" >/dev/null && continue
    fi
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
done
if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
        echo "installing: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "The tests need these Debian packages, which are not installed:" >&2
        echo "    ${missing[*]}" >&2
        echo "Install them as root (apt-get install ${missing[*]})," >&2
        echo "or run this script as root, which installs them itself." >&2
        exit 1
    fi
fi

# Wine keeps its state in a prefix, whose first start takes a while: one fresh
# prefix for this run, created once up front, and removed at the end. Its
# server stays up for the whole run, so that each start of a Windows program
# does not pay for starting it again.
wine_home=$(mktemp -d)
export WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$wine_home"' EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1

# The cross builds drive their engines with the release build's protocol
# tests, so release comes first (alone, each would build it itself).
for preset in release sanitize tsan windows aarch64; do
    cmake --workflow --preset "$preset"
done

# The aarch64 workflow made the arm64 .deb; this one the .deb of this machine.
# Debian's checks must find neither an error nor a warning in either.
cmake --workflow --preset linux-packages
lintian --fail-on error,warning build/engine/packages/*.deb build/aarch64/packages/*.deb

# The engine in WebAssembly and its page, tested under node and in chromium.
tools/web/ci.sh
echo "every test passed"
