#!/usr/bin/env bash
# Runs the shell commands of a Markdown document as a reader pastes them:
# every fenced block marked sh, bash or shell, in order, in one shell that
# starts in a fresh folder holding a copy of the checkout's data/ and
# examples/, with the built programs on PATH. Fails naming the document's
# line of the block whose command failed, and when a file of the copy was
# changed or removed.
#   run_doc_commands.sh SOURCE_DIR BUILD_DIR DOCUMENT.md...
#
# A command that builds the programs (tools/example.sh) is not run again:
# the programs of this build are the ones on PATH. It must still be there
# and executable.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
mkdir -p "$checkout"
cp -R "$source_dir/data" "$source_dir/examples" "$checkout/"
(cd "$checkout" && find data examples -type f -exec sha256sum {} + | sort -k2) > "$work/before"

builds='^tools/example\.sh$'
script="$work/commands.sh"
{
    echo 'set -eo pipefail'
    echo 'trap '\''echo "$doc_line: failed (status $?): $BASH_COMMAND" >&2'\'' ERR'
    echo "cd '$checkout'"
} > "$script"
for doc in "$@"; do
    name=${doc#"$source_dir"/}
    awk -v doc="$name" -v builds="$builds" -v src="$source_dir" '
        /^```(sh|bash|shell)[[:space:]]*$/ { inside = 1; printf "doc_line=%s:%d\n", doc, NR + 1; next }
        /^```/ && inside { inside = 0; next }
        inside && $0 ~ builds { printf "test -x \"%s/%s\"\n", src, $0; next }
        inside { print }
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
echo "every command ran: $(grep -c '^doc_line=' "$script") blocks"
