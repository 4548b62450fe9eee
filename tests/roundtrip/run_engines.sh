#!/usr/bin/env bash
# Starts a PostgreSQL 15 and a MariaDB server in a temporary folder, both on
# 127.0.0.1 only, runs the corpus round trip against them, and stops them.
#   tests/roundtrip/run_engines.sh BUILD_DIR
# The servers are throwaway test instances: trust / passwordless root, reachable
# only from this machine, deleted at the end.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:?build directory}
PROGRAM="$BUILD/tests/roundtrip/yx_roundtrip"
[ -x "$PROGRAM" ] || { echo "== round trip: $PROGRAM not built, skipped"; exit 0; }

PGBIN=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
[ -n "$PGBIN" ] || { echo "PostgreSQL 15 is not installed" >&2; exit 1; }
command -v mariadbd >/dev/null || { echo "mariadb-server is not installed" >&2; exit 1; }

WORK=$(mktemp -d /tmp/yx-engines.XXXXXX)
chmod 755 "$WORK"
# A port on 127.0.0.1 that nothing listens on.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 20000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
PG_PORT=$(free_port)
MY_PORT=$(free_port)

# initdb refuses root: the PostgreSQL server runs as the postgres user.
as_postgres() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop() {
  set +e
  [ -f "$WORK/pg/postmaster.pid" ] && as_postgres "$PGBIN/pg_ctl" -D "$WORK/pg" -m immediate stop >/dev/null 2>&1
  if [ -f "$WORK/my.pid" ]; then
    kill "$(cat "$WORK/my.pid")" 2>/dev/null
    for _ in $(seq 50); do [ -f "$WORK/my.pid" ] || break; sleep 0.1; done
  fi
  rm -rf "$WORK"
}
trap stop EXIT

mkdir "$WORK/pg"
[ "$(id -u)" = 0 ] && chown postgres "$WORK/pg"
as_postgres "$PGBIN/initdb" -D "$WORK/pg" -U postgres -A trust --no-sync >"$WORK/pg-init.log" 2>&1 ||
  { cat "$WORK/pg-init.log"; exit 1; }
as_postgres "$PGBIN/pg_ctl" -D "$WORK/pg" -w -l "$WORK/pg/server.log" \
  -o "-c listen_addresses=127.0.0.1 -p $PG_PORT -k $WORK/pg -c fsync=off" start >/dev/null ||
  { cat "$WORK/pg/server.log"; exit 1; }

mkdir "$WORK/my"
MYUSER=$(id -un)
mariadb-install-db --no-defaults --datadir="$WORK/my" --user="$MYUSER" \
  --auth-root-authentication-method=normal --skip-test-db >"$WORK/my-init.log" 2>&1 ||
  { cat "$WORK/my-init.log"; exit 1; }
mariadbd --no-defaults --datadir="$WORK/my" --user="$MYUSER" --bind-address=127.0.0.1 --port="$MY_PORT" \
  --socket="$WORK/my.sock" --pid-file="$WORK/my.pid" --open-files-limit=4096 --log-error="$WORK/my.log" &
for _ in $(seq 100); do
  mariadb --no-defaults -h 127.0.0.1 -P "$MY_PORT" -u root -e 'SELECT 1' >/dev/null 2>&1 && break
  sleep 0.2
done
mariadb --no-defaults -h 127.0.0.1 -P "$MY_PORT" -u root -e 'SELECT 1' >/dev/null ||
  { cat "$WORK/my.log"; exit 1; }

cd "$ROOT"
# The written SQL Server, MySQL and MariaDB texts are kept for the checker of
# another make (tests/roundtrip/checker), which build.sh runs next.
# 77: no corpus folder, which the program names.
status=0
"$PROGRAM" --exceptions "$ROOT/tests/roundtrip/known_exceptions.txt" --forms "$ROOT/tests/roundtrip/forms" \
  --pg "host=127.0.0.1 port=$PG_PORT user=postgres dbname=postgres" \
  --mariadb "127.0.0.1:$MY_PORT:root" --written "$BUILD/tests/roundtrip/written.jsonl" || status=$?
if [ "$status" = 77 ]; then
  echo "== round trip with the engines skipped"
  exit 0
fi
exit "$status"
