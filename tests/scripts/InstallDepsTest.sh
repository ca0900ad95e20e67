#!/usr/bin/env bash
# scripts/install-deps: every package it lists is one that dpkg reports installed once it has run,
# it calls apt (through sudo when not root) only for the packages that are missing, and with
# --console only for the console's: no test tool, no sound server, and the README's list.
# Usage: InstallDepsTest.sh SOURCE_DIR
set -euo pipefail
root=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-install-deps-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The test command has run install-deps before the tests: a listed name that dpkg does not
# report installed is a virtual or misspelt name, which would send every run to apt.
mapfile -t listed < <("$root/scripts/install-deps" --list)
[ ${#listed[@]} -gt 0 ] || fail "install-deps --list names no package"
statuses=$(dpkg-query -W -f='${Package}|${Status}\n' "${listed[@]}" 2>/dev/null || true)
for p in "${listed[@]}"; do
  status=$(grep -m1 "^$p|" <<<"$statuses" | cut -d'|' -f2 || true)
  [ "$status" = "install ok installed" ] || fail "listed package $p: dpkg reports '${status:-no such package}'"
done

# The console's packages: part of the whole list, without a test framework or a sound server (the
# desktop has its own), and the very names the README's "On a school's PC" lists.
mapfile -t console < <("$root/scripts/install-deps" --console --list)
[ ${#console[@]} -gt 0 ] || fail "install-deps --console --list names no package"
for p in "${console[@]}"; do
  printf '%s\n' "${listed[@]}" | grep -qxF -- "$p" || fail "console package $p is not in the whole list"
done
for p in libgtest-dev libgmock-dev libbenchmark-dev pulseaudio pipewire pipewire-pulse xvfb clang-format-14; do
  printf '%s\n' "${console[@]}" | grep -qxF -- "$p" && fail "the console's packages include $p"
done
readme=$(sed -n '/<!-- console-packages -->/,/<!-- \/console-packages -->/p' "$root/README.md" |
  grep -o '`[^`]*`' | tr -d '`' | sort)
script=$(printf '%s\n' "${console[@]}" | sort)
[ -n "$readme" ] || fail "README.md has no console-packages list"
[ "$readme" = "$script" ] || fail "README.md's console packages differ from install-deps --console --list
(< README, > script):
$(diff <(echo "$readme") <(echo "$script"))"
if "$root/scripts/install-deps" --bogus > "$tmp/out" 2>&1; then fail "install-deps --bogus succeeded"; fi
grep -q "usage:" "$tmp/out" || fail "install-deps --bogus: no usage in: $(cat "$tmp/out")"

# Stand-ins that record every call of apt-get and sudo; dpkg-query and id are faked only where a
# case says so (FAKE_MISSING: the packages reported missing; FAKE_UID: the user id).
fakes=$tmp/fakes
mkdir -p "$fakes/record" "$fakes/dpkg" "$fakes/id"
cat > "$fakes/record/apt-get" <<'END'
#!/bin/sh
echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >> "$CALLS"
END
cat > "$fakes/record/sudo" <<'END'
#!/bin/sh
echo "sudo $*" >> "$CALLS"
exec "$@"
END
# Answers as "dpkg-query -W -f='${Package} ${Status}\n' NAME..." does: a line per name.
cat > "$fakes/dpkg/dpkg-query" <<'END'
#!/bin/sh
shift 2
for name; do
  case " $FAKE_MISSING " in
    *" $name "*) echo "$name unknown ok not-installed" ;;
    *) echo "$name install ok installed" ;;
  esac
done
END
cat > "$fakes/id/id" <<'END'
#!/bin/sh
echo "$FAKE_UID"
END
chmod +x "$fakes"/*/*

# name | fake folders | missing | uid | argument | the calls expected, ";" between them
cases=(
  "all installed|record||0||"
  "all installed, not root|record:id||1000||"
  "one missing, root|record:dpkg:id|sox|0||apt-get update -qq [DEBIAN_FRONTEND=];apt-get install -y -qq --no-install-recommends sox [DEBIAN_FRONTEND=noninteractive]"
  "two missing, not root|record:dpkg:id|sox desktop-file-utils|1000||sudo apt-get update -qq;apt-get update -qq [DEBIAN_FRONTEND=];sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sox desktop-file-utils;apt-get install -y -qq --no-install-recommends sox desktop-file-utils [DEBIAN_FRONTEND=noninteractive]"
  "console: only test tools missing|record:dpkg:id|sox pulseaudio libgtest-dev|0|--console|"
  "console: a test tool and a font missing|record:dpkg:id|libgtest-dev fonts-wqy-microhei|0|--console|apt-get update -qq [DEBIAN_FRONTEND=];apt-get install -y -qq --no-install-recommends fonts-wqy-microhei [DEBIAN_FRONTEND=noninteractive]"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name folders missing uid arg expected <<<"$c"
  path=""
  IFS=':' read -ra parts <<<"$folders"
  for f in "${parts[@]}"; do path+="$fakes/$f:"; done
  calls=$tmp/calls
  : > "$calls"
  if ! env -u DEBIAN_FRONTEND PATH="$path$PATH" CALLS="$calls" FAKE_MISSING="$missing" FAKE_UID="$uid" \
    "$root/scripts/install-deps" ${arg:+"$arg"} > "$tmp/out" 2>&1; then
    fail "$name: install-deps failed: $(cat "$tmp/out")"
  fi
  want=""
  [ -z "$expected" ] || want=$(tr ';' '\n' <<<"$expected")
  got=$(cat "$calls")
  [ "$got" = "$want" ] || fail "$name: calls were
${got:-<none>}
expected
${want:-<none>}"
done

[ "$failures" -eq 0 ] || exit 1
echo "install-deps: ${#listed[@]} packages installed, ${#console[@]} of them the console's; apt called only for what is missing"
