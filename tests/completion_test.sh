#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completion of pentad-cli as the build made it from the program's
# command tree: commands at every level, a command's own options, file names
# for an option's value and for a command's file argument, and the value of
# an option skipped on the way. The completion functions run in the shell
# they are for; zsh's completion system is stood in for by two functions that
# print what they are given. Without the shell the test is skipped (exit 77).
#   tests/completion_test.sh bash|zsh COMPLETION_FILE
set -euo pipefail
shell=$1
file=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
command -v "$shell" >/dev/null || { echo "SKIP: $shell is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/draws.csv"
cd "$work"

if [ "$shell" = bash ]; then
    # Prints the candidates for the words given, the last one being completed.
    complete_words() {
        bash -c 'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _pentad_cli
                 printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' "$file" "$@"
    }
else
    complete_words() {
        zsh -c '_describe() { local name=${@[-1]}; print -rl -- ${${(P)name}%%:*}; }
                _files() { print -rl -- *(N); }
                source "$0" >/dev/null  # runs once as the completion system would; unheard
                words=("$@"); CURRENT=$#; PREFIX=${words[-1]}
                _pentad_cli | grep "^${PREFIX}" | sort | tr "\n" " "' "$file" "$@"
    }
fi

failed=0
expect() {
    local want=$1
    shift
    local got
    got=$(complete_words "$@")
    if [ "$got" != "$want" ]; then
        echo "FAIL: [$*] completes to [$got], expected [$want]"
        failed=1
    fi
}

expect "draws " pentad-cli dra
expect "stake stakes stats " pentad-cli --dir /tmp --wait 3 sta
expect "list " pentad-cli draws li
expect "online " pentad-cli systems onl
expect "--condition " pentad-cli stakes delete --co
expect "--dir " pentad-cli --di
expect "draws.csv " pentad-cli draws import dr
expect "draws.csv " pentad-cli filter --in dr
# A word the tree does not know leaves the completion where it was.
expect "delete " pentad-cli draws lisst del
[ $failed = 0 ] && echo "$shell completion of pentad-cli: ok"
exit $failed
