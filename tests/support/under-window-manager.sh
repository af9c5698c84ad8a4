#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY under a window manager (openbox),
# as every office desktop has one: focus, stacking and click-to-raise decide
# when and where a click is delivered. The real-display test entries run their
# program through this inside xvfb-run. Fails when openbox does not come up.
set -uo pipefail
if ! command -v openbox >/dev/null; then
  echo "openbox is missing (Debian package openbox)" >&2
  exit 1
fi
ready=$(mktemp -u /tmp/qorvort-wm.XXXXXX)
# --startup runs once openbox manages the screen.
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for ((i = 0; i < 600; ++i)); do
  [[ -e $ready ]] && break
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -e $ready ]]; then
  echo "openbox did not come up on $DISPLAY" >&2
  kill "$wm" 2>/dev/null
  exit 1
fi
rm -f "$ready"
# A test may stop it for a moment (SIGSTOP), as a busy window manager holds
# the clicks it takes first (openbox focuses on each press, then replays it).
export QORVORT_WINDOW_MANAGER_PID=$wm
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
