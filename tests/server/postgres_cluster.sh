#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A throw-away PostgreSQL server for the catalogue tests, on a loopback port,
# its data in a temporary folder, run as an unprivileged user when the tests
# run as root.
#
#   postgres_cluster.sh start STATE_DIR   writes STATE_DIR/url (the address of
#                                         the database "postgres"), or
#                                         STATE_DIR/reason when it cannot
#   postgres_cluster.sh stop STATE_DIR    stops it and removes its data
#
# It always exits 0: tests that need the server skip with the reason.
set -u

command=${1:-}
state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
run=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id -u "$owner" >/dev/null 2>&1 || owner=nobody
    run=(runuser -u "$owner" --)
fi

case "$command" in
start)
    mkdir -p "$state"
    rm -f "$state/url" "$state/reason" "$state/cluster"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "PostgreSQL is not installed (no initdb in /usr/lib/postgresql/*/bin)" >"$state/reason"
        exit 0
    fi
    cluster=$(mktemp -d /tmp/pentad-pg.XXXXXX)
    echo "$cluster" >"$state/cluster"
    chown "$owner" "$cluster"
    if ! "${run[@]}" "$bin/initdb" -D "$cluster/data" -U pentad --auth=trust -E UTF8 \
        --locale=C --no-sync >"$cluster/initdb.log" 2>&1; then
        echo "initdb failed: $(tail -n 3 "$cluster/initdb.log" | tr '\n' ' ')" >"$state/reason"
        exit 0
    fi
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + RANDOM % 30000))
        if "${run[@]}" "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
            -o "-p $port -h 127.0.0.1 -k $cluster -F -c max_connections=300" \
            start >/dev/null 2>&1; then
            echo "postgresql://pentad@127.0.0.1:$port/postgres" >"$state/url"
            exit 0
        fi
    done
    echo "pg_ctl could not start the server: $(tail -n 3 "$cluster/server.log" | tr '\n' ' ')" \
        >"$state/reason"
    ;;
stop)
    if [ -f "$state/cluster" ]; then
        cluster=$(cat "$state/cluster")
        if [ -n "$bin" ] && [ -d "$cluster/data" ]; then
            "${run[@]}" "$bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1
        fi
        case "$cluster" in
        /tmp/pentad-pg.*) rm -rf "$cluster" ;;
        esac
    fi
    rm -f "$state/url" "$state/reason" "$state/cluster"
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
exit 0
