# Sourced by the scripted runs of demon boss 1 in her realm, after game_and_fixture_args.sh and
# scratch_dir_and_fail.sh, with INPUT (the input script), FRAMES and SHOT_FRAME set: plays the run
# with seed 37 on a folder prepared with save_fixture's mythic player, writes the boss's
# "FRAME alive|dead HEALTH/MAX" lines to $WORK/boss, checks that she starts whole and falls below
# half (her second phase) and sets HALF to the first digest frame below half. RUN holds the
# game's flags and take_boss1_screenshot NAME replays the run to SHOT_FRAME into
# SCREENSHOT_DIR/NAME.png when the script was given a third argument.
BOSS='RealTowerBoss0100(Clone)'
RUN=(--headless --skip-intro --seed 37 --player-level 600 --width 1280 --height 720 --demon-encounter 1)

"$FIXTURE" write "$WORK/data" --mythic >"$WORK/fixture.log" 2>&1 || fail "the mythic folder was not written"
"$GAME" "${RUN[@]}" --frames "$FRAMES" --data-dir "$WORK/data" --input-script "$INPUT" \
  --state-digest "$WORK/run.digest" >"$WORK/run.log" 2>&1

awk -v b="$BOSS" '$2 == "monster" && $3 == b { print $1, $4, $5 }' "$WORK/run.digest" >"$WORK/boss"
[ -s "$WORK/boss" ] || fail "the digest has no line of demon boss 1"
read -r _ state health < <(head -1 "$WORK/boss")
[ "$state" = alive ] && [ "${health%/*}" = "${health#*/}" ] || fail "the boss does not start alive and whole: $state $health"
HALF="$(awk '$2 == "alive" { split($3, hp, "/"); if (hp[1] * 2 < hp[2] + 0) { print $1; exit } }' "$WORK/boss")"
[ -n "$HALF" ] || fail "the boss never fell below half her health (her second phase)"

take_boss1_screenshot() {
  [ -n "${SCREENSHOT_DIR:-}" ] || return 0
  mkdir -p "$SCREENSHOT_DIR"
  "$FIXTURE" write "$WORK/shot" --mythic >"$WORK/fixture-shot.log" 2>&1
  "$GAME" "${RUN[@]}" --frames "$SHOT_FRAME" --data-dir "$WORK/shot" --input-script "$INPUT" \
    --screenshot "$SCREENSHOT_DIR/$1.png" >"$WORK/shot.log" 2>&1
  echo "The screenshot is $SCREENSHOT_DIR/$1.png"
}
