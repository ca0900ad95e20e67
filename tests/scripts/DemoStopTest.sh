#!/usr/bin/env bash
# scripts/demo without a display or a sound server, so that it starts an X server and a PulseAudio
# of its own, ended each way an operator ends it once its console shows the main window: SIGTERM
# to the demo, Ctrl-C (SIGINT to its process group), SIGINT to the demo alone, and the console
# closing. Each time the console switches the zones off, and the demo ends with all it started: no
# process it started is left (X server, sound server, simulator, console) and no temporary folder.
# Usage: DemoStopTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-demo-stop-test-XXXXXX")
demo=""
started=()
cleanup() {
  if [ -n "$demo" ]; then
    kill -TERM "$demo" 2>/dev/null || true
    wait "$demo" 2>/dev/null || true
  fi
  local p
  for p in $(running "${started[@]}" | cut -d' ' -f1); do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "$0")/demo-test-lib.sh"
# Every process below the demo, children first.
descendants() {
  local c
  for c in $(pgrep -P "$1"); do
    echo "$c"
    descendants "$c"
  done
}
running() { # pids: those alive, with their names
  local p
  for p in "$@"; do
    [ ! -e "/proc/$p" ] || echo "$p $(cat "/proc/$p/comm" 2>/dev/null)"
  done
}

mkdir -p "$tmp/runtime" "$tmp/tmp"
# A session's runtime folder is its user's alone; else Qt makes one of its own in TMPDIR.
chmod 0700 "$tmp/runtime"
printf 'autospawn = no\n' > "$tmp/client.conf"
app=$tmp/app
out=$tmp/out
log=$app/controller-sim.log
served() { grep -q "^controller-sim serves" "$out"; }
main_window() { grep -Eq "$all_off" "$log" 2>/dev/null; }

# case | how it is ended | the demo's status
cases=(
  "SIGTERM to the demo|kill -TERM \$demo|143"
  "Ctrl-C|kill -INT -- -\$demo|130"
  "SIGINT to the demo|kill -INT \$demo|130"
  "the console closes|kill -TERM \$console|0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name end want <<<"$c"
  # A job of its own process group, as a terminal runs a command: SIGINT is not ignored in it.
  set -m
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u PULSE_SERVER XDG_RUNTIME_DIR="$tmp/runtime" \
    PULSE_CLIENTCONFIG="$tmp/client.conf" TMPDIR="$tmp/tmp" BUILD_DIR="$build" DEMO_DIR="$app" \
    "$root/scripts/demo" > "$out" 2>&1 &
  demo=$!
  set +m
  if ! wait_for 1200 "$demo" served || ! wait_for 300 "$demo" main_window; then
    fail "$name: the console reached no main window: $(cat "$out")"
    break
  fi
  # shellcheck disable=SC2034 # the last case ends it, through eval
  console=$(pgrep -P "$demo" -x halvista || true)
  mapfile -t started < <(descendants "$demo")
  for p in Xvfb pulseaudio controller-sim halvista; do
    grep -q " $p$" <<<"$(running "${started[@]}")" || fail "$name: the demo runs no $p: $(running "${started[@]}")"
  done
  [ -n "$(ls -A "$tmp/tmp")" ] || fail "$name: the demo made no temporary folder"
  offs=$(grep -Ec "$all_off" "$log" || true)

  eval "$end"
  status=0
  wait "$demo" || status=$?
  [ "$status" -eq "$want" ] || fail "$name: the demo ended with $status: $(cat "$out")"
  [ "$(grep -Ec "$all_off" "$log" || true)" -gt "$offs" ] ||
    fail "$name: the console did not switch the zones off: $(cat "$out")"
  # What the demo stops it waits for; a moment for anything that was not its child.
  for _ in $(seq 20); do
    [ -n "$(running "${started[@]}")" ] || break
    sleep 0.1
  done
  left=$(running "${started[@]}")
  [ -z "$left" ] || fail "$name: left running: $(tr '\n' ' ' <<<"$left")"
  for p in $(cut -d' ' -f1 <<<"$left"); do kill -KILL "$p" 2>/dev/null || true; done
  demo="" started=()
  left=$(ls -A "$tmp/tmp")
  [ -z "$left" ] || fail "$name: left in the temporary folder: $left"
  rm -rf "${tmp:?}/tmp"/* "${tmp:?}/tmp"/.[!.]*
done

[ "$failures" -eq 0 ] || exit 1
echo "demo: SIGTERM, Ctrl-C, SIGINT and the console's close each end all that the headless demo started"
