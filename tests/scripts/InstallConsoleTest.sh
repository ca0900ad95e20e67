#!/usr/bin/env bash
# scripts/install-console into a temporary folder with a temporary HOME: the two programs, menu and
# autostart entries that desktop-file-validate accepts, an update that leaves the data byte for
# byte, and the installed console reaching its main window against controller-sim as COM1. On a
# machine without a package it asks apt for the console's packages alone and configures a new build
# folder without the tests; the tests' own folder keeps them.
# Usage: InstallConsoleTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
root=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-install-console-XXXXXX")
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

export HOME=$tmp/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
# A space and a quote in the folder's name: the entries must quote the program.
app="$tmp/school \"pc\"/halvista"
apps=$HOME/.local/share/applications
autostart=$HOME/.config/autostart

install_console() { # arguments...; the output in $tmp/out
  if ! BUILD_DIR=$build "$root/scripts/install-console" "$@" > "$tmp/out" 2>&1; then
    fail "install-console $*: $(cat "$tmp/out")"
    return 1
  fi
}
programs_are_the_built_ones() {
  local f
  for f in halvista libambrel.so; do
    cmp -s "$build/bin/$f" "$app/$f" || fail "$1: $app/$f is not the built $f"
    [ -x "$app/$f" ] || fail "$1: $app/$f is not executable"
  done
}
entry_is_valid() { # file
  [ -f "$1" ] || { fail "no entry $1"; return; }
  desktop-file-validate "$1" > "$tmp/validate" 2>&1 || fail "$1 does not validate: $(cat "$tmp/validate")"
  local exec
  exec=$(sed -n 's/^Exec=//p' "$1")
  [ "$exec" = "\"$tmp/school \\\\\"pc\\\\\"/halvista/halvista\"" ] || fail "$1: Exec=$exec"
  grep -qx 'Icon=halvista' "$1" || fail "$1 names another icon"
}
# Every file under data/, table/ and ax/ with its bytes' checksum.
snapshot() {
  (cd "$app" && find data table ax -print0 | sort -z | xargs -0 -I{} sh -c \
    'if [ -f "$1" ]; then printf "%s %s\n" "$(sha256sum < "$1" | cut -d" " -f1)" "$1"; else echo "dir $1"; fi' _ {})
}

# A fresh folder: the programs, the folders the console writes into, the entries and the icon.
if install_console --user --autostart "$app"; then
  programs_are_the_built_ones "fresh"
  for d in data table table/days ax; do [ -d "$app/$d" ] || fail "fresh: no $d/"; done
  entry_is_valid "$apps/halvista.desktop"
  entry_is_valid "$autostart/halvista.desktop"
  cmp -s "$root/desktop/halvista.svg" "$HOME/.local/share/icons/hicolor/scalable/apps/halvista.svg" ||
    fail "fresh: the icon is not in the user's hicolor theme"
  grep -q "halvista: installed" "$tmp/out" || fail "fresh: the output does not say what it did: $(cat "$tmp/out")"
  grep -q "Next steps" "$tmp/out" || fail "fresh: the output gives no next steps"
fi
grep -qx 'HALVISTA_TESTS:BOOL=ON' "$build/CMakeCache.txt" ||
  fail "install-console configured the tests' build folder without the tests"

# The installed console, on nothing but what was installed, against controller-sim as COM1:
# the main window switches every zone off once it has found the controller.
"$build/bin/controller-sim" --publish "$app" --com 1 --log "$tmp/sim.log" > "$tmp/sim.path" 2> "$tmp/sim.err" &
pids+=($!)
for _ in $(seq 100); do [ -s "$app/data/comports.ini" ] && break; sleep 0.1; done
[ -s "$app/data/comports.ini" ] || fail "controller-sim did not publish COM1: $(cat "$tmp/sim.err")"
(cd / && exec env -u PULSE_SERVER QT_QPA_PLATFORM=offscreen "$app/halvista") > "$tmp/console.out" 2>&1 &
console=$!
pids+=("$console")
all_off="frame [0-9]+ 89( FF){35}$"
for _ in $(seq 200); do
  grep -Eq "$all_off" "$tmp/sim.log" 2>/dev/null && break
  kill -0 "$console" 2>/dev/null || break
  sleep 0.1
done
if grep -Eq "$all_off" "$tmp/sim.log" 2>/dev/null; then
  sleep 1
  kill -0 "$console" 2>/dev/null || fail "the console ended after its main window: $(cat "$tmp/console.out")"
  kill -TERM "$console"
  status=0
  wait "$console" || status=$?
  [ "$status" -eq 0 ] || fail "the console ended with $status on SIGTERM: $(cat "$tmp/console.out")"
else
  fail "the installed console sent no all-off frame in 20 s: $(cat "$tmp/console.out"; cat "$tmp/sim.log" 2>/dev/null)"
