# Sourced by the scripted tests of the fight with tower 0's first boss, the fire wizard (its
# checks call the script's fail): the fight's player (PREPARE, for the command line), the digest names of
# the boss and of its fireball (BOSS, BALL), and the checks the tests of the fight share.
PREPARE=(--player-level 60 --start-buff 0 --own-pets TornadoFairy,LittleRudolph)
BOSS='TowerBoss0000(Clone)'
BALL='Effects/EnemyFireBall(Clone)'

# first_fireball BOSS_LINES DIGEST prints the first digest frame at which a fireball flies while
# the boss lives (BOSS_LINES holds "FRAME alive|dead ..." of the boss at each digest frame), or
# nothing when none does.
first_fireball() {
  awk -v b="$BALL" 'NR == FNR { if ($2 == "alive") alive[$1] = 1; next }
    $2 == "active" && $3 == b && $4 > 0 && ($1 in alive) { print $1; exit }' "$1" "$2"
}

# check_kill_and_portal LOG fails unless the log counts the boss's kill once and opens the
# floor's portal.
check_kill_and_portal() {
  local kills
  kills="$(grep -c "\[Boss\] $BOSS is down: \"KilledMonster\" is " "$1" || true)"
  [ "$kills" = 1 ] || fail "the boss's kill was counted $kills times"
  grep -q '\[Portal\] .*: the floor is clear, its portal is open' "$1" || fail "the floor's portal did not open"
}
