#!/usr/bin/env bash
# A second scripts/demo on the folder of one that runs: the second lays the programs and the data
# again and starts its own console there, and the first console keeps the programs it started with
# (the library it maps is no longer the folder's) and ends cleanly on SIGTERM, as a console whose
# library was rewritten under it does not.
# Usage: DemoLayTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-demo-lay-test-XXXXXX")
demos=()
cleanup() {
  local p
  for p in "${demos[@]}"; do
    kill -TERM "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "$0")/demo-test-lib.sh"

mkdir -p "$tmp/runtime"
printf 'autospawn = no\n' > "$tmp/client.conf"
app=$tmp/app
log=$app/controller-sim.log
start_demo() { # output file; the demo's pid in $demo
  env -u PULSE_SERVER XDG_RUNTIME_DIR="$tmp/runtime" PULSE_CLIENTCONFIG="$tmp/client.conf" \
    QT_QPA_PLATFORM=offscreen BUILD_DIR="$build" DEMO_DIR="$app" "$root/scripts/demo" > "$1" 2>&1 &
  demo=$!
  demos+=("$demo")
}
# The main window switches every zone off once it has found the controller.
main_window() { grep -Eq "$all_off" "$log" 2>/dev/null; }

start_demo "$tmp/first.out"
first=$demo
if ! wait_for 1200 "$first" main_window; then
  fail "the first demo's console reached no main window: $(cat "$tmp/first.out")"
  exit 1
fi
console=$(pgrep -P "$first" -x halvista || true)
[ -n "$console" ] || { fail "the first demo runs no console"; exit 1; }
grep -q "$app/libambrel.so$" "/proc/$console/maps" || fail "the first console does not map $app/libambrel.so"

# The second demo lays the folder again and reaches a main window of its own beside the first.
start_demo "$tmp/second.out"
second=$demo
# Its own log: the one it starts once it has laid the folder.
served() { grep -q "^controller-sim serves" "$tmp/second.out"; }
wait_for 1200 "$second" served && wait_for 300 "$second" main_window || fail "the second demo's console reached no main window: $(cat "$tmp/second.out")"
kill -TERM "$second"
wait "$second" || true

kill -0 "$console" 2>/dev/null || fail "the first console ended while the second demo ran: $(cat "$tmp/first.out")"
# Its library is the one it loaded, no longer in the folder, not the laid file rewritten in place.
if [ -r "/proc/$console/maps" ]; then
  grep -q "$app/libambrel.so (deleted)$" "/proc/$console/maps" ||
    fail "the first console maps the library the second demo laid, not its own: $(grep libambrel "/proc/$console/maps")"
fi
# A healthy console ends with 0 on SIGTERM, after freeing the audio library; the demo ends with it.
kill -TERM "$console" 2>/dev/null || true
status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the first console ended with $status on SIGTERM after the second lay: $(cat "$tmp/first.out")"

[ "$failures" -eq 0 ] || exit 1
echo "demo: a console from the demo's folder keeps its programs through a second demo's lay and ends cleanly"