fi

# An update over a folder in use: the programs are replaced, the data stays byte for byte.
gbk() { sed 's/$/\r/' | iconv -f UTF-8 -t GBK > "$app/$1"; }
gbk data/name.dat <<<'"明德实验学校广播系统","信息中心","Halvista"'
gbk data/xtsz.dat <<<'1,15,10'
gbk data/defb.dat <<<'作息表.dat'
: > "$app/table/作息表.dat"
printf '[星期一]\nnum=0\n' | gbk "table/days/作息表1.dat"
printf 'kept\n' > "$app/ax/note.txt"
# The operator changes a setting between the runs.
gbk data/xtsz.dat <<<'0,20,10'
before=$(snapshot)
printf 'an older build' > "$app/halvista"
if install_console --user "$app"; then
  programs_are_the_built_ones "update"
  after=$(snapshot)
  [ "$after" = "$before" ] || fail "update: data/, table/ or ax/ changed:
$(diff <(echo "$before") <(echo "$after"))"
  grep -q "halvista: replaced" "$tmp/out" || fail "update: the output does not say the console was replaced"
  grep -q "Left as it is: .*autostart" "$tmp/out" || fail "update: the autostart entry is not reported kept"
  entry_is_valid "$autostart/halvista.desktop"
fi

# XDG_DATA_HOME and XDG_CONFIG_HOME, when set, hold the entries.
if XDG_DATA_HOME=$tmp/xdg-data XDG_CONFIG_HOME=$tmp/xdg-config install_console --user --autostart "$app"; then
  entry_is_valid "$tmp/xdg-data/applications/halvista.desktop"
  entry_is_valid "$tmp/xdg-config/autostart/halvista.desktop"
  [ -f "$tmp/xdg-data/icons/hicolor/scalable/apps/halvista.svg" ] || fail "XDG_DATA_HOME: no icon there"
fi

# Bad input: a clear message, a failure, and nothing laid.
printf 'not a folder' > "$tmp/file"
# arguments | the message expected
bad=(
  "$tmp/file|exists and is not a folder"
  "--bogus $tmp/none|unknown option --bogus"
  "|usage:"
  "$tmp/a $tmp/b|one program folder only"
)
for c in "${bad[@]}"; do
  IFS='|' read -r args message <<<"$c"
  read -ra argv <<<"$args"
  if BUILD_DIR=$build "$root/scripts/install-console" --user "${argv[@]}" > "$tmp/out" 2>&1; then
    fail "install-console ${args:-<nothing>} succeeded"
  fi
  grep -q -- "$message" "$tmp/out" || fail "install-console ${args:-<nothing>}: no \"$message\" in: $(cat "$tmp/out")"
done
[ "$(cat "$tmp/file")" = "not a folder" ] || fail "the file given as a folder changed"
[ ! -e "$tmp/none" ] && [ ! -e "$tmp/a" ] || fail "a refused run laid a folder"

# A machine with none of the packages, and a new build folder: apt is asked for the console's
# packages and nothing else, and the build is configured without the tests. The stand-ins record
# apt-get's and cmake's calls; cmake then fails, which ends the run before it lays anything.
fakes=$tmp/fakes
mkdir -p "$fakes"
cat > "$fakes/dpkg-query" <<'END'
#!/bin/sh
printf 'unknown ok not-installed'
END
cat > "$fakes/sudo" <<'END'
#!/bin/sh
exec "$@"
END
for tool in apt-get cmake; do
  printf '#!/bin/sh\necho "%s $*" >> "$CALLS"\n' "$tool" > "$fakes/$tool"
done
echo 'case " $* " in *" --build "*) exit 1 ;; esac' >> "$fakes/cmake"
chmod +x "$fakes"/*
calls=$tmp/calls
: > "$calls"
fresh=$tmp/none-yet
if env -u HALVISTA_TESTS PATH="$fakes:$PATH" CALLS="$calls" BUILD_DIR="$tmp/new-build" \
  "$root/scripts/install-console" --user "$fresh" > "$tmp/out" 2>&1; then
  fail "install-console succeeded with a build that failed"
fi
want=$("$root/scripts/install-deps" --console --list | tr '\n' ' ')
grep -qxF "apt-get install -y -qq --no-install-recommends ${want% }" "$calls" ||
  fail "apt was not asked for exactly the console's packages ($want): $(cat "$calls")"
configure=$(grep '^cmake -S' "$calls" || true)
[[ " $configure " == *" -DHALVISTA_TESTS=OFF "* ]] ||
  fail "a new build folder was not configured without the tests: ${configure:-no configure}"
[ ! -e "$fresh" ] || fail "a failed build laid the program folder"

[ "$failures" -eq 0 ] || exit 1
echo "install-console: programs, entries, an update that keeps the data, and the console's main window"
