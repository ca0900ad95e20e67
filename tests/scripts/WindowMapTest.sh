#!/usr/bin/env bash
# The README's table of windows against console/: every window class (a class named Frm…, Fm… or
# Form… that is a QWidget, QDialog or QMainWindow, directly or through a class of console/) has its
# line, in the folder of its header, with the caption the code gives when it gives a literal one; and
# every line names such a class. Then the same check over copies with one fault each must fail.
# Usage: WindowMapTest.sh SOURCE_DIR
set -euo pipefail
root=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/halvista-window-map-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Prints one line per fault of the tree in $1; nothing when the table and the code agree.
faults() {
  local tree=$1
  # "class Name [final] : public Base" of every header: name, base and the header's folder.
  local decls
  decls=$(cd "$tree" && find console -name '*.h' -print0 | sort -z | xargs -0 grep -HE \
    '^class [A-Za-z0-9_]+( final)? : public [A-Za-z0-9_]+' |
    sed -E 's|^(.*)/[^/]*\.h:class ([A-Za-z0-9_]+)( final)? : public ([A-Za-z0-9_]+).*|\2 \4 \1|')
  local -A widget=([QWidget]=1 [QDialog]=1 [QMainWindow]=1) folder=()
  local name base dir grown=1
  while [ "$grown" -eq 1 ]; do
    grown=0
    while read -r name base dir; do
      [ -n "$name" ] || continue
      if [ -n "${widget[$base]:-}" ] && [ -z "${widget[$name]:-}" ]; then
        widget[$name]=1
        folder[$name]=$dir
        grown=1
      fi
    done <<<"$decls"
  done
  local -A rows=()
  local line cells caption where
  while IFS= read -r line; do
    IFS='|' read -ra cells <<<"$line"
    name=${cells[1]//[\` ]/}
    caption=${cells[2]# }
    caption=${caption% }
    where=${cells[3]//[\` ]/}
    rows[$name]=1
    if [ -z "${folder[$name]:-}" ] || [[ ! $name =~ ^(Frm|Fm|Form) ]]; then
      echo "the table names $name, which is no window class of console/"
      continue
    fi
    [ "$where" = "${folder[$name]}" ] || echo "$name: the table says $where, its header is in ${folder[$name]}"
    # A caption the window sets as a literal must be the table's.
    local source=$tree/${folder[$name]}/$name.cpp literal
    if [ -f "$source" ]; then
      literal=$(grep -oE 'setWindowTitle\(QStringLiteral\("[^"]*"\)\)' "$source" | sed -E 's/.*\("(.*)"\)\)/\1/' || true)
      if [ -n "$literal" ] && [ "$(wc -l <<<"$literal")" -eq 1 ] && [ "$caption" != "$literal" ]; then
        echo "$name: the table's caption is \"$caption\", the window's \"$literal\""
      fi
    fi
  done < <(sed -n '/<!-- windows -->/,/<!-- \/windows -->/p' "$tree/README.md" | grep '^| `')
  [ ${#rows[@]} -gt 0 ] || echo "README.md has no table of windows"
  for name in "${!folder[@]}"; do
    [[ $name =~ ^(Frm|Fm|Form) ]] || continue
    [ -n "${rows[$name]:-}" ] || echo "$name (${folder[$name]}) has no line in the README's table of windows"
  done
}

found=$(faults "$root")
[ -z "$found" ] || fail "the README's table of windows and console/ disagree:
$found"
count=$(sed -n '/<!-- windows -->/,/<!-- \/windows -->/p' "$root/README.md" | grep -c '^| `' || true)

# name # the change to the copy # what the check must report
copy=$tmp/tree
cases=(
  "a window without its line#sed -i '/^| \`FrmDm\` /d' README.md#FrmDm (console/programmes) has no line"
  "a new window on a shared design#printf 'class FrmXY final : public NamesDialog\n{\n};\n' > console/setup/FrmXY.h#FrmXY (console/setup) has no line"
  "a line of a window that is gone#rm console/programmes/FrmCB.h#the table names FrmCB, which is no window class"
  "a caption the code changed#sed -i 's/QStringLiteral(\"声卡选择\")/QStringLiteral(\"声卡\")/' console/services/FrmSele.cpp#FrmSele: the table's caption is \"声卡选择\", the window's \"声卡\""
  "a window moved to another folder#sed -i 's/| \`console\/main\` | a clock/| \`console\/tables\` | a clock/' README.md#FmT: the table says console/tables, its header is in console/main"
)
for c in "${cases[@]}"; do
  IFS='#' read -r name change expected <<<"$c"
  rm -rf "$copy"
  mkdir -p "$copy"
  cp "$root/README.md" "$copy/"
  cp -r "$root/console" "$copy/"
  (cd "$copy" && eval "$change")
  got=$(faults "$copy")
  grep -qF -- "$expected" <<<"$got" || fail "$name: expected \"$expected\", the check reported:
${got:-<nothing>}"
done

[ "$failures" -eq 0 ] || exit 1
echo "windows: the README's table holds the $count window classes of console/"
