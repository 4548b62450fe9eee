#!/usr/bin/env bash
# Builds and tests libyx.
#   ./build.sh test    install what is missing, build and run every test in every build
#   ./build.sh quick   the normal build and its tests only
#   ./build.sh engines the corpus round trip against PostgreSQL and MariaDB servers
#   ./build.sh deps    install what is missing and stop
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=$(nproc)

PACKAGES=(cmake ninja-build g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcairo2-dev fonts-dejavu-core
  libsqlite3-dev libpg-query-dev libpq-dev postgresql-15 mariadb-server libmariadb-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  g++-mingw-w64-x86-64-posix wine64 wine)

deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "== installing: ${missing[*]}"
    local sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# configure DIR [cmake args...]; build DIR
configure() { local dir=$1; shift; cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null; }
build() { cmake --build "$1" -j "$JOBS"; }

# ctest with only its summary shown, or everything when a test fails.
quiet_ctest() {
  local dir=$1; shift
  local log="$dir/ctest.log"
  if ctest --test-dir "$dir" -j "$JOBS" --output-on-failure --timeout 600 "$@" >"$log" 2>&1; then
    grep -E 'tests passed|tests failed' "$log" || true
  else
    cat "$log"; return 1
  fi
}

native() {
  configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
  build build/release
}

asan() {
  configure build/asan -DCMAKE_BUILD_TYPE=Debug -DYX_SANITIZE=ON -DYX_TOOLS=OFF
  build build/asan
  echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer"
  ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    quiet_ctest build/asan
}

tsan() {
  configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DYX_TSAN=ON -DYX_TOOLS=OFF
  build build/tsan
  echo "== threaded tests under ThreadSanitizer"
  TSAN_OPTIONS=halt_on_error=1 \
    quiet_ctest build/tsan -L threads --no-tests=ignore
}

# The corpus round trip against real PostgreSQL and MariaDB servers, started
# for the run in a temporary folder on 127.0.0.1 and stopped after it.
engines() {
  echo "== round trip with the engines"
  tests/roundtrip/run_engines.sh build/release
}

release_tests() {
  echo "== tests of the normal build"
  ctest --test-dir build/release -j "$JOBS" --output-on-failure --timeout 600
}

case "${1:-test}" in
  deps) deps ;;
  engines) deps; native; engines ;;
  quick) deps; native; release_tests ;;
  test)
    deps
    native
    asan
    tsan
    engines
    # The normal build's tests run last, so that ctest's summary closes the output.
    release_tests
    ;;
  *) echo "usage: $0 [test|quick|engines|deps]" >&2; exit 2 ;;
esac
