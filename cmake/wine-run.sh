#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGS...]
# The cross-compiling emulator of the Windows build: runs a test program under
# wine64, headless, in the build tree's own prefix, so that running ctest by
# hand never touches ~/.wine or needs a display.
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d"
unset DISPLAY WAYLAND_DISPLAY
if command -v wine64 >/dev/null 2>&1; then
  exec wine64 "$@"
fi
exec /usr/lib/wine/wine64 "$@"
