#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ file of the repository is not
# formatted as .clang-format says (clang-format installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install_missing.sh
install_missing clang-format:clang-format
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "clang-format: ${#files[@]} files formatted"
