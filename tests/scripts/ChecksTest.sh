#!/usr/bin/env bash
# The test command's checks (scripts/check-format, scripts/check-includes) over a small tree of their
# own: each case starts from a fresh copy of the base tree (a git work tree, or an export without git),
# adds or deletes one file without telling git, runs one check, and expects it to pass or to fail with
# a message that names the file and line.
#   ChecksTest.sh <source tree>
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/halvista-checks-XXXXXX")
trap 'rm -rf "$work"' EXIT

# put <path> <text with \n escapes>
put() {
  mkdir -p "$(dirname "$1")"
  printf '%b' "$2" >"$1"
}

# lay <folder> git|export: the base tree, which keeps both rules and the format.
lay() {
  local tree=$1
  mkdir -p "$tree/scripts"
  cp "$src/scripts/check-format" "$src/scripts/check-includes" "$src/scripts/tree-files" "$tree/scripts/"
  cp "$src/.clang-format" "$src/.gitignore" "$tree/"
  (
    cd "$tree"
    put console/formats/Record.h '#pragma once\n\nstruct Record\n{\n    int id = 0;\n};\n'
    put console/main/Grid.h '#pragma once\n\nint GridRows();\n'
    put console/main/Grid.cpp '#include "main/Grid.h"\n#include "formats/Record.h"\n\nint GridRows()\n{\n    return Record{}.id;\n}\n'
    put audio/player/Pipeline.cpp 'int Pipeline()\n{\n    return 0;\n}\n'
    put tools/sim/Sim.cpp 'int main()\n{\n    return 0;\n}\n'
    put tests/support/FakePlayerAudio.h '#pragma once\n\nstruct FakePlayerAudio\n{\n};\n'
    # Test code includes test code and production code.
    put tests/main/GridTest.cpp '#include "main/Grid.h"\n#include "FakePlayerAudio.h"\n'
    if [ "$2" = git ]; then
      git -c init.defaultBranch=main init -q
      git add -A
      git -c user.name=checks -c user.email=checks@example.invalid -c commit.gpgsign=false commit -qm base
    fi
  )
}

trim() {
  local s=$1
  s=${s%"${s##*[! ]}"}
  printf '%s' "${s#"${s%%[! ]*}"}"
}

