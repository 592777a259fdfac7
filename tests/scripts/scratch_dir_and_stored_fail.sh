# Sourced by the scripted tests that check what a run stored, with the scratch folder's name (as
# "quest_kills") as its one argument: the setup of scratch_dir_and_fail.sh (HERE, WORK removed on
# exit, SDL without a display or sound), with a fail MESSAGE that prints the message, the values
# stored in WORK/ints.txt and the last lines of WORK/run.log (those that exist) and exits with
# code 1.
. "$(dirname "$0")/scratch_dir_and_fail.sh" "$1"

fail() {
  echo "FAIL: $1" >&2
  [ -f "$WORK/ints.txt" ] && { echo "--- stored:" >&2; cat "$WORK/ints.txt" >&2; }
  [ -f "$WORK/run.log" ] && { echo "--- the run's log (last lines):" >&2; tail -20 "$WORK/run.log" >&2; }
  exit 1
}
