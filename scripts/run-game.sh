#!/usr/bin/env bash
# Builds everything and plays the shooting quiz through the game library.
#   scripts/run-game.sh                 20 random questions of table 1
#   scripts/run-game.sh 1 5 9 2         rows 5, 9 and 2 of table 1
#   scripts/run-game.sh 1 --random 50   50 random questions of table 1
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ $# -eq 0 ]; then
  set -- 1 --random 20
fi
exec ./build/run/gamelaunch "$@"
