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

run=$(mktemp -d /tmp/corvane-windows.XXXXXX)
svc_pid=""; cli_pid=""
cleanup() {
  [ -n "$cli_pid" ] && kill "$cli_pid" 2>/dev/null && wait "$cli_pid" 2>/dev/null
  [ -n "$svc_pid" ] && kill "$svc_pid" 2>/dev/null && wait "$svc_pid" 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT
cd "$run"
printf 'Yes,%s' "$(date +%m%d%y)" > CORVANE_LA.txt   # the agreement was accepted before
cp "$build"/assets/*.wav . 2>/dev/null || true

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$service" --port "$port" > service.log 2>&1 &
svc_pid=$!
for _ in $(seq 100); do grep -q listening service.log 2>/dev/null && break; sleep 0.05; done

tree() {
  local p=$1; echo "$p"
  for c in $(cat /proc/"$p"/task/*/children 2>/dev/null); do tree "$c"; done
}
tree_pss_kb() {
  local t=0 v
  for p in $(tree "$1"); do
    v=$(awk '/^Pss:/ { print $2 }' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)
    t=$((t + ${v:-0}))
  done
  echo $t
}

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
