#!/bin/sh
# The installed program speaks the user's language: started for the first
# time, with no settings file, under LANG=LOCALE, its first warning carries
# the TITLE of that language ("Open failed" in the C locale), found as the
# program finds its translations, beside it as they are installed.
#
#   window-language.sh PROGRAM LOCALE TITLE
set -eu

if [ "${1:-}" = --on-display ]; then
    # Inside xvfb-run: start the program and wait for its first box.
    "$2" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    # By the bytes of its name: a pattern with letters beyond ASCII needs a
    # locale that this system may not have made.
    tries=0
    while [ "$tries" -lt 200 ]; do
        for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [ "$(xdotool getwindowname "$window")" = "$3" ] && exit 0
        done
        tries=$((tries + 1))
        sleep 0.1
    done
    exit 1
fi

program=$(realpath "$1") locale=$2 title=$3 script=$(realpath "$0")
for command in xvfb-run xdotool; do
    command -v "$command" >/dev/null ||
        { echo "window-language.sh: $command is missing; ./dev installs it" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config" "$work/state"
mkdir -m 700 "$work/runtime"
cd "$work"
if env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$locale" HOME="$work" XDG_CONFIG_HOME="$work/config" \
    XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum "$script" --on-display "$program" "$title"; then
    echo "under LANG=$locale the first warning is titled \"$title\""
    echo "1 passed, 0 failed"
else
    echo "under LANG=$locale no window titled \"$title\" showed" >&2
    exit 1
fi
