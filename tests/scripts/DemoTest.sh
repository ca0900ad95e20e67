#!/usr/bin/env bash
# scripts/demo with and without a sound server that answers: without, it says so in one line and
# starts a private one; on either the audio library measures the demo tracks, the console reaches its
# main window, and a SIGTERM to the demo stops the console (which switches the zones off) and only
# the server the demo started.
# Usage: DemoTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-demo-test-XXXXXX")
demo=""
cleanup() {
  if [ -n "$demo" ]; then
    kill -TERM "$demo" 2>/dev/null || true
    wait "$demo" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
. "$(dirname "$0")/demo-test-lib.sh"

mkdir -p "$tmp/runtime"
# No client may start a server of its own for the session here.
printf 'autospawn = no\n' > "$tmp/client.conf"
out=$tmp/out
# A program folder of the test's own: a demo that runs from build/demo-app is left alone.
app=$tmp/app
log=$app/controller-sim.log
measured="The audio library measures the demo tracks:"
announced="^No sound server answers: the demo plays, silently, on a private PulseAudio"
count_all_off() { grep -Ec "$all_off" "$log" 2>/dev/null || true; }

# A server of the test's own that answers, as a desktop session's does.
session=$tmp/session
mkdir -p "$session"
HOME=$session XDG_RUNTIME_DIR=$session PULSE_RUNTIME_PATH=$session/run PULSE_STATE_PATH=$session/state \
  pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=no --log-target="file:$session/log" \
  -L "module-native-protocol-unix socket=$session/native auth-anonymous=1" -L "module-null-sink sink_name=session" \
  </dev/null &
session_pid=$!
trap 'kill "$session_pid" 2>/dev/null || true; wait "$session_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 50); do PULSE_SERVER="unix:$session/native" pactl info >/dev/null 2>&1 && break; sleep 0.1; done

# case | PULSE_SERVER for the demo ("" for none)
cases=("no sound server|" "a sound server answers|unix:$session/native")
for c in "${cases[@]}"; do
  IFS='|' read -r name pulse <<<"$c"
  if [ -n "$pulse" ]; then given=(PULSE_SERVER="$pulse"); else given=(); fi
  # The simulator appends: an old run's frames must not count.
  rm -f "$log"
  env -u PULSE_SERVER "${given[@]}" XDG_RUNTIME_DIR="$tmp/runtime" PULSE_CLIENTCONFIG="$tmp/client.conf" \
    QT_QPA_PLATFORM=offscreen BUILD_DIR="$build" DEMO_DIR="$app" "$root/scripts/demo" > "$out" 2>&1 &
  demo=$!

  if ! wait_for 900 "$demo" grep -q "$measured" "$out"; then
    fail "$name: no measurement of the demo tracks: $(cat "$out")"
  else
    line=$(grep "$measured" "$out")
    for track in "bell.wav 6.0 s" "march.wav 40.0 s" "eyes.wav 45.0 s"; do
      grep -qF "$track" <<<"$line" || fail "$name: no \"$track\" in: $line"
    done
  fi
  private=$(grep -c "$announced" "$out" || true)
  want=1
  [ -z "$pulse" ] || want=0
  [ "$private" -eq "$want" ] || fail "$name: a private sound server announced $private times: $(cat "$out")"
  server=$(sed -n 's/^No sound server answers: .*(unix:\(.*\)\/native).*/\1/p' "$out")

  # The main window switches every zone off once it has found the controller.
  wait_for 300 "$demo" grep -Eq "$all_off" "$log" || fail "$name: the console reached no main window: $(cat "$out")"

  offs=$(count_all_off)
  kill -TERM "$demo"
  status=0
  wait "$demo" || status=$?
  demo=""
  [ "$status" -eq 143 ] || fail "$name: the demo ended with $status on SIGTERM: $(cat "$out")"
  [ "$(count_all_off)" -gt "$offs" ] || fail "$name: the console did not switch the zones off as the demo ended"
  if [ -z "$pulse" ]; then
    if [ -n "$server" ]; then
      [ ! -e "$server" ] || fail "$name: the private sound server's folder $server is left"
      ! PULSE_SERVER="unix:$server/native" pactl info >/dev/null 2>&1 || fail "$name: the private server still answers"
    else
      fail "$name: the announcement names no server: $(cat "$out")"
    fi
  else
    # A server the demo did not start, it leaves running.
    PULSE_SERVER="$pulse" pactl info >/dev/null 2>&1 || fail "$name: the session's server was stopped"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "demo: the session's or a private sound server, the tracks measured, the main window, all stopped on SIGTERM"
