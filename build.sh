#!/usr/bin/env bash
# Builds and tests libyx.
#   ./build.sh test    install what is missing, build and run every test in every build
#   ./build.sh quick   the normal build and its tests only
#   ./build.sh engines the corpus round trip against PostgreSQL and MariaDB servers
#   ./build.sh demo    build the command-line host and run it on sample queries (a diagram among them)
#   ./build.sh bench   the benchmarks beside libpg_query (build/release/bench/yx_bench,
#                      then yx_bench_memory)
#   ./build.sh fuzz    the round-trip fuzz target alone
#   ./build.sh deps    install what is missing and stop
# JOBS=N limits the parallel jobs of the builds and test runs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}

# wine64-preloader, which Debian only suggests, reserves the address ranges
# that wine must own (its shared page at 0x7ffe0000 among them) before the
# system's loader maps anything; without it wine's loader, which sits at
# 0x7d000000 with its heap above it, can find them taken and fail at start-up.
PACKAGES=(cmake ninja-build g++ make pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcairo2-dev fonts-dejavu-core
  libsqlite3-dev libpg-query-dev libpq-dev postgresql-15 mariadb-server libmariadb-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  g++-mingw-w64-x86-64-posix wine64 wine64-preloader wine)

deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node.js and npm for the SQL checker of the engines stage: Debian's, unless
  # the machine has its own.
  command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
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

configure_native() { configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYX_BENCH=ON; }
native() {
  configure_native
  build build/release
}

# The corpus folder: YX_CORPUS_DIR of the normal build's cache.
corpus_dir() {
  [ -f build/release/CMakeCache.txt ] || configure_native
  sed -n 's/^YX_CORPUS_DIR:[A-Z]*=//p' build/release/CMakeCache.txt
}

# The build most users make (-DCMAKE_BUILD_TYPE=Release, -O3), built to show
# that it compiles without a warning too; its tests are the normal build's.
plain_release() {
  echo "== the plain Release build"
  configure build/plain -DCMAKE_BUILD_TYPE=Release
  build build/plain
}

