#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the installed trainer once
# headless with a fresh home (it must find its data and count an answer in the learner's
# copy), then removes the package again. Installing system-wide, so only on request:
# CI runs it; elsewhere set VELTARO_TEST_PACKAGE=1.
#   scripts/test-package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$out"/veltaro_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Depends
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "$deb" >/dev/null
home=$(mktemp -d)
mkdir -m 0700 "$home/xdg"
status=0
env -u VELTARO_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home/xdg" \
  QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
  VELTARO_STARTUP_PROBE=answer timeout 120 veltaro >"$home/out.txt" 2>/dev/null || status=$?
counted=$(sqlite3 "$home/.local/share/veltaro/veltdata/小车.stk" "SELECT sum(gong) FROM tiku;" 2>/dev/null || echo none)
$SUDO apt-get remove -y -qq veltaro >/dev/null
rm -rf "$home"
[ "$status" = 0 ] && [ "$counted" = 1 ] || { echo "FAIL: installed trainer (exit $status, counted $counted)" >&2; exit 1; }
echo "installed package: started from the menu's command, data seeded, answer counted"
