# Sourced by the scripted tests that take the game and the save fixture: checks the two
# arguments and sets GAME and FIXTURE, or prints the usage and exits with code 2. A script that
# takes more optional arguments names them in USAGE_MORE (as "[SCREENSHOT_DIR]") before sourcing.
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 TOWER_RPG SAVE_FIXTURE${USAGE_MORE:+ $USAGE_MORE}" >&2
  exit 2
fi
GAME="$1"
FIXTURE="$2"
