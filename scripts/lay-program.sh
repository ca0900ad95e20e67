# shellcheck shell=bash
# Sourced by install-console and demo: how both lay a program into a program folder.

# Lays SOURCE as DEST (mode 0755) through a new file renamed over the old one. A console that runs
# from the folder keeps the programs it started with until it starts again: a file rewritten in
# place would change under it, and a library changed under a process that maps it crashes it.
lay_program() { # source dest
  local new
  new=$(mktemp "$(dirname "$2")/.$(basename "$2").XXXXXX")
  if install -m 0755 "$1" "$new" && mv -f "$new" "$2"; then
    return 0
  fi
  rm -f "$new"
  return 1
}
