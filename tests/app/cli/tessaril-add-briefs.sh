#!/bin/sh
# Three Adds with tessaril-add on a new document give the expected bytes.
set -eu
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
cd "$work"
for n in 1 2 3; do
    "$program" --headline "H$n" --byline "B$n" --story "S$n"
done
cmp Briefs.htm "$data/third-brief.htm"
set +e
"$program" --headline ""
status=$?
set -e
[ "$status" -eq 1 ]
echo "1 passed, 0 failed"
