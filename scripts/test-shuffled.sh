#!/usr/bin/env bash
# Runs every test of a test program as one process in a shuffled order, with a
# temporary folder of its own (scripts/test-tmpdir.sh). The seed is taken from
# the commit checked out, so that each commit tries another order and a failure
# is repeated by running the same commit again; without git it is fixed.
#   scripts/test-shuffled.sh <program> [arguments...]
# VELMORA_SHUFFLE_SEED=<1..99999> chooses the seed instead.
set -u
here=$(cd "$(dirname "$0")" && pwd)
seed=${VELMORA_SHUFFLE_SEED:-}
if [ -z "$seed" ]; then
  head=$(git -C "$here/.." rev-parse HEAD 2>/dev/null) || head=
  if [[ $head =~ ^[0-9a-f]{7} ]]; then
    # GoogleTest takes 1..99999 (0 would pick one from the clock).
    seed=$(( 16#${head:0:7} % 99999 + 1 ))
  else
    seed=1
  fi
fi
echo "shuffled run of ${1##*/} with --gtest_random_seed=$seed"
exec bash "$here/test-tmpdir.sh" "$@" --gtest_shuffle --gtest_random_seed="$seed"
