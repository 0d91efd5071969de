#!/usr/bin/env bash
# Runs a command in the headless environment the tests use: offscreen windows, a private
# runtime folder and a PulseAudio null sink (started here, stopped by its pid afterwards).
# Usage: scripts/headless.sh COMMAND [ARGS...]
set -uo pipefail
runtime=$(mktemp -d /tmp/corvane-headless.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export PULSE_SERVER=unix:$runtime/pulse/native
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load="module-null-sink sink_name=nullsink" \
  --load="module-native-protocol-unix auth-anonymous=1" >"$runtime/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl set-default-sink nullsink >/dev/null 2>&1 || true

cleanup() {
  kill "$pulse_pid" 2>/dev/null
  wait "$pulse_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
"$@"
