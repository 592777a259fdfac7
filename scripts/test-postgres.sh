# A throwaway PostgreSQL cluster for the cloud store's PostgreSQL tests and the cloud load bench.
# Sourced (not run) by scripts/test.sh and scripts/cloud-load-bench.sh:
#
#   . scripts/test-postgres.sh
#   start_test_postgres        # exports GAME_TEST_POSTGRES, stops the cluster at the shell's exit
#
# start_test_postgres makes a cluster with initdb in a new temporary folder, starts it with
# pg_ctl on a free port of 127.0.0.1 (its unix socket in that folder, so it touches nothing of
# the system's own clusters) and exports GAME_TEST_POSTGRES, the libpq connection string of its
# database "game_test" and role "game_test". The role's password is random, made anew for each
# cluster, and kept in a passfile of mode 0600 in the folder: it is never on a command line or in
# the connection string. Run as root (CI), the cluster runs as the user "nobody" (initdb refuses
# root) in a folder owned by it. The cluster is stopped and its folder removed when the shell
# exits, whether the tests passed or not.
#
# When PostgreSQL cannot be started (no binaries, initdb or the server fails), it prints why and
# leaves GAME_TEST_POSTGRES unset: the PostgreSQL cases then report skipped, with that reason.
# A GAME_TEST_POSTGRES already set (a server of your own) is kept and no cluster is started.
#
# The tests' cluster trades durability for speed (fsync off). TEST_POSTGRES_DURABLE=1 keeps
# PostgreSQL's durable defaults (fsync and synchronous commits), as the load bench measures.

_test_pg_dir=""
_test_pg_bin=""
_test_pg_run=()

# The folder of initdb and pg_ctl: Debian's versioned folders (newest first), else the PATH.
_test_pg_find_bin() {
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ] && [ -x "$dir/psql" ]; then
      echo "$dir"
      return 0
    fi
  done
  if command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1 && command -v psql >/dev/null 2>&1; then
    dirname "$(command -v initdb)"
    return 0
  fi
  return 1
}

_test_pg_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

_test_pg_skip() {
  echo "PostgreSQL tests: no test cluster ($1); the PostgreSQL cases report skipped" >&2
  stop_test_postgres
  unset GAME_TEST_POSTGRES
  return 0
}

stop_test_postgres() {
  if [ -n "$_test_pg_dir" ] && [ -d "$_test_pg_dir" ]; then
    if [ -f "$_test_pg_dir/data/postmaster.pid" ]; then
      "${_test_pg_run[@]}" "$_test_pg_bin/pg_ctl" -D "$_test_pg_dir/data" -m immediate -w -t 10 stop >/dev/null 2>&1 || true
    fi
    rm -rf "$_test_pg_dir"
  fi
  _test_pg_dir=""
}

start_test_postgres() {
  if [ -n "${GAME_TEST_POSTGRES:-}" ]; then
    echo "PostgreSQL tests: using GAME_TEST_POSTGRES from the environment" >&2
    return 0
  fi
  _test_pg_bin="$(_test_pg_find_bin)" || { _test_pg_skip "initdb, pg_ctl or psql not found; scripts/setup.sh installs them"; return 0; }
  _test_pg_run=()
  local owner=""
  if [ "$(id -u)" -eq 0 ]; then
    id -u nobody >/dev/null 2>&1 || { _test_pg_skip "running as root and there is no user nobody to run the server"; return 0; }
    command -v runuser >/dev/null 2>&1 || { _test_pg_skip "running as root without runuser"; return 0; }
    _test_pg_run=(runuser -u nobody --)
    owner=nobody
  fi
  _test_pg_dir="$(mktemp -d "${TMPDIR:-/tmp}/game-test-pg.XXXXXX")" || { _test_pg_skip "no temporary folder"; return 0; }
  trap stop_test_postgres EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  [ -n "$owner" ] && chown "$owner" "$_test_pg_dir"
  chmod 0700 "$_test_pg_dir"

  local password
  password="$(od -An -tx1 -N24 /dev/urandom | tr -d ' \n')"
  (umask 077 && printf '%s\n' "$password" >"$_test_pg_dir/pwfile")
  [ -n "$owner" ] && chown "$owner" "$_test_pg_dir/pwfile"
  "${_test_pg_run[@]}" "$_test_pg_bin/initdb" -D "$_test_pg_dir/data" -U game_test --pwfile="$_test_pg_dir/pwfile" \
    -A scram-sha-256 -E UTF8 --locale=C --no-sync --no-instructions >"$_test_pg_dir/initdb.log" 2>&1 ||
    { local why; why="$(tail -n 3 "$_test_pg_dir/initdb.log" | tr '\n' ' ')"; _test_pg_skip "initdb failed: $why"; return 0; }
  rm -f "$_test_pg_dir/pwfile"
  mkdir -p "$_test_pg_dir/socket"
  [ -n "$owner" ] && chown "$owner" "$_test_pg_dir/socket"
  {
    echo "listen_addresses = '127.0.0.1'"
    echo "unix_socket_directories = '$_test_pg_dir/socket'"
    echo "max_connections = 400"
    echo "shared_buffers = 64MB"
    if [ "${TEST_POSTGRES_DURABLE:-0}" != 1 ]; then
      echo "fsync = off"
      echo "synchronous_commit = off"
      echo "full_page_writes = off"
    fi
  } >>"$_test_pg_dir/data/postgresql.conf"

  local port="" attempt started=0
  for attempt in 1 2 3; do
    port="$(_test_pg_free_port)" || break
    if "${_test_pg_run[@]}" "$_test_pg_bin/pg_ctl" -D "$_test_pg_dir/data" -l "$_test_pg_dir/server.log" -w -t 20 \
      -o "-p $port" start >/dev/null 2>&1; then
      started=1
      break
    fi
  done
  if [ "$started" != 1 ]; then
    local why=""
    [ -f "$_test_pg_dir/server.log" ] && why="$(tail -n 3 "$_test_pg_dir/server.log" | tr '\n' ' ')"
    _test_pg_skip "the server did not start: $why"
    return 0
  fi

  # The client's passfile (libpq refuses one that others can read).
  (umask 077 && printf '127.0.0.1:%s:*:game_test:%s\n' "$port" "$password" >"$_test_pg_dir/pgpass")
  local conninfo="host=127.0.0.1 port=$port dbname=game_test user=game_test passfile=$_test_pg_dir/pgpass connect_timeout=5"
  "$_test_pg_bin/psql" -X -q -v ON_ERROR_STOP=1 "host=127.0.0.1 port=$port dbname=postgres user=game_test passfile=$_test_pg_dir/pgpass" \
    -c "CREATE DATABASE game_test" >"$_test_pg_dir/createdb.log" 2>&1 ||
    { local why; why="$(tr '\n' ' ' <"$_test_pg_dir/createdb.log")"; _test_pg_skip "the test database could not be made: $why"; return 0; }
  export GAME_TEST_POSTGRES="$conninfo"
  echo "PostgreSQL tests: a throwaway cluster on 127.0.0.1:$port ($_test_pg_bin)" >&2
  return 0
}
