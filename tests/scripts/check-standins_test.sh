#!/usr/bin/env bash
# scripts/check-standins.sh on a small planted tree: a stand-in whose function
# and class are defined again elsewhere fails, naming both places; the same
# tree without the second definitions passes, and look-alikes (another
# namespace, file-local names, members, forward declarations, comments and
# strings, the stand-in's own source) are not taken for definitions.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-standins.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/app"

cat > "$tree/core/thing.h" <<'H'
// Things.
//
// Stand-in: until things exist there are none.
#pragma once
class cFwd;
namespace nA {
inline void Foo() {}
class cBar {
public:
    void Member() {}
};
int Counted(int n);
} // namespace nA
H
cat > "$tree/core/thing.cpp" <<'C'
#include "core/thing.h"
int nA::Counted(int n) { return n; }
C
cat > "$tree/app/lookalikes.cpp" <<'C'
// void Foo() {} in a comment; namespace nA { void Foo() {} }
char const* text = "namespace nA { void Foo() {} }";
void Foo() {}
namespace {
namespace nA {
void Foo() {}
}
}
namespace nA {
static void Foo(int) {}
void cBar::Member() {}
}
class cFwd {
};
C
cat > "$tree/app/real.cpp" <<'C'
#include "core/thing.h"

namespace nA {

void Foo()
{
}

class cBar : public cFwd {
};

} // namespace nA
C

status=0
out=$(bash "$check" "$tree") || status=$?
expected="core/thing.h:7: the stand-in nA::Foo is also defined at app/real.cpp:5
core/thing.h:8: the stand-in nA::cBar is also defined at app/real.cpp:9"
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$out" | sort)" != "$expected" ]; then
    echo "planted duplicates: status $status, output:"; echo "$out"
    exit 1
fi

rm "$tree/app/real.cpp"
status=0
out=$(bash "$check" "$tree") || status=$?
if [ "$status" -ne 0 ] || [ -n "$out" ]; then
    echo "without duplicates: status $status, output:"; echo "$out"
    exit 1
fi
echo "ok"
