#!/bin/sh
# Runs a window test on the X platform, on a virtual screen with a window manager, as on a
# player's desktop: some faults show only where a window manager maps and places the windows.
# Usage: on_desktop.sh TEST [TEST FUNCTION...]; exits with the test's status.
set -eu
if [ "${1:-}" = "--inside" ]; then
    # Started by the window manager once it runs; it ends with the test.
    shift
    trap 'openbox --exit' EXIT
    status=0
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    echo "$status" >"$TARNWICK_DESKTOP_STATUS"
    exit 0
fi
for tool in xvfb-run openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "on_desktop.sh: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 1
    fi
done
# Each argument in single quotes, for the window manager's command line, which does not
# start in this folder.
command="sh '$(cd "$(dirname "$0")" && pwd)/$(basename "$0")' --inside"
for argument in "$@"; do
    command="$command '$(printf '%s' "$argument" | sed "s/'/'\\\\''/g")'"
done
TARNWICK_DESKTOP_STATUS=$(mktemp)
export TARNWICK_DESKTOP_STATUS
trap 'rm -f "$TARNWICK_DESKTOP_STATUS"' EXIT
xvfb-run -a -s "-screen 0 1600x1000x24" openbox --sm-disable --startup "$command"
status=$(cat "$TARNWICK_DESKTOP_STATUS")
if [ -z "$status" ]; then
    echo "on_desktop.sh: the test did not run" >&2
    exit 1
fi
exit "$status"
