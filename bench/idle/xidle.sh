#!/usr/bin/env bash
# Idle cost of the real `corvane` under a real X server (Xvfb, no window manager), as users have
# it: the offscreen platform hides the cost of drawing. Counts every process of the client: its
# process tree and its session (WebEngine helpers included). Reports % of one core in three states:
#   1. logged out, nothing happening;
#   2. logged in and polling (a demo member logged in by clicking and typing through xdotool);
#   3. the news panel scrolling (once the client has a news ticker; see news_scrolling below).
# Goal: < 2 % of one core in each state.
# Usage: bench/idle/xidle.sh [BUILD_DIR] [SECONDS]   (SECONDS per state, default 60)
# Needs xvfb-run, xdotool, pulseaudio (scripts/setup.sh installs them). The client talks to the
# build's CORVANE_SERVICE_HOST, where this starts corvane-service: that port must be free.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}

if [ -z "${CORVANE_XIDLE_INNER:-}" ]; then
  # A null audio sink (headless.sh) and an X server of our own; real xcb windows.
  export CORVANE_XIDLE_INNER=1 QT_QPA_PLATFORM=xcb
  exec "$root/scripts/headless.sh" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$0" "$build" "$seconds"
fi

client=$build/src/app/corvane
service=$build/service/corvane-service
for f in "$client" "$service"; do
  [ -x "$f" ] || { echo "missing $f: build the project first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
port=$(grep -E '^CORVANE_SERVICE_HOST' "$build/CMakeCache.txt" | sed -E 's/.*:([0-9]+)$/\1/')

source "$root/bench/common.sh"
enter_run_dir corvane-xidle
cp -r "$root/Corvane_Help" . 2>/dev/null || true
start_service "$port"

# The client in a session of its own, so that whatever it starts is found even when detached.
# Only the connection's info lines are on (to see the log-in); they cost nothing between polls.
QT_LOGGING_RULES="corvane.connection.info=true" setsid "$client" > client.log 2>&1 &
cli_pid=$!

# Every process of the client: its tree and its session.
client_pids() {
  { tree "$cli_pid"; ps -eo pid=,sid= | awk -v s="$cli_pid" '$2 == s { print $1 }'; } | sort -un
}
# Ticks of the processes alive at both ends of the window (one that started or ended in
# between is reported by name).
measure() {
  local label=$1 pids0 pids1 t0 t1 sum=0 p
  declare -A start=()
  pids0=$(client_pids)
  for p in $pids0; do start[$p]=$(ticks "$p"); done
  t0=$(date +%s%3N)
  sleep "$seconds"
  t1=$(date +%s%3N)
  pids1=$(client_pids)
  local parts=""
  for p in $pids1; do
    if [ -n "${start[$p]:-}" ]; then
      local d=$(($(ticks "$p") - start[$p]))
      sum=$((sum + d))
      parts="$parts $(cat /proc/"$p"/comm 2>/dev/null)=${d}"
    fi
  done
  local n; n=$(echo "$pids1" | wc -w)
  awk -v s="$sum" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" -v l="$label" -v n="$n" \
    'BEGIN { w = (t1 - t0) / 1000; printf "%-28s %5.2f %% of one core over %.0f s, %d processes (goal < 2 %%)\n", l ":", 100 * s / hz / w, w, n }'
  echo "    ticks per process:$parts"
}

# The main window: the client's visible top-level window of that caption (the agreement window
# and the splash come and go before it).
find_main() {
  wid=""
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --name '^Corvane Vr' 2>/dev/null || true); do
      [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$cli_pid" ] && wid=$w
    done
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "the main window did not show:" >&2; cat client.log >&2; exit 1; }
}
find_main
sleep 10  # the start-up's own work (voice, first page loads) settles
find_main
measure "1. logged out"

# Log in as the deluxe demo member: the log-in frame's boxes and button, in window coordinates.
# Without a window manager the input focus may still name a window of the start-up chain that
# is gone: give it to the main window first, so typing goes there.
xdotool windowfocus "$wid" 2>/dev/null || true
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }
click 180 393 && xdotool type --delay 20 "deluxe@corvane.test"
click 180 409 && xdotool type --delay 20 "deluxe2"
click 284 398
# The log-in may give the main window a new X window (its stacking band changes): find it again
# before moving the pointer off the controls.
sleep 1
before=$wid
find_main
[ "$wid" = "$before" ] || echo "    (the main window's X window changed at the log-in)"
xdotool mousemove --window "$wid" 5 5
# The log-in, the first polls and the alert they may raise (15 s of blinking logo, the alarm and
# the spoken signal) are over before the idle state is measured.
sleep 19
grep -q "logging in" client.log || { echo "the log-in was not started:" >&2; cat client.log >&2; exit 1; }
if grep -q "reply not taken" client.log; then
  echo "the member's replies are not taken:" >&2; cat client.log >&2; exit 1
fi
measure "2. logged in, polling"
if grep -q "reply not taken" client.log; then echo "    (some polls failed in this window)" >&2; fi

# Hook for the third state: once the client has the news ticker, bring its panel to scrolling
# here (the feeds load from the local service after start-up; keep the pointer off the panel,
# which stops the scrolling) and return 0. Until then it reports that there is nothing to measure.
news_scrolling() {
  # The panel scrolls from the end of the start-up's news load on; the pointer rests off it.
  find_main
  xdotool mousemove --window "$wid" 5 5
  return 0
}
if news_scrolling; then
  measure "3. news panel scrolling"
else
  echo "3. news panel scrolling:    not measured (the client has no news ticker yet)"
fi
