#!/usr/bin/env bash
# Runs the shell commands of a Markdown document as a reader pastes them:
# every fenced block marked sh, bash or shell, in order, in one shell that
# starts in a fresh folder holding a copy of the checkout's data/ and
# examples/, with the built programs on PATH and a link build/ to the build
# folder (where the README's own build commands put them). Fails naming the
# document's line of the block whose command failed, and when a file of the
# copy was changed or removed.
#   run_doc_commands.sh SOURCE_DIR BUILD_DIR DOCUMENT.md...
#
# A command that builds or installs (tools/example.sh, tools/test.sh, cmake,
# apt-get) is not run again: the programs of this build are the ones on
# PATH. Its program must still be there: a script of the checkout
# executable, any other command found on PATH.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
mkdir -p "$checkout"
cp -R "$source_dir/data" "$source_dir/examples" "$checkout/"
ln -s "$build_dir" "$checkout/build"
(cd "$checkout" && find data examples -type f -exec sha256sum {} + | sort -k2) > "$work/before"

# The first word of a command that builds or installs.
builds='^(tools/example\.sh|tools/test\.sh|cmake|apt-get|sudo)$'
script="$work/commands.sh"
{
    echo 'set -eo pipefail'
    echo 'trap '\''echo "$doc_line: failed (status $?): $BASH_COMMAND" >&2'\'' ERR'
    echo "cd '$checkout'"
} > "$script"
for doc in "$@"; do
    name=${doc#"$source_dir"/}
    awk -v doc="$name" -v builds="$builds" -v src="$source_dir" '
        /^```(sh|bash|shell)[[:space:]]*$/ { inside = 1; blocks++; next }
        /^```/ && inside { inside = 0; next }
        !inside { next }
        # Each command names its own line, a continued one the line it starts on.
        !continued { printf "doc_line=%s:%d\n", doc, NR }
        { was = continued; continued = ($0 ~ /\\$/) }
        !was && split($0, word, " ") && word[1] ~ builds {
            if (word[1] ~ /^tools\//) printf "test -x \"%s/%s\"\n", src, word[1]
            else printf "command -v %s > /dev/null\n", word[1]
            next
        }
        { print }
        END { printf "# blocks %d\n", blocks }
    ' "$doc" >> "$script"
done

if ! grep -q '^doc_line=' "$script"; then
    echo "no shell block in $*" >&2
    exit 1
fi
PATH="$build_dir:$PATH" bash "$script" > "$work/stdout" 2> "$work/stderr" || {
    cat "$work/stderr" >&2
    exit 1
}
if [ -s "$work/stderr" ]; then
    echo "the commands wrote to standard error:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
(cd "$checkout" && find data examples -type f -exec sha256sum {} + | sort -k2) > "$work/after"
if ! diff "$work/before" "$work/after" >&2; then
    echo "the commands changed or removed files of the checkout" >&2
    exit 1
fi
echo "every command ran: $(awk '/^# blocks/ { n += $3 } END { print n }' "$script") blocks"
