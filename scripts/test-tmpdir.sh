#!/usr/bin/env bash
# Runs a test program (ctest's launcher of every test) with a temporary folder of
# its own as TMPDIR, removed afterwards whether the test passed, failed or was
# ended by a sanitizer report or a signal.
#   scripts/test-tmpdir.sh <program> [arguments...]
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-run-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
TMPDIR=$dir "$@"
