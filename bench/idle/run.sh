#!/usr/bin/env bash
# Idle cost of a logged-in, polling client: starts corvane-service and the idle harness (the
# whole client with real platform services, a demo member logged in), then reports
#   - time from process start to the main window shown (goal < 1.5 s),
#   - CPU time of the client over 60 s logged in and polling (goal < 2 % of one core),
#   - PSS of the client's processes, children included, after that minute (goal < 250 MB).
# Usage: bench/idle/run.sh [BUILD_DIR] [SECONDS] [warm]
# With "warm", the speech-dispatcher daemon is started first, as a desktop session has it running;
# without it the client's first voice spawns the daemon (about 2 s of the start-up).
# Runs headless by itself (offscreen windows, null audio sink) through scripts/headless.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
warm=${3:-}

if [ -z "${CORVANE_IDLE_INNER:-}" ]; then
  CORVANE_IDLE_INNER=1 exec "$root/scripts/headless.sh" "$0" "$build" "$seconds" "$warm"
fi

service=$build/service/corvane-service
harness=$build/bench/idle/corvane-idle-harness
for f in "$service" "$harness"; do
  [ -x "$f" ] || { echo "missing $f: build the targets corvane-service and corvane-idle-harness" >&2; exit 1; }
done

run=$(mktemp -d /tmp/corvane-idle.XXXXXX)
svc_pid=""; cli_pid=""
cleanup() {
  [ -n "$cli_pid" ] && kill "$cli_pid" 2>/dev/null && wait "$cli_pid" 2>/dev/null
  [ -n "$svc_pid" ] && kill "$svc_pid" 2>/dev/null && wait "$svc_pid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT
cd "$run"
printf 'Yes,%s' "$(date +%m%d%y)" > CORVANE_LA.txt   # the licence was accepted before
cp "$build"/assets/*.wav . 2>/dev/null || true

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$service" --port "$port" > service.log 2>&1 &
svc_pid=$!
for _ in $(seq 100); do grep -q listening service.log 2>/dev/null && break; sleep 0.05; done

clk_tck=$(getconf CLK_TCK)
# CPU ticks (user + system) of one process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The process and all its descendants.
tree() {
  local p=$1; echo "$p"
  for c in $(cat /proc/"$p"/task/*/children 2>/dev/null); do tree "$c"; done
}
tree_ticks() { local t=0; for p in $(tree "$1"); do t=$((t + $(ticks "$p"))); done; echo $t; }
tree_pss_kb() {
  local t=0 v
  for p in $(tree "$1"); do
    v=$(awk '/^Pss:/ { print $2 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    t=$((t + ${v:-0}))
  done
  echo $t
}

if [ "$warm" = warm ]; then
  speech-dispatcher --spawn >/dev/null 2>&1 || true
  for _ in $(seq 100); do spd-say -w "" >/dev/null 2>&1 && break; sleep 0.05; done
fi

start_ms=$(date +%s%3N)
"$harness" "http://127.0.0.1:$port" deluxe@corvane.test deluxe2 > harness.log 2> harness.err &
cli_pid=$!
for _ in $(seq 600); do grep -q '^logged-in' harness.log 2>/dev/null && break; sleep 0.05; done
grep -q '^logged-in' harness.log || { echo "the client did not log in:" >&2; cat harness.log harness.err >&2; exit 1; }
shown_ms=$(awk '/^shown/ { print $2 }' harness.log)
echo "log-in: $(sed -n 's/^logged-in //p' harness.log)"

sleep 2  # let the log-in's own work settle
main0=$(ticks "$cli_pid"); all0=$(tree_ticks "$cli_pid"); t0=$(date +%s%3N)
sleep "$seconds"
main1=$(ticks "$cli_pid"); all1=$(tree_ticks "$cli_pid"); t1=$(date +%s%3N)
pss=$(tree_pss_kb "$cli_pid")
nproc_tree=$(tree "$cli_pid" | wc -l)

awk -v s="$start_ms" -v w="$shown_ms" -v m0="$main0" -v m1="$main1" -v a0="$all0" -v a1="$all1" \
    -v t0="$t0" -v t1="$t1" -v hz="$clk_tck" -v pss="$pss" -v n="$nproc_tree" 'BEGIN {
  wall = (t1 - t0) / 1000
  printf "start to main window shown: %.2f s (goal < 1.5 s)\n", (w - s) / 1000
  printf "CPU over %.0f s logged in: client process %.2f %%, with children %.2f %% of one core (goal < 2 %%)\n", \
    wall, 100 * (m1 - m0) / hz / wall, 100 * (a1 - a0) / hz / wall
  printf "PSS of %d client processes: %.1f MB (goal < 250 MB)\n", n, pss / 1024
}'
