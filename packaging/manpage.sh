#!/bin/sh
# Writes the section 6 manual page of the game on standard output: the options as the binary's
# --help prints them, the keys as README's table lists them.
# Usage: manpage.sh BINARY README VERSION DATE
set -eu
binary="$1"
readme="$2"
version="$3"
date="$4"

# Roff: a backslash written as \e, every minus as \-, and no line may start with a dot or quote.
escape() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }

cat <<HEAD
.TH VORLEN 6 "$date" "vorlen $version" "Games"
.SH NAME
vorlen \\- jump from dot to dot and fill the whole grid
.SH SYNOPSIS
.B vorlen
.RI [ options ]
.SH DESCRIPTION
.B vorlen
is a single-player puzzle game on a ten by ten grid of dots.
Tap or click any dot to start, then keep jumping to a dot not visited yet:
three cells away across or down, or two cells away on a diagonal.
The game ends on a dot that leaves no move; a full board earns a crown.
.SH OPTIONS
HEAD

# --help: "  --flag ARG   text" starts an option, deeper-indented lines continue its text.
"$binary" --help | sed -n '/^Options:/,$p' | sed 1d | escape | awk '
  /^  \\-/ {
    line = substr($0, 3)
    split(line, parts, /  +/)
    flag = parts[1]
    text = substr(line, length(flag) + 1)
    sub(/^ +/, "", text)
    n = split(flag, words, " ")
    printf ".TP\n.B %s", words[1]
    if (n > 1) printf " \\fI%s\\fR", words[2]
    printf "\n%s\n", text
    next
  }
  /^ +[^ ]/ { sub(/^ +/, ""); print; next }
'

printf '.SH KEYS\n'
# README: the rows of the table after "Keys:", "| key | does |".
sed -n '/^| key | does |$/,/^$/p' "$readme" | grep '^| ' | sed 1,2d | escape | awk -F' *\\| *' '
  { printf ".TP\n.B %s\n%s\n", $2, $3 }
'

cat <<'TAIL'
.SH FILES
.TP
.I ~/.local/share/vorlen/settings.json
the settings
.TP
.I ~/.local/share/vorlen/vorlen.sqlite3
the scores (with its write-ahead log beside it while the game runs)
.TP
.I ~/.local/share/vorlen/window.json
the size and place of the window when it was last closed
.PP
A headless run that names no
.B \-\-data\-dir
keeps these in a temporary folder of its own, removed at exit.
.SH "EXIT STATUS"
0 when the window is closed or the script ends, 2 for a bad option or script line,
1 for a start-up error such as missing resources or no display.
TAIL
