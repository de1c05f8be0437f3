#!/usr/bin/env bash
# Installs the build into a temporary prefix, makes it read-only and starts the installed
# trainer twice, headless, with a temporary home: the first start seeds the learner's data
# directory and counts an answer there, the second reuses it, and nothing is ever written
# under the prefix. Also validates the desktop entry and the AppStream metadata.
#   scripts/test-installed-tree.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/org.veltaro.Trainer.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.veltaro.Trainer.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$prefix/share/metainfo/org.veltaro.Trainer.metainfo.xml"
chmod -R a-w "$prefix"
touch "$work/marker"; sleep 1

fail() { echo "FAIL: $*" >&2; exit 1; }
user=$work/home/.local/share/veltaro
start() {
  env -u VELTARO_HOME -u XDG_DATA_HOME HOME="$work/home" XDG_RUNTIME_DIR="$work/xdg" \
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
    VELTARO_STARTUP_PROBE=answer timeout 120 "$prefix/bin/veltaro"
}
mkdir -p -m 0700 "$work/xdg"
counted() { sqlite3 "$user/veltdata/小车.stk" "SELECT sum(gong) FROM tiku;"; }

start >"$work/out1.txt" 2>/dev/null || fail "first start: $(cat "$work/out1.txt")"
grep -q "answered question" "$work/out1.txt" || fail "first start answered nothing: $(cat "$work/out1.txt")"
[ -f "$user/veltdata/sys.dat" ] || fail "no state record seeded"
cmp -s "$user/veltdata/sys.dat" "$prefix/share/veltaro/veltdata/sys.dat" || fail "state record differs from the shipped one"
[ "$(counted)" = 1 ] || fail "the answer was not counted in the learner's bank ($(counted))"
seeded=$(find "$user" -type f | wc -l)

start >"$work/out2.txt" 2>/dev/null || fail "second start: $(cat "$work/out2.txt")"
[ "$(counted)" = 2 ] || fail "the second start did not go on in the same bank ($(counted))"
[ "$(find "$user" -type f | wc -l)" = "$seeded" ] || fail "the second start copied files again"
# The game from the menu's command: a short round of table 1 from the learner's copy, ended by Esc.
env -u VELTARO_HOME -u XDG_DATA_HOME HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
  SDL_AUDIODRIVER=dummy timeout 120 "$prefix/bin/veltaro-game" --play-for 1 1 --random 3 >"$work/game.txt" 2>&1 \
  || fail "installed game: $(cat "$work/game.txt")"
grep -q "_load returned 1" "$work/game.txt" || fail "installed game: $(cat "$work/game.txt")"
[ -z "$(find "$prefix" -newer "$work/marker")" ] || fail "something was written under the prefix"
echo "installed tree: seeded $seeded files, answers counted in the learner's copy, a game played, prefix untouched"
