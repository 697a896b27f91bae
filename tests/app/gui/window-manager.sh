#!/bin/sh
# The window under a real window manager (openbox) on a real X server: a
# normal top-level window, not a modal one, that the window manager lets be
# minimized, maximized and resized; resized and minimized it is; and moved,
# resized and closed, it opens there again at the next start, its place kept
# for its owner only.
#
#   window-manager.sh PROGRAM
set -eu

fail() {
    echo "$*" >&2
    exit 1
}

# The window's geometry as xdotool reads it: "X Y WIDTH HEIGHT".
geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}'
}

start_window() {
    "$program" &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Tessaril$' | head -n 1)
    # The window manager maps it framed; wait until it has the focus.
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.5
}

# Closed as the user closes it: Alt+F4, which openbox turns into the close
# box's request to the window.
end_window() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key alt+F4
    wait "$pid" || fail "the window ended with status $?"
}

if [ "${1:-}" = --on-display ]; then
    program=$2
    openbox --sm-disable >openbox.log 2>&1 &
    wm=$!
    trap 'kill "$wm" 2>/dev/null || true; kill "${pid:-}" 2>/dev/null || true' EXIT
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || fail "openbox did not start: $(cat openbox.log)"
        sleep 0.1
    done

    start_window
    properties=$(xprop -id "$window" _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_ALLOWED_ACTIONS WM_NORMAL_HINTS)
    echo "$properties"
    echo "$properties" | grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' ||
        fail "not a normal window"
    ! echo "$properties" | grep -q '_NET_WM_STATE_MODAL' || fail "flagged modal"
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
        echo "$properties" | grep '_NET_WM_ALLOWED_ACTIONS' | grep -q "_NET_WM_ACTION_$action" ||
            fail "the window manager does not offer $action"
    done
    minimum=$(echo "$properties" | sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
    maximum=$(echo "$properties" | sed -n 's/.*program specified maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
    [ -n "$minimum" ] || fail "no minimum size"
    [ -z "$maximum" ] || [ "$maximum" != "$minimum" ] || fail "fixed at $maximum"

    read -r x y width height <<EOF2
$(geometry "$window")
EOF2
    wider=$((width + 200)) taller=$((height + 150))
    xdotool windowsize --sync "$window" "$wider" "$taller"
    sleep 0.3
    read -r x y width height <<EOF2
$(geometry "$window")
EOF2
    [ "$width $height" = "$wider $taller" ] || fail "resized to $width x $height, not $wider x $taller"

    xdotool windowminimize --sync "$window"
    xprop -id "$window" WM_STATE | grep -q 'window state: Iconic' || fail "not minimized"
    xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_HIDDEN' || fail "not hidden"
    xdotool windowactivate --sync "$window"

    xdotool windowmove --sync "$window" 120 90
    sleep 0.3
    left=$(geometry "$window")
    end_window
    [ -f "$XDG_STATE_HOME/tessaril/window" ] || fail "no place kept"
    [ "$(stat -c %a "$XDG_STATE_HOME/tessaril/window")" = 600 ] || fail "the place is not the owner's alone"

    start_window
    again=$(geometry "$window")
    end_window
    [ "$again" = "$left" ] || fail "left at $left, opened again at $again"
    echo "left at $left, opened again at $again"
    exit
fi

program=$(realpath "$1") script=$(realpath "$0")
for command in xvfb-run xdotool xprop openbox; do
    command -v "$command" >/dev/null ||
        { echo "window-manager.sh: $command is missing; ./dev installs it" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config" "$work/state"
mkdir -m 700 "$work/runtime"
# As if File... had chosen a document before, so no first start's warning
# comes before the window.
printf '%s' Briefs.htm >"$work/config/Tessaril.ini"
cd "$work"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime \
    QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24" \
    "$script" --on-display "$program"
echo "1 passed, 0 failed"
