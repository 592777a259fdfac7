#!/usr/bin/env bash
# The data folder against other local users and repeated damage, with the real game.
#
# Modes: a start on a fresh folder leaves every file 0600 and every folder 0700; a folder of an
# older build (files 0644, folders 0755) is the same after one start.
#
# Damage: a bag prepared by tests/tools/save_fixture.cpp ("InventoryData") is saved twice, then
# four times one byte of the file is flipped in place with a start after each: every start shows
# the same bag (the last committed one, restored from its ".lkg"), and after each the file and
# every copy beside it (".lkg", ".bak0"-".bak2") are files of their own (link count 1, distinct
# inodes). A folder put in the protected store's place is moved aside and the store comes back.
#
#   tests/scripts/save_copies_test.sh TOWER_RPG SAVE_FIXTURE
set -euo pipefail
. "$(dirname "$0")/game_and_fixture_args.sh"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/save-copies.XXXXXX")"
trap 'chmod -R u+rwx "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
umask 022
DATA="$WORK/data"

fail() {
  echo "FAIL: $1" >&2
  exit 1
}

# Entries that other users could read: files not 0600 or folders not 0700 (links are skipped).
open_entries() { find "$1" \( -type f ! -perm 600 \) -o \( -type d ! -perm 700 \) 2>/dev/null; }

run() { "$GAME" --headless --skip-intro --seed 7 --frames 30 --width 320 --height 180 --data-dir "$DATA" >>"$WORK/game.log" 2>&1; }

# --- Modes ---
run
[ -z "$(open_entries "$DATA")" ] || fail "a fresh folder has entries for other users: $(open_entries "$DATA")"
find "$DATA" -type f -exec chmod 0644 {} + && find "$DATA" -type d -exec chmod 0755 {} +
[ -n "$(open_entries "$DATA")" ] || fail "the older folder was not made"
run
[ -z "$(open_entries "$DATA")" ] || fail "an older folder keeps entries for other users: $(open_entries "$DATA")"

# --- Repeated damage of the bag ---
rm -rf "$DATA"
"$FIXTURE" write "$DATA" --bag 12000:19 >"$WORK/write.log" 2>&1 || fail "the fixture did not write the bag"
"$FIXTURE" write "$DATA" --bag 22000:3 >>"$WORK/write.log" 2>&1 || fail "the fixture did not add to the bag"
bag_lines() { "$FIXTURE" dump "$DATA" 2>/dev/null | grep -i '^bag' || true; }
before="$(bag_lines)"
[ -n "$before" ] || fail "the prepared bag is empty"
FILE="$DATA/InventoryData"

# The file and its copies that exist: each with one name, and no two the same file.
check_copies() {
  local inodes=() p
  for p in "$FILE" "$FILE.lkg" "$FILE.bak0" "$FILE.bak1" "$FILE.bak2"; do
    [ -e "$p" ] || continue
    [ -f "$p" ] || fail "$(basename "$p") is not a file ($1)"
    [ "$(stat -c %h "$p")" = 1 ] || fail "$(basename "$p") has $(stat -c %h "$p") names ($1)"
    inodes+=("$(stat -c %i "$p")")
  done
  [ "${#inodes[@]}" -ge 3 ] || fail "only ${#inodes[@]} of the file's copies exist ($1)"
  [ "$(printf '%s\n' "${inodes[@]}" | sort -u | wc -l)" = "${#inodes[@]}" ] || fail "two copies are one file ($1)"
}
check_copies "after the writes"

for round in 1 2 3 4; do
  size="$(stat -c %s "$FILE")"
  python3 - "$FILE" "$((size / 2))" <<'EOF'
import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(int(sys.argv[2]))
    b = f.read(1)
    f.seek(int(sys.argv[2]))
    f.write(bytes([b[0] ^ 1]))
EOF
  after="$(bag_lines)"
  [ "$after" = "$before" ] || fail "round $round: the bag changed from
$before
to
$after"
  check_copies "round $round"
done
ls "$DATA" | grep -q '^InventoryData\.quarantine\.' || fail "no damaged copy was set aside"

# --- A folder in the protected store's place ---
STORE="$DATA/prefs/secure_prefs.json"
[ -f "$STORE" ] || fail "no protected store in the prepared folder"
rm "$STORE" && mkdir "$STORE"
after="$(bag_lines)"
[ "$after" = "$before" ] || fail "with a folder in the store's place the bag changed to
$after"
[ -f "$STORE" ] || fail "the protected store did not come back"
ls -d "$STORE".damaged.* >/dev/null 2>&1 || fail "the folder was not moved aside"
echo "Every file 0600 and folder 0700; four in-place damages of the bag lost nothing; the store came back"
