# shellcheck shell=bash
# What the demo's tests share, sourced by each: their failure count, a wait on a running demo, and
# the frame by which its console shows it has reached the main window.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Waits up to $1 tenths of a second for a command to succeed while the demo $2 runs.
wait_for() {
  local tenths=$1 demo=$2
  shift 2
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    kill -0 "$demo" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# The main window switches every zone off once it has found the controller.
all_off="frame [0-9]+ 89( FF){35}$"
