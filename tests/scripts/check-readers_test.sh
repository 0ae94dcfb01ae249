#!/usr/bin/env bash
# scripts/check-readers.sh on a small planted tree: a C library number reader
# in a program file fails, naming the place; the same tree without it passes,
# and look-alikes (comments, longer names, the allowed files, the plug-in's
# own reader) are not taken for readers.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-readers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/app" "$tree/plugins/quorvel"

cat > "$tree/core/textnumber.cpp" <<'C'
double Read(char const* s) { return std::strtod(s, nullptr); }
C
cat > "$tree/plugins/quorvel/qrvnumber.cpp" <<'C'
long Read(char const* s) { return std::strtol(s, nullptr, 10); }
C
cat > "$tree/app/prefs.cpp" <<'C'
// atoi(text) was used here; /* sscanf(text) */ too.
int MyAtoi(char const* s) { return TextInt(s); }
int Other(char const* s) { return my_strtol(s); }
C
"$check" "$tree" || { echo "a clean tree fails"; exit 1; }

echo 'int Bad(char const* s) { return std::atoi(s); }' >> "$tree/app/prefs.cpp"
echo 'int Worse(char const* s) { int v; sscanf (s, "%d", &v); return v; }' >> "$tree/app/prefs.cpp"
out=$("$check" "$tree") && { echo "a C library reader passes"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -c '^app/prefs.cpp:[45]: ')" = 2 ] || { echo "unexpected: $out"; exit 1; }
echo "planted readers found"
