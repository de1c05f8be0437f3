#!/bin/sh
# The launcher as a player and a foreign host use it, against the real library
# under SDL's dummy video driver.
#   launch_test.sh <gamelaunch> <game library>
LAUNCH=$1
LIB=$2
failures=0

# check <expected status> <text expected in the output> <arguments...>
check() {
  want_status=$1
  want_text=$2
  shift 2
  out=$("$LAUNCH" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ] || ! printf '%s' "$out" | grep -qF -- "$want_text"; then
    echo "FAIL: gamelaunch $* -> status $status, wanted $want_status and '$want_text':"
    printf '%s\n' "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

check 2 "the table is 1, 2 or 3" 4 1
check 2 "the table is 1, 2 or 3" x 1
check 2 "no rows given" 1
check 2 "is not a row number" 1 5 x
check 2 "is not a row number" 1 0
check 2 "--random wants a number" 1 --random 0
check 2 "--play-for wants whole seconds" --play-for -1 1 5
check 2 "cannot load" --lib /nonexistent/libveltgame.so 1 5
check 2 "there is no row 99999" --lib "$LIB" 1 5 99999
# A data directory without question tables: nothing to play.
empty=$(mktemp -d)
mkdir "$empty/veltdata"
VELTARO_HOME=$empty
export VELTARO_HOME
check 2 "table 3 holds no questions" --lib "$LIB" 3 5
unset VELTARO_HOME
rm -rf "$empty"
# Real games, ended by a queued Esc.
check 0 "_load returned 1" --lib "$LIB" --play-for 1 1 5 9 2
check 0 "_load returned 1" --play-for 1 1 --random 20
check 0 "_load returned 1" --play-for 1 2 --random 5
check 0 "_load returned 1" --play-for 1 3 --random 5

# Only _load leaves the library.
exported=$(nm -D --defined-only "$LIB" | awk '{print $3}')
if [ "$exported" != "_load" ]; then
  echo "FAIL: the library exports more than _load:"
  printf '%s\n' "$exported" | head -20 | sed 's/^/    /'
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all launcher checks passed"
[ "$failures" -eq 0 ]
