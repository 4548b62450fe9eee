#!/usr/bin/env bash
# Builds and tests libyx.
#   ./build.sh test    install what is missing, build and run every test in every build
#   ./build.sh quick   the normal build and its tests only
#   ./build.sh engines the corpus round trip against PostgreSQL and MariaDB servers
#   ./build.sh bench   the benchmarks beside libpg_query (build/release/bench/yx_bench)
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
  configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYX_BENCH=ON
  build build/release
}

# The benchmarks, run from the project root so that they find the corpora;
# extra arguments go to Google Benchmark (--benchmark_filter=parse/ ...).
bench() {
  echo "== benchmarks"
  build/release/bench/yx_bench "$@"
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

# The round trip under libFuzzer: parse, write, parse, write, parse, write,
# text 3 equal to text 2. Built with clang (libFuzzer, ASan, UBSan) against
# GCC's libstdc++ and run for a fixed time, seeded from the SQL corpora. A
# finding fails the run and leaves its input in build/fuzz-roundtrip/findings/;
# it then belongs in tests/fuzz/roundtrip_findings/ as a regression test.
fuzz_roundtrip() {
  local dir=build/fuzz-roundtrip seconds=${ROUNDTRIP_FUZZ_SECONDS:-60}
  local corpus=../shared/corpus
  [ -d "$corpus" ] || corpus=/work/shared/corpus
  mkdir -p "$dir/work" "$dir/findings"
  local sources=(platform/ostra/*.cpp $(find model sql -name '*.cpp') tests/host/quoting.cpp
    tests/fuzz/roundtrip_check.cpp tests/fuzz/roundtrip_fuzz.cpp)
  local flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
    -fnon-call-exceptions -Wall -Wextra -Werror -I"$ROOT" -I"$ROOT/tests")
  # Each source to its own object, in parallel; then one link.
  rm -rf "$dir/obj"
  printf '%s\n' "${sources[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'mkdir -p "$(dirname "$0/{}")" && clang++-14 "$@" -c "{}" -o "$0/{}.o"' "$dir/obj" "${flags[@]}"
  clang++-14 "${flags[@]}" $(find "$dir/obj" -name '*.o') -lsqlite3 -o "$dir/roundtrip_fuzz"
  if [ ! -d "$dir/seeds" ] && [ -d "$corpus" ]; then
    # One seed per statement; the first byte picks the dialect.
    python3 - "$corpus" "$dir/seeds" <<'PY'
import os, re, sys
corpus, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
n = 0
for root, _, files in os.walk(corpus):
    for f in sorted(files):
        if not f.endswith(".sql"):
            continue
        text = open(os.path.join(root, f), encoding="utf-8", errors="replace").read()
        parts = text.splitlines() if f == "identity.sql" else re.split(r";\s*\n", text)
        for part in parts:
            if part.strip():
                with open(os.path.join(out, "s%05d" % n), "wb") as g:
                    g.write(bytes([n % 7]) + part.encode("utf-8"))
                n += 1
PY
  fi
  echo "== fuzzing the round trip for $seconds s"
  if ! UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 "$dir/roundtrip_fuzz" \
      -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$dir/findings/" "$dir/work" "$dir/seeds" >"$dir/fuzz.log" 2>&1; then
    tail -60 "$dir/fuzz.log"
    echo "== the round-trip fuzzer found a fault; its input is in $dir/findings/"
    return 1
  fi
  grep -E '^Done [0-9]+ runs' "$dir/fuzz.log" || tail -3 "$dir/fuzz.log"
}

release_tests() {
  echo "== tests of the normal build"
  ctest --test-dir build/release -j "$JOBS" --output-on-failure --timeout 600
}

case "${1:-test}" in
  deps) deps ;;
  engines) deps; native; engines ;;
  quick) deps; native; release_tests ;;
  bench) deps; native; shift; bench "$@" ;;
  fuzz) deps; fuzz_roundtrip ;;
  test)
    deps
    native
    asan
    tsan
    fuzz_roundtrip
    engines
    # The normal build's tests run last, so that ctest's summary closes the output.
    release_tests
    ;;
  *) echo "usage: $0 [test|quick|engines|bench [benchmark flags]|fuzz|deps]" >&2; exit 2 ;;
esac
