#!/usr/bin/env bash
# Frame-time figures of the game under a virtual display with Mesa's software renderer: start-up
# time, median frame, game-logic and drawing times, CPU per frame and resident memory, as JSON,
# for the flight scene.
#   bench/app/frame-bench.sh [FRAMES] [extra quadflight options, e.g. --size 1280x720]
set -euo pipefail
cd "$(dirname "$0")/../.."
frames="${1:-600}"
shift || true
cmake --build --preset default --target quadflight >/dev/null
state="$(mktemp -d)"
trap 'rm -rf "$state"' EXIT
XDG_STATE_HOME="$state" xvfb-run -a -s "-screen 0 1920x1080x24" \
  build/default/quadflight --scene Flight --bench-frames "$frames" "$@" 2>/dev/null
