#!/usr/bin/env bash
# Writes app/main/startorder.txt: the functions of the program run from its start until
# a start-up script quits it (headless, SDL's dummy drivers), one symbol a line. The
# program's link lays them out first and together, so that a start reads and keeps few
# pages of code. Run it after large changes of the start path:
#   scripts/startorder.sh [build folder]      (default: build; needs valgrind)
# Symbols missing from a later program are skipped by the link; nothing breaks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/bin/velmora"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null ||
    { echo "valgrind and callgrind_annotate are needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/velmora/default"
echo vl_quit >"$work/config/velmora/default/startup.qrv"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        XDG_CONFIG_HOME="$work/config" "$@" >/dev/null 2>&1
}
# A first start makes the configuration; the measured one finds it, as starts usually do.
run "$program"
run valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/profile" "$program"

# Every named function of the program itself with any instruction run; callgrind marks
# recursive calls with a suffix 'n.
callgrind_annotate --threshold=100 --inclusive=no "$work/profile" |
    awk -v object="[$(realpath "$program")]" '$NF == object { print $(NF - 1) }' |
    sed -E 's/^\?\?\?://; s/'"'"'[0-9]+$//' |
    grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' |
    LC_ALL=C sort -u >app/main/startorder.txt
echo "$(wc -l <app/main/startorder.txt) functions in app/main/startorder.txt"
