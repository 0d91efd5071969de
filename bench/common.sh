# Shared by the benchmark scripts (sourced, not run): a working folder for one client run, the
# local service, and the client's processes with their CPU ticks and memory.
# The caller sets build (the build folder) and service (corvane-service's path).

svc_pid=""; cli_pid=""; run=""
bench_cleanup() {
  set +e
  if [ -n "$cli_pid" ]; then kill "$cli_pid" 2>/dev/null; wait "$cli_pid" 2>/dev/null; fi
  if [ -n "$svc_pid" ]; then kill "$svc_pid" 2>/dev/null; wait "$svc_pid" 2>/dev/null; fi
  [ -n "$run" ] && rm -rf "$run"
}

# A fresh working folder, entered, removed on exit: the licence accepted before and the alarm
# sounds beside the client. $1: the folder's name prefix.
enter_run_dir() {
  run=$(mktemp -d "/tmp/$1.XXXXXX")
  trap bench_cleanup EXIT
  cd "$run"
  printf 'Yes,%s' "$(date +%m%d%y)" > CORVANE_LA.txt
  cp "$build"/assets/*.wav . 2>/dev/null || true
}

# Starts corvane-service on port $1, or on a free port when $1 is empty; sets port and svc_pid.
start_service() {
  port=${1:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')}
  "$service" --port "$port" > service.log 2>&1 &
  svc_pid=$!
  for _ in $(seq 100); do grep -q listening service.log 2>/dev/null && break; sleep 0.05; done
  grep -q listening service.log || { echo "corvane-service did not start:" >&2; cat service.log >&2; exit 1; }
}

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
