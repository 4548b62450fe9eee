#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks that the installed tree
# holds exactly what a host needs, and builds the C host of this folder
# outside the source tree against that prefix twice, with find_package(yx)
# and with pkg-config alone, then the installed copy of the example host, and
# runs all three. For the Windows build they are cross-built, run under the
# emulator, and must import from libyx.dll by ordinal only.
#   check_install.sh --source DIR --build DIR --version X.Y.Z --config NAME
#                    --libdir DIR --cc COMPILER --objdump OBJDUMP [--yxsql]
#                    [--toolchain FILE --emulator PROGRAM ARGS...]
set -euo pipefail

SOURCE= BUILD= VERSION= CONFIG= LIB= CC= OBJDUMP= TOOLCHAIN= YXSQL=0
EMULATOR=()
while (($#)); do
  case $1 in
    --source) SOURCE=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --version) VERSION=$2; shift 2 ;;
    --config) CONFIG=$2; shift 2 ;;
    --libdir) LIB=$2; shift 2 ;;
    --cc) CC=$2; shift 2 ;;
    --objdump) OBJDUMP=$2; shift 2 ;;
    --yxsql) YXSQL=1; shift ;;
    --toolchain) TOOLCHAIN=$2; shift 2 ;;
    --emulator) shift; EMULATOR=("$@"); break ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
WINDOWS=0 EXE=
[ -z "$TOOLCHAIN" ] || { WINDOWS=1; EXE=.exe; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/yx-consumer.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix

# run LOG COMMAND...: quiet, or the command's output when it fails.
run() {
  local log=$1; shift
  "$@" >"$log" 2>&1 || { cat "$log"; echo "failed: $*"; return 1; }
}

echo "== cmake --install $BUILD --prefix (temporary)"
run "$WORK/install.log" cmake --install "$BUILD" --prefix "$PREFIX"

# The installed tree: the host headers of the source tree, the library, its
# CMake package, its pkg-config file, the example host and on Linux yxsql. A file that is
# installed and not listed here (a test program, a helper library) or listed
# and not installed fails the check.
expected() {
  (cd "$SOURCE" && find include/yx -name '*.h')
  if ((WINDOWS)); then
    printf '%s\n' bin/libyx.dll "$LIB/libyx.dll.a"
  else
    printf '%s\n' "$LIB/libyx.so" "$LIB/libyx.so.0" "$LIB/libyx.so.$VERSION"
  fi
  printf '%s\n' "$LIB/cmake/yx/yxConfig.cmake" "$LIB/cmake/yx/yxConfigVersion.cmake" \
    "$LIB/cmake/yx/yxTargets.cmake" "$LIB/cmake/yx/yxTargets-$CONFIG.cmake" "$LIB/pkgconfig/libyx.pc"
  printf '%s\n' share/doc/libyx/examples/CMakeLists.txt share/doc/libyx/examples/query_host.c
  if ((YXSQL)); then echo bin/yxsql; fi
}
if ! difference=$(diff <(expected | LC_ALL=C sort) <(cd "$PREFIX" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)); then
  echo "the installed tree differs from the list in tests/consumer/check_install.sh (< listed only, > installed only):"
  echo "$difference"
  exit 1
fi
echo "installed tree: as listed"

if ((!WINDOWS)); then
  soname=$("$OBJDUMP" -p "$PREFIX/$LIB/libyx.so.$VERSION" | awk '$1 == "SONAME" { print $2 }')
  [ "$soname" = libyx.so.0 ] || { echo "SONAME: '$soname', not libyx.so.0"; exit 1; }
  [ "$(readlink "$PREFIX/$LIB/libyx.so")" = libyx.so.0 ] &&
    [ "$(readlink "$PREFIX/$LIB/libyx.so.0")" = "libyx.so.$VERSION" ] ||
    { echo "libyx.so and libyx.so.0 are not the links to libyx.so.$VERSION"; exit 1; }
fi

# The host's own folder, apart from the source tree.
mkdir "$WORK/host"
cp "$SOURCE/tests/consumer/CMakeLists.txt" "$SOURCE/tests/consumer/host.c" "$WORK/host/"

# check_program EXE: runs it (beside a copy of the DLL on Windows) and checks
# what it imports from the library.
check_program() {
  local exe=$1
  if ((WINDOWS)); then
    cp "$PREFIX/bin/libyx.dll" "$(dirname "$exe")/"
    "$OBJDUMP" -p "$exe" | awk -v exe="$exe" '
      /DLL Name:/ { inyx = $3 == "libyx.dll"; found = found || inyx; next }
      inyx && NF == 0 { inyx = 0 }
      inyx && $1 ~ /^[0-9a-f]+$/ {
        ++imports
        if ($1 !~ /^8[0-9a-f]{15}$/) { ++byName; print "imported by name: " $0 }
      }
      END {
        if (!found || !imports) { print exe ": imports nothing from libyx.dll"; exit 1 }
        if (byName) exit 1
        print exe ": " imports " functions from libyx.dll, by ordinal only"
      }'
    "${EMULATOR[@]}" "$exe"
  else
    "$OBJDUMP" -p "$exe" | grep -q 'NEEDED *libyx\.so\.0$' || { echo "$exe does not need libyx.so.0"; exit 1; }
    LD_LIBRARY_PATH="$PREFIX/$LIB" "$exe"
  fi
}

echo "== the host with find_package(yx)"
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON)
if ((WINDOWS)); then
  # The toolchain searches for packages under the MinGW root only: the
  # package is named where it is.
  configure+=(-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -Dyx_DIR="$PREFIX/$LIB/cmake/yx")
else
  configure+=(-DCMAKE_PREFIX_PATH="$PREFIX")
fi
run "$WORK/configure.log" cmake -S "$WORK/host" -B "$WORK/cmake-build" "${configure[@]}"
run "$WORK/build.log" cmake --build "$WORK/cmake-build"
check_program "$WORK/cmake-build/yx_consumer$EXE"

echo "== the installed example host, copied out and built with find_package(yx)"
cp -r "$PREFIX/share/doc/libyx/examples" "$WORK/example"
run "$WORK/example-configure.log" cmake -S "$WORK/example" -B "$WORK/example-build" "${configure[@]}" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror"
run "$WORK/example-build.log" cmake --build "$WORK/example-build"
run "$WORK/example-run.log" check_program "$WORK/example-build/query_host$EXE"
echo "example host: ran"

echo "== the host with pkg-config"
mkdir "$WORK/pkg-config-build"
flags=$(PKG_CONFIG_LIBDIR="$PREFIX/$LIB/pkgconfig" PKG_CONFIG_PATH= pkg-config --cflags --libs libyx)
exe=$WORK/pkg-config-build/host$EXE
run "$WORK/cc.log" "$CC" -Wall -Wextra -Werror -o "$exe" "$WORK/host/host.c" $flags
check_program "$exe"