# The benchmarks, on the corpora of the build's YX_CORPUS_DIR; extra
# arguments go to Google Benchmark (--benchmark_filter=parse/ ...).
bench() {
  echo "== benchmarks"
  build/release/bench/yx_bench "$@"
  echo "== peak memory"
  build/release/bench/yx_bench_memory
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

# The Windows build: cross-built with MinGW-w64, its tests run under wine
# (cmake/wine-run.sh: headless, in a prefix of the build tree), with one
# wineserver kept alive for the whole run so that each test program starts fast.
windows() {
  local dir=build/win
  local wine64; wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
  # The command-line host quotes names with the build machine's SQLite, which
  # has no Windows build here: it is built for Linux only.
  configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYX_TOOLS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/cmake/wine-run.sh;$ROOT/$dir/wineprefix"
  build "$dir"
  echo "== tests of the Windows build under wine"
  (
    export WINEPREFIX="$ROOT/$dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d"
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$WINEPREFIX"
    wineserver -p
    trap 'wineserver -k || true' EXIT
    # Makes the prefix the first time, and starts wine's services before the
    # test programs race to do it.
    "$wine64" wineboot >/dev/null 2>&1
    quiet_ctest "$dir"
  )
}

# The corpus round trip against real PostgreSQL and MariaDB servers, started
# for the run in a temporary folder on 127.0.0.1 and stopped after it; then
# the SQL Server, MySQL and MariaDB texts it wrote, checked by node-sql-parser
# (tests/roundtrip/checker), installed from the npm registry under build/ at
# the version and checksums of its lock file, without install scripts.
engines() {
  echo "== round trip with the engines"
  local checker=build/sql-checker
  if ! cmp -s tests/roundtrip/checker/package-lock.json "$checker/package-lock.json" 2>/dev/null ||
     [ ! -f "$checker/node_modules/node-sql-parser/package.json" ]; then
    rm -rf "$checker"
    mkdir -p "$checker"
    cp tests/roundtrip/checker/package.json tests/roundtrip/checker/package-lock.json "$checker/"
    (cd "$checker" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  fi
  local written=build/release/tests/roundtrip/written.jsonl
  rm -f "$written"
  tests/roundtrip/run_engines.sh build/release
  # No written texts when the round trip was skipped (no corpus folder).
  [ -f "$written" ] || return 0
  NODE_PATH="$ROOT/$checker/node_modules" node tests/roundtrip/checker/check_written.js \
    "$written" tests/roundtrip/checker/checker_gaps.txt build/release/tests/roundtrip/written-check.txt
}

# Seeds for a fuzz target: one file per corpus statement, its first byte
# (the statement's number modulo $2) picking the dialect.
fuzz_seeds() {
  local out=$1 dialects=$2 corpus
  corpus=$(corpus_dir)
  [ ! -d "$out" ] || return 0
  if [ ! -d "$corpus" ]; then
    echo "== no corpus folder $corpus (YX_CORPUS_DIR of build/release): no seeds"
    return 0
  fi
  python3 - "$corpus" "$out" "$dialects" <<'PY'
import os, re, sys
corpus, out, dialects = sys.argv[1], sys.argv[2], int(sys.argv[3])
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
                    g.write(bytes([n % dialects]) + part.encode("utf-8"))
                n += 1
PY
}

# fuzz_run DIR BINARY SECONDS WHAT [FLAGS...]: runs a built target for a fixed
# time on DIR/work and DIR/seeds, with any further libFuzzer flags; a finding
# fails the run and leaves its input in DIR/findings/.
fuzz_run() {
  local dir=$1 binary=$2 seconds=$3 what=$4
  shift 4
  mkdir -p "$dir/work" "$dir/findings"
  echo "== fuzzing $what for $seconds s"
  if ! UBSAN_OPTIONS=print_stacktrace=1 "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="$dir/findings/" "$@" "$dir/work" "$dir/seeds" >"$dir/fuzz.log" 2>&1; then
    tail -60 "$dir/fuzz.log"
    echo "== the fuzzer found a fault in $what; its input is in $dir/findings/"
    return 1
  fi
  grep -E '^Done [0-9]+ runs' "$dir/fuzz.log" || tail -3 "$dir/fuzz.log"
}

# fuzz_ostra_target DIR NAME SECONDS WHAT SOURCES...: builds a libFuzzer
# target over ostra and the given test sources with clang (ASan, UBSan)
# against GCC's libstdc++, then runs it for a fixed time, seeded from the SQL
# corpora.
fuzz_ostra_target() {
  local dir=$1 name=$2 seconds=$3 what=$4
  shift 4
  mkdir -p "$dir"
  clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -fnon-call-exceptions -Wall -Wextra -Werror -I"$ROOT" -I"$ROOT/tests" -I"$ROOT/tests/platform/ostra" \
    platform/ostra/*.cpp "$@" -o "$dir/$name"
  fuzz_seeds "$dir/seeds" 8
  fuzz_run "$dir" "$dir/$name" "$seconds" "$what"
}

# The ostra fuzz target. A finding fails the run and leaves its input in
# build/fuzz/findings/; it then belongs in tests/platform/ostra/fuzz_findings/
# as a regression test.
fuzz_ostra() {
  fuzz_ostra_target build/fuzz ostra_fuzz "${OSTRA_FUZZ_SECONDS:-60}" ostra tests/platform/ostra/fuzz/*.cpp
}

# Derived tables made from the trees a parse keeps: each must answer as a
# plain parse of its text (tests/platform/ostra/reuse_fuzz).
fuzz_reuse() {
  fuzz_ostra_target build/fuzz-reuse reuse_fuzz "${REUSE_FUZZ_SECONDS:-30}" "derived tables from kept trees" \
    tests/platform/ostra/full_dump.cpp tests/platform/ostra/derived_texts.cpp tests/platform/ostra/reuse_fuzz/*.cpp
}

# The round trip under libFuzzer (tests/fuzz): parse, write, parse, write,
# parse, write, text 3 equal to text 2, with the ostra target's compiler
# settings; the parser, the writer and the model are compiled in, one object
# per source in parallel. A finding's input belongs in
# tests/fuzz/roundtrip_findings/ as a regression test once fixed.
fuzz_roundtrip() {
  local dir=build/fuzz-roundtrip
  local sources=(platform/ostra/*.cpp $(find model sql -name '*.cpp') tests/host/quoting.cpp
    tests/fuzz/roundtrip_check.cpp tests/fuzz/roundtrip_fuzz.cpp)
  local flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
    -fnon-call-exceptions -Wall -Wextra -Werror -I"$ROOT" -I"$ROOT/tests")
  rm -rf "$dir/obj"
  mkdir -p "$dir/obj"
  printf '%s\n' "${sources[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'mkdir -p "$(dirname "$0/{}")" && clang++-14 "$@" -c "{}" -o "$0/{}.o"' "$dir/obj" "${flags[@]}"
  clang++-14 "${flags[@]}" $(find "$dir/obj" -name '*.o') -lsqlite3 -o "$dir/roundtrip_fuzz"
  fuzz_seeds "$dir/seeds" 7
  # The parser's keywords, bare and in each dialect's quotes, so that mutations
  # put reserved words where names stand.
  grep -o 'X([A-Z_]*,' platform/ostra/keywords.h | sed 's/^X(//; s/,$//' | sort -u |
    while read -r w; do printf '"%s"\n"\\"%s\\""\n"[%s]"\n"`%s`"\n' "$w" "$w" "$w" "$w"; done >"$dir/keywords.dict"
  fuzz_run "$dir" "$dir/roundtrip_fuzz" "${ROUNDTRIP_FUZZ_SECONDS:-60}" "the round trip" -dict="$dir/keywords.dict"
}

# The command-line host on a sample query: MySQL in, PostgreSQL out, with the
# component tree and the range of each component.
demo() {
  configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build/release -j "$JOBS" --target yxsql_tool >/dev/null
  local sample="SELECT o.o_orderkey, COUNT(*) AS n FROM \`orders\` o LEFT JOIN customer c ON c.c_custkey = o.o_custkey WHERE o.o_totalprice > 1000 AND c.c_mktsegment = 'BUILDING' GROUP BY o.o_orderkey ORDER BY n DESC LIMIT 5, 10"
  echo "== yxsql --from mysql --to postgresql --tree \"$sample\""
  build/release/tools/yxsql --from mysql --to postgresql --tree "$sample"
  local joins="SELECT c.c_name, n.n_name, t.orders_count, SUM(l.l_extendedprice * (1 - l.l_discount)) AS revenue FROM customer c JOIN (SELECT o_custkey, COUNT(*) AS orders_count FROM orders GROUP BY o_custkey) AS t ON t.o_custkey = c.c_custkey JOIN orders o ON o.o_custkey = c.c_custkey LEFT JOIN lineitem l ON l.l_orderkey = o.o_orderkey AND l.l_returnflag = 'R' JOIN nation n ON n.n_nationkey = c.c_nationkey GROUP BY c.c_name, n.n_name, t.orders_count ORDER BY revenue DESC LIMIT 20"
  echo "== yxsql --from mysql --to mysql --diagram build/release/demo-diagram.png \"$joins\""
  build/release/tools/yxsql --from mysql --to mysql --diagram build/release/demo-diagram.png "$joins" >/dev/null
  echo "the diagram is in build/release/demo-diagram.png"
}

# tidy DIR: in a full test run, a build folder whose tests have passed is
# removed when the disk runs short (under 10 GB free), so that the later
# stages still have room; a folder kept serves the next run incrementally.
tidy() {
  local free; free=$(df -Pk "$ROOT" | awk 'NR==2 {print $4}')
  if [ "${free:-0}" -lt $((10 * 1024 * 1024)) ]; then
    echo "== disk short ($((free / 1024)) MB free): removing $1"
    rm -rf "$1"
  fi
}

release_tests() {
  echo "== tests of the normal build"
  ctest --test-dir build/release -j "$JOBS" --output-on-failure --timeout 600
}

case "${1:-test}" in
  deps) deps ;;
  engines) deps; native; engines ;;
  demo) deps; demo ;;
  quick) deps; native; release_tests ;;
  bench) deps; native; shift; bench "$@" ;;
  fuzz) deps; fuzz_roundtrip ;;
  test)
    deps
    native
    plain_release; tidy build/plain
    asan; tidy build/asan
    tsan; tidy build/tsan
    windows; tidy build/win
    engines
    fuzz_ostra; tidy build/fuzz
    fuzz_reuse; tidy build/fuzz-reuse
    fuzz_roundtrip; tidy build/fuzz-roundtrip
    # The normal build's tests run last, so that ctest's summary closes the output.
    release_tests
    ;;
  *) echo "usage: $0 [test|quick|engines|demo|bench [benchmark flags]|fuzz|deps]" >&2; exit 2 ;;
esac
