#!/usr/bin/env bash
# Memory of the browser windows: starts corvane-service and the windows harness (the whole client
# with real platform services, the exit advert loaded hidden, the help window and one tutorial
# video shown), waits SECONDS for things to settle, then reports the PSS of the client's
# processes, WebEngine's children included (goal < 250 MB).
# Usage: bench/windows/run.sh [BUILD_DIR] [SECONDS]
# Runs headless by itself (offscreen windows, null audio sink) through scripts/headless.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}

if [ -z "${CORVANE_BENCH_INNER:-}" ]; then
  CORVANE_BENCH_INNER=1 exec "$root/scripts/headless.sh" "$0" "$build" "$seconds"
fi

service=$build/service/corvane-service
harness=$build/bench/windows/corvane-windows-harness
for f in "$service" "$harness"; do
  [ -x "$f" ] || { echo "missing $f: build the targets corvane-service and corvane-windows-harness" >&2; exit 1; }
done
# The help page beside the harness, as the install places it beside the program.
rm -rf "$(dirname "$harness")/Corvane_Help"
cp -r "$root/Corvane_Help" "$(dirname "$harness")/Corvane_Help"

source "$root/bench/common.sh"
enter_run_dir corvane-windows
start_service

"$harness" "http://127.0.0.1:$port" > harness.log 2> harness.err &
cli_pid=$!
for _ in $(seq 600); do grep -q '^ready' harness.log 2>/dev/null && break; sleep 0.05; done
grep -q '^ready' harness.log || { echo "the windows did not load:" >&2; cat harness.log harness.err >&2; exit 1; }
sleep "$seconds"
for p in $(tree "$cli_pid"); do
  printf '  %-8s %-28s %7.1f MB\n' "$p" "$(tr -d '\0' < /proc/$p/comm 2>/dev/null)" \
    "$(awk '/^Pss:/ { print $2 / 1024 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)"
done
pss=$(tree_pss_kb "$cli_pid")
n=$(tree "$cli_pid" | wc -l)
awk -v pss="$pss" -v n="$n" 'BEGIN {
  printf "PSS of %d client processes (advert loaded, help and one video shown): %.1f MB (goal < 250 MB)\n", n, pss / 1024
}'
