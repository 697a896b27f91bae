#!/bin/sh
# The running window names the desktop entry that launched it on X11: its
# WM_CLASS is the entry's program and StartupWMClass, so the dock and the task
# bar show the entry's name and icon for it.
#
#   window-class.sh PROGRAM DESKTOP_ENTRY
set -eu

if [ "${1:-}" = --on-display ]; then
    # Inside xvfb-run: start the program and read the class of its window.
    "$2" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(xdotool search --sync --onlyvisible --name '^Tessaril$' | head -n 1)
    xprop -id "$window" WM_CLASS
    exit
fi

program=$1 entry=$2
for command in xvfb-run xdotool xprop; do
    command -v "$command" >/dev/null ||
        { echo "window-class.sh: $command is missing; ./dev installs it" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/config"
mkdir -m 700 "$work/runtime"
# As if File... had chosen a document before, so no first start's warning
# comes before the window.
printf '%s' Briefs.htm >"$work/config/Tessaril.ini"
cd "$work"
property=$(HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum "$0" --on-display "$program")
echo "$property"

# WM_CLASS(STRING) = "instance", "class"
instance=$(echo "$property" | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "[^"]*"$/\1/p')
class=$(echo "$property" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
failed=0
[ -n "$class" ] && [ "$class" = "$startup_class" ] ||
    { echo "window class \"$class\", entry's StartupWMClass \"$startup_class\"" >&2; failed=1; }
[ -n "$instance" ] && [ "$instance" = "$exec_program" ] ||
    { echo "window instance \"$instance\", entry's program \"$exec_program\"" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed"
exit "$failed"
