#!/bin/sh
# Writes the packages' changelog, in Debian's format, from the project's git history on standard
# output: an entry for each version that CMakeLists.txt's project() line has had, newest first,
# each commit's subject an item, dated by the newest commit of that version.
# Usage: changelog.sh SOURCE_DIR PACKAGE "NAME <ADDRESS>"
set -eu
src="$1"
package="$2"
maintainer="$3"
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "changelog.sh: $src is not a git checkout; the changelog is made from its history" >&2; exit 1; }

version_at() {
  git -C "$src" show "$1:CMakeLists.txt" 2>/dev/null | sed -n 's/^project(vorlen VERSION \([0-9.]*\).*/\1/p'
}

# One entry ends with its trailer line.
close_entry() {
  printf '\n -- %s  %s\n' "$maintainer" "$date"
}

git -C "$src" log --no-merges --format='%H %cD%x09%s' | {
  current=""
  date=""
  while IFS="$(printf '\t')" read -r head subject; do
    hash="${head%% *}"
    version="$(version_at "$hash")"
    [ -n "$version" ] || continue
    if [ "$version" != "$current" ]; then
      [ -z "$current" ] || { close_entry; echo; }
      current="$version"
      date="${head#* }"
      printf '%s (%s) unstable; urgency=medium\n\n' "$package" "$version"
    fi
    # Items wrapped to 78 columns, continuation lines under the item's text.
    printf '%s\n' "$subject" | fold -s -w 74 | sed -e '1s/^/  * /' -e '1!s/^/    /' -e 's/ *$//'
  done
  [ -z "$current" ] || close_entry
}
