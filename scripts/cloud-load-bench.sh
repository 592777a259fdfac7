#!/usr/bin/env bash
# The cloud service under load, on each of its stores: starts build/cloud_service on a fresh
# store (SQLite in a temporary folder; PostgreSQL in a throwaway cluster with its durable
# defaults, scripts/test-postgres.sh), runs build/cloud_load against it on 127.0.0.1 (10,000
# accounts, 64 simulated players doing sign-in, load-all and locked saves) and stops it. Prints
# each store's table: requests, requests a second, p50 and p99 latency per operation, and the
# sign-in at 1,000 and at 10,000 accounts.
#
#   scripts/cloud-load-bench.sh [BUILD_DIR] [sqlite|postgres ...] [-- cloud_load arguments]
#
# Bounded: each run stops at cloud_load's time limit (--seconds, 300 by default). Builds nothing:
# build the targets cloud_service and cloud_load first.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="build"
if [ $# -gt 0 ] && [ -d "$1" ]; then BUILD="$1"; shift; fi
STORES=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do STORES+=("$1"); shift; done
[ $# -gt 0 ] && shift
LOAD_ARGS=("$@")
[ ${#STORES[@]} -eq 0 ] && STORES=(sqlite postgres)
for program in cloud_service cloud_load; do
  [ -x "$BUILD/$program" ] || { echo "$BUILD/$program is missing: cmake --build $BUILD --target $program" >&2; exit 1; }
done

WORK="$(mktemp -d "${TMPDIR:-/tmp}/cloud-load.XXXXXX")"
SERVICE_PID=""
. scripts/test-postgres.sh
stop_service() {
  if [ -n "$SERVICE_PID" ]; then
    kill "$SERVICE_PID" 2>/dev/null || true
    wait "$SERVICE_PID" 2>/dev/null || true
  fi
  SERVICE_PID=""
}
stop_all() {
  stop_service
  stop_test_postgres
  rm -rf "$WORK"
}
trap stop_all EXIT

# Starts the service on the store (SERVICE_PID) and waits for its port file (PORT).
start_service() {
  local store="$1" port_file="$WORK/$1.port"
  rm -f "$port_file"
  case "$store" in
    sqlite)
      "$BUILD/cloud_service" --store "$WORK/sqlite-store" --port-file "$port_file" >"$WORK/$store.out" 2>"$WORK/$store.log" &
      ;;
    postgres)
      TOWER_RPG_CLOUD_POSTGRES="$GAME_TEST_POSTGRES" \
        "$BUILD/cloud_service" --store "$WORK/postgres-store" --store-backend postgres --postgres-schema load_bench \
        --postgres-pool 32 --port-file "$port_file" >"$WORK/$store.out" 2>"$WORK/$store.log" &
      ;;
  esac
  SERVICE_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$port_file" ] && break
    kill -0 "$SERVICE_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$port_file" ]; then
    echo "the service on $store did not start:" >&2
    tail -n 5 "$WORK/$store.log" >&2
    return 1
  fi
  PORT="$(tr -d '\n' <"$port_file")"
}

status=0
for store in "${STORES[@]}"; do
  case "$store" in
    sqlite) ;;
    postgres)
      TEST_POSTGRES_DURABLE=1 start_test_postgres
      trap stop_all EXIT
      if [ -z "${GAME_TEST_POSTGRES:-}" ]; then echo "skipping postgres: no cluster" >&2; continue; fi
      ;;
    *) echo "unknown store $store (sqlite or postgres)" >&2; exit 2 ;;
  esac
  start_service "$store" || { status=1; stop_service; continue; }
  "$BUILD/cloud_load" --port "$PORT" --label "$store" "${LOAD_ARGS[@]}" || status=1
  stop_service
  echo
done
stop_all
exit "$status"
