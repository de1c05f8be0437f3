#!/usr/bin/env bash
# When, after the process starts, a real window under Xvfb first paints the question page's
# background and when it first paints the question's text, sampled from the screen.
#   bench/main/measure_first_paint.sh [build-dir] [runs]
# Works on a copy of the runnable tree's data, so no learner's counters change.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
RUNS=${2:-5}
PROBE=$BUILD/bench/main/paintprobe
[ -x "$PROBE" ] || { echo "build the paintprobe target first" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp -r "$BUILD/run/veltdata" "$home/"
rm -f "$home/veltdata/sys.dat"
/usr/bin/python3 scripts/write-state.py "$home/veltdata/sys.dat"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export VELTARO_HOME=$home
xvfb-run -a -s '-screen 0 1280x800x24' bash -c "
  for i in \$(seq $RUNS); do
    start=\$(date +%s.%N)
    '$BUILD/run/veltaro' >/dev/null 2>&1 & pid=\$!
    result=\$('$PROBE' \$start 20 || true)
    kill \$pid; wait \$pid 2>/dev/null || true
    echo \"run \$i: \$result\"
  done"
