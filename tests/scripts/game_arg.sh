# Sourced by the scripted tests that take the game alone: checks the argument and sets GAME, or
# prints the usage and exits with code 2. A script that takes more optional arguments names them
# in USAGE_MORE (as "[SCREENSHOT_DIR]") before sourcing.
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 TOWER_RPG${USAGE_MORE:+ $USAGE_MORE}" >&2
  exit 2
fi
GAME="$1"
