#!/bin/sh
# Starts the installed program and passes when it is still running a second
# later: it takes no command line and ends only on the user's close request,
# so an early end is a failure to start (a missing library, a crash).
program="$1"
[ -x "$program" ] || { echo "not installed: $program"; exit 1; }
"$program" &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the installed program ended on its own, status $?"
    exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
