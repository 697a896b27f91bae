#!/bin/sh
# tessaril-add run from a folder holding a libexpat.so.1 of its own uses the
# system's: the stand-in there, which announces itself as it is loaded, stays
# silent. It does announce itself where the loader is told to look, so the
# silence is the program's, not the stand-in's.
set -eu
program=$1
stand_in=$2
marker='announcing libexpat.so.1 loaded'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stand_in" "$work/libexpat.so.1"
cd "$work"

said=$(LD_LIBRARY_PATH="$work" "$program" --version 2>&1 || true)
case $said in
*"$marker"*) ;;
*) echo "the stand-in libexpat.so.1 is not loaded even where the loader is told to look"; exit 1 ;;
esac

said=$("$program" --version 2>&1)
printf '%s\n' "$said"
case $said in
*"$marker"*) echo "tessaril-add loaded libexpat.so.1 from its working folder"; exit 1 ;;
esac
echo "1 passed, 0 failed"
