#!/bin/sh
# Typing survives a kill -9 of the window: typed into the real program on an
# X server, the headline is found in the draft while typing goes on, kept
# again within a second or two, and back in the headline after a restart.
#
#   draft-survives-kill.sh PROGRAM
set -eu

first='Harbour festival opens'
rest=' despite the storm that kept the fishing boats in all week long'

# The headline of the window that has just appeared: Tab from Add goes to
# Exit, then to the headline.
headline_field() {
    window=$(xdotool search --sync --onlyvisible --name '^Tessaril$' | head -n 1)
    xdotool windowfocus --sync "$window"
    xdotool key Tab Tab
}

# Waits up to 20 s until the draft holds more than $1 bytes.
draft_longer_than() {
    tries=0
    while [ "$(wc -c <"$draft" 2>/dev/null || echo 0)" -le "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || { echo "the draft never grew past $1 bytes" >&2; return 1; }
        sleep 0.1
    done
}

# The headline as the draft holds it: the line after "Tessaril draft 1" and
# its length.
headline_in_draft() {
    sed -n 3p "$draft"
}

if [ "${1:-}" = --on-display ]; then
    program=$2 draft=$XDG_STATE_HOME/tessaril/draft
    "$program" &
    pid=$!
    headline_field
    xdotool type --delay 30 "$first"
    draft_longer_than 0
    [ "$(headline_in_draft)" = "$first" ] ||
        { echo "kept after the pause: \"$(headline_in_draft)\"" >&2; exit 1; }

    # Typing on without a pause: kept while it goes on, not only once it stops.
    # (About 100 ms a key: some 6 s.)
    xdotool type --delay 200 "$rest" &
    typing=$!
    size=$(wc -c <"$draft")
    draft_longer_than "$size"
    sleep 2
    size=$(wc -c <"$draft")
    # Kept again within the last two seconds of typing.
    draft_longer_than "$size"
    kill -0 "$typing" 2>/dev/null || { echo "the typing ended before the kill" >&2; exit 1; }
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    kept=$(headline_in_draft)
    wait "$typing"
    case "$first$rest" in
        "$kept"*) ;;
        *) echo "kept \"$kept\", typed \"$first$rest\"" >&2; exit 1 ;;
    esac
    [ "${#kept}" -gt "${#first}" ] || { echo "nothing kept after the pause" >&2; exit 1; }
    [ "$kept" != "$first$rest" ] || { echo "kept all: the kill came after the typing" >&2; exit 1; }
    echo "kept at the kill: $kept"

    # The next start puts it back into the headline, as the clipboard shows.
    "$program" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    headline_field
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    restored=$(xclip -o -selection clipboard)
    [ "$restored" = "$kept" ] || { echo "restored \"$restored\", kept \"$kept\"" >&2; exit 1; }
    echo "restored: $restored"
    xdotool key Escape
    wait "$pid"
    trap - EXIT
    [ "$(headline_in_draft)" = "$kept" ] || { echo "the draft changed at Escape" >&2; exit 1; }
    exit
fi

program=$1
for command in xvfb-run xdotool xclip; do
    command -v "$command" >/dev/null ||
        { echo "draft-survives-kill.sh: $command is missing; ./dev installs it" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config" "$work/state"
mkdir -m 700 "$work/runtime"
# As if File... had chosen a document before, so no first start's warning
# comes before the window.
printf '%s' Briefs.htm >"$work/config/Tessaril.ini"
cd "$work"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum "$0" --on-display "$program"
echo "1 passed, 0 failed"
