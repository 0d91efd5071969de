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

source "$root/bench/common.sh"
enter_run_dir corvane-idle
start_service
clk_tck=$(getconf CLK_TCK)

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