lay "$work/git" git
lay "$work/export" export
ok=0
failed=0
while IFS='|' read -r name tree check file text expect; do
  [ -n "$name" ] && [[ $name != \#* ]] || continue
  name=$(trim "$name") tree=$(trim "$tree") check=$(trim "$check") file=$(trim "$file")
  dir=$work/case
  cp -a "$work/$tree" "$dir"
  if [ "$file" != - ]; then
    if [ "$text" = DELETE ]; then rm "$dir/$file"; else (cd "$dir" && put "$file" "$text"); fi
  fi
  status=0
  output=$("$dir/scripts/$check" 2>&1) || status=$?
  if [ "$expect" = pass ]; then
    [ "$status" -eq 0 ] && verdict=ok || verdict="expected a pass, got $status"
  elif [ "$status" -eq 0 ]; then
    verdict="expected a failure naming: $expect"
  elif ! grep -qF -- "$expect" <<<"$output"; then
    verdict="the failure does not name: $expect"
  else
    verdict=ok
  fi
  if [ "$verdict" = ok ]; then
    ok=$((ok + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    printf 'FAIL %s: %s\n%s\n' "$name" "$verdict" "$output"
  fi
  rm -rf "$dir"
done <<'CASES'
# name | tree | check | file (- for none) | its text, or DELETE | pass, or what the failure names
clean tree, includes                 |git   |check-includes|-|-|pass
clean tree, format                   |git   |check-format  |-|-|pass
clean export, includes               |export|check-includes|-|-|pass
clean export, format                 |export|check-format  |-|-|pass
new file breaks the rule             |git   |check-includes|console/formats/Late.cpp|#include "main/Grid.h"\n|console/formats/Late.cpp:1: includes "main/Grid.h" (console/main/Grid.h): formats may not include main
new file in an export breaks the rule|export|check-includes|console/formats/Late.cpp|#include "main/Grid.h"\n|console/formats/Late.cpp:1: includes "main/Grid.h" (console/main/Grid.h): formats may not include main
new file badly formatted             |git   |check-format  |console/formats/Messy.cpp|int  Messy( ){return 0;}\n|console/formats/Messy.cpp:1:
new header badly formatted           |git   |check-format  |tests/support/Messy.h|#pragma once\nint  Messy( );\n|tests/support/Messy.h:2:
ignored file is not read             |git   |check-format  |build/gen/Messy.cpp|int  Messy( ){return 0;}\n|pass
deleted tracked file, includes       |git   |check-includes|console/main/Grid.cpp|DELETE|pass
deleted tracked file, format         |git   |check-format  |console/main/Grid.cpp|DELETE|pass
test header by its name from console |git   |check-includes|console/main/Uses.cpp|#include "formats/Record.h"\n#include "FakePlayerAudio.h"\n|console/main/Uses.cpp:2: includes "FakePlayerAudio.h" (tests/support/FakePlayerAudio.h): production code includes no test code
test header by its path from audio   |git   |check-includes|audio/player/Probe.cpp|#include "../../tests/support/FakePlayerAudio.h"\n|audio/player/Probe.cpp:1: includes "../../tests/support/FakePlayerAudio.h" (tests/support/FakePlayerAudio.h): production code includes no test code
test header from tools               |git   |check-includes|tools/sim/Probe.cpp|#include <support/FakePlayerAudio.h>\n|tools/sim/Probe.cpp:1: includes "support/FakePlayerAudio.h" (tests/support/FakePlayerAudio.h): production code includes no test code
test framework from console         |git   |check-includes|console/main/Probe.cpp|#include <gtest/gtest.h>\n|console/main/Probe.cpp:1: includes "gtest/gtest.h": production code includes no test framework
Qt Test from audio                   |git   |check-includes|audio/player/Probe.cpp|#include <QtTest/QSignalSpy>\n#include <QTest>\n|audio/player/Probe.cpp:1: includes "QtTest/QSignalSpy": production code includes no test framework
include in #if 0                     |git   |check-includes|console/formats/Off.cpp|#if 0\n#include "main/Grid.h"\n#endif\n|pass
include in #if 0, nested #else       |git   |check-includes|console/formats/Off.cpp|#if (0)\n#ifdef X\n#else\n#include "FakePlayerAudio.h"\n#endif\n#elif 0\n#include "main/Grid.h"\n#endif\n|pass
include after #else of #if 0         |git   |check-includes|console/formats/Off.cpp|#if 0\n#include "main/Grid.h"\n#else\n#include "main/Grid.h"\n#endif\n|console/formats/Off.cpp:4: includes "main/Grid.h"
include after #elif of #if 0         |git   |check-includes|console/formats/Off.cpp|#if 0\n#elif defined(X)\n#include "main/Grid.h"\n#endif\n|console/formats/Off.cpp:3: includes "main/Grid.h"
include after a closed #if 0         |git   |check-includes|console/formats/Off.cpp|#if 0\n#if 1\n#endif\n#endif\n#include "main/Grid.h"\n|console/formats/Off.cpp:5: includes "main/Grid.h"
include in the #else of #if 1        |git   |check-includes|console/formats/Off.cpp|#if 1\n#else\n#include "main/Grid.h"\n#endif\n|pass
include under an unknown #if         |git   |check-includes|console/formats/Off.cpp|#ifdef X\n#else\n#include "main/Grid.h"\n#endif\n|console/formats/Off.cpp:3: includes "main/Grid.h"
include in a block comment           |git   |check-includes|console/formats/Note.cpp|/* Once:\n#include "main/Grid.h"\n*/\n// #include "FakePlayerAudio.h"\n|pass
include after a comment on its line  |git   |check-includes|console/formats/Note.cpp|/* once */ #include "main/Grid.h"\n|console/formats/Note.cpp:1: includes "main/Grid.h"
include after a "/*" in a string     |git   |check-includes|console/formats/Note.cpp|const char* glob = "/*.mp3";\nconst char* raw = R"x(/*)x";\nconst int n = 1'000, c = '"';\n#include "main/Grid.h"\n|console/formats/Note.cpp:4: includes "main/Grid.h"
CASES

echo "$ok cases passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$ok" -gt 0 ]
