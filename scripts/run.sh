#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelvandrossa on the demo schedule.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export KV_WITH_X=1; fi
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Kelvandrossa on a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/kelvandrossa examples/demo.kvf
fi
exec build/bin/kelvandrossa examples/demo.kvf
