# Sourced by the scripted tests that run the game in a scratch folder, with the folder's name
# (as "wide-view") as its one argument: sets HERE (the scripts' folder) and WORK (a new folder,
# removed on exit), runs SDL without a display or sound, and defines fail MESSAGE, which prints
# the message and the tail of every log in WORK and exits with code 1.
HERE="$(cd "$(dirname "$0")" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

fail() {
  echo "FAIL: $1" >&2
  for f in "$WORK"/*.log; do [ -f "$f" ] && { echo "--- $f:" >&2; tail -20 "$f" >&2; }; done
  exit 1
}
