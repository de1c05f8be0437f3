#!/usr/bin/env bash
# Starts the real trainer under Xvfb and photographs 初步练习 with a choice, a true/false
# and a multi-select question, each fresh and after a wrong answer.
#   scripts/screenshots.sh [build-dir] [output-dir]
# Each run works on a copy of the runnable tree's data, so no learner's counters change.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
OUT=${2:-$BUILD/screenshots}
RUN=$BUILD/run
BANK_NAME="小车.stk"
mkdir -p "$OUT"
[ -x "$RUN/veltaro" ] && [ -f "$RUN/veltdata/$BANK_NAME" ] || { echo "build the trainer and its data first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# A state record with the defaults and the small-car bank, so no first-start message stands
# in front of the window.
write_state() {
  /usr/bin/python3 scripts/write-state.py "$1"
}

# shoot <name> <SQL choosing the question's ID>
shoot() {
  local name=$1 pick=$2 home
  home=$(mktemp -d)
  cp -r "$RUN/veltdata" "$home/"
  cp "$RUN/皮肤.ini" "$home/" 2>/dev/null || true
  rm -f "$home/veltdata/sys.dat"
  write_state "$home/veltdata/sys.dat"
  local id
  id=$(sqlite3 "$home/veltdata/$BANK_NAME" "$pick")
  # A key that answers wrongly: A stands for A and 对, B for B, 错 and the mask of A alone.
  local right wrong=B
  right=$(sqlite3 "$home/veltdata/$BANK_NAME" "SELECT ti_daan FROM tiku WHERE ID = $id;")
  case $right in 2|5) wrong=A ;; esac
  # Preliminary practice takes the least-answered questions first: make this one the first.
  sqlite3 "$home/veltdata/$BANK_NAME" "UPDATE tiku SET gong = 5; UPDATE tiku SET gong = 0 WHERE ID = $id;"
  VELTARO_HOME="$home" xvfb-run -a -s '-screen 0 1280x800x24' bash -c "
    '$RUN/veltaro' & pid=\$!
    sleep 6
    import -window root '$OUT/$name.png'
    xdotool search --name 'Veltaro11.0' windowactivate --sync 2>/dev/null || true
    xdotool key $wrong
    sleep 1
    import -window root '$OUT/$name-answered.png'
    kill \$pid; wait \$pid 2>/dev/null || true"
  rm -rf "$home"
  echo "$OUT/$name.png $OUT/$name-answered.png (question $id)"
}

shoot choice "SELECT ID FROM tiku WHERE daanleixing = 1 AND ti_daan <= 4 AND trim(img) <> '' LIMIT 1;"
shoot truefalse "SELECT ID FROM tiku WHERE daanleixing = 2 LIMIT 1;"
shoot multi "SELECT ID FROM tiku WHERE daanleixing = 3 LIMIT 1;"

# The shipped skin under the pointer: 初步练习 with a choice question, the pointer resting
# on the 顺序练习 tile and then on answer B (hovered looks), then 顺序练习 (its background).
skin_home=$(mktemp -d)
cp -r "$RUN/veltdata" "$RUN/皮肤.ini" "$skin_home/"
rm -f "$skin_home/veltdata/sys.dat"
write_state "$skin_home/veltdata/sys.dat"
sqlite3 "$skin_home/veltdata/$BANK_NAME" "UPDATE tiku SET gong = 5; UPDATE tiku SET gong = 0 WHERE ID = (SELECT ID FROM tiku WHERE daanleixing = 1 LIMIT 1);"
VELTARO_HOME="$skin_home" xvfb-run -a -s '-screen 0 1280x800x24' bash -c "
  '$RUN/veltaro' & pid=\$!
  sleep 6
  win=\$(xdotool search --name 'Veltaro11.0' | head -1)
  xdotool mousemove --window \$win 43 40; sleep 0.5
  import -window root '$OUT/skin-hover-tile.png'
  xdotool mousemove --window \$win 400 500; sleep 0.3
  xdotool mousemove --window \$win 107 375; sleep 0.5
  import -window root '$OUT/skin-hover-answer.png'
  xdotool mousemove --window \$win 43 40; sleep 0.3; xdotool click 1; sleep 1.5
  xdotool mousemove --window \$win 400 500; sleep 0.5
  import -window root '$OUT/skin-sequential.png'
  kill \$pid; wait \$pid 2>/dev/null || true"
rm -rf "$skin_home"
echo "$OUT/skin-hover-tile.png $OUT/skin-hover-answer.png $OUT/skin-sequential.png"

# An exported paper printed through the export dialog's print path to PDF, as pictures.
PRINT_TEST=$BUILD/trainer/export/tests/export_tform7_test
if [ -x "$PRINT_TEST" ] && command -v pdftoppm >/dev/null; then
  QT_QPA_PLATFORM=offscreen VELTARO_KEEP_PRINT="$OUT/paper.pdf" "$PRINT_TEST" printsToPdf >/dev/null 2>&1
  pdftoppm -png -r 60 "$OUT/paper.pdf" "$OUT/paper"
  echo "$OUT/paper.pdf $OUT/paper-1.png"
fi
