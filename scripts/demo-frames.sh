#!/usr/bin/env bash
# Prints how many frames the demo plays: the "# frames:" line of assets/demo/demo-input.txt, which
# the headless start, the golden run and the first run's test all play to its end.
set -euo pipefail
awk '$1 == "#" && $2 == "frames:" { print $3; found = 1; exit } END { exit !found }' \
  "$(cd "$(dirname "$0")/.." && pwd)/assets/demo/demo-input.txt"
