#!/bin/sh
# Runs a test program as a user for whom read-only files hold: as root, switches to
# nobody; a user already runs it as is. Exit 77 (skipped) when root cannot switch.
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "skipped: running as root and setpriv is missing, so read-only files cannot be tested"
    exit 77
fi
exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
