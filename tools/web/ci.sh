#!/bin/sh
# Builds the web page (the engine in WebAssembly and the page around it) and
# tests it: the WebAssembly engine's bench under node, then the page in
# headless chromium. Run as root on a Debian system, it first installs what
# is missing (emscripten, chromium, npm); the page's libraries come from
# npm's registry by the lock file (npm ci, run by the build).
#
#   tools/web/ci.sh
set -eu
cd "$(dirname "$0")/../.."

missing=""
command -v emcc >/dev/null 2>&1 || missing="$missing emscripten"
[ -x /usr/bin/chromium ] || missing="$missing chromium"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
command -v python3 >/dev/null 2>&1 || missing="$missing python3"
if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "the web test needs:$missing (install them, or run this as root)" >&2
        exit 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

# emscripten's own tools are node programs that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The data, key and book files: from the release build when it is there (CI
# has just built it from this tree), else from a native build of their own.
if [ -f build/release/bin/Book/pelgrin.pgq ]; then
    host_files="$PWD/build/release/bin"
else
    host_files=""
fi
cmake --preset web "-DTARNWICK_HOST_FILES=$host_files"
cmake --build --preset web
ctest --preset web
