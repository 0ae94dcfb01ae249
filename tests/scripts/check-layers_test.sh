#!/usr/bin/env bash
# scripts/check-layers.sh on a small planted tree: each form of include it
# claims (in quotes or angle brackets, relative to the including file or to the
# root, with "." and ".." in it), planted alone, fails, naming its place; the
# tree without it passes, whatever folder the check runs from, and look-alikes
# (a folder's own intern/, its tests', the system's headers, an include of no
# file of the tree) are not taken for faults.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{core/intern,formats/intern,project,app,tests/formats,tests/core,plugins/quorvel}

put() { cat > "$tree/$1"; }
put core/limits.h <<<'constexpr int kBound = 1;'
put core/wstring.h <<<'class cWString;'
put core/intern/utf8.h <<<'int Utf8();'
put core/wstring.cpp <<'C'
#include "core/wstring.h"
#include "intern/utf8.h"
#include <vector>
C
put core/INDEX.md <<'M'
- `limits.h`, `wstring.h` — bounds and text (`wstring.cpp`)
M
put formats/bmp.h <<'C'
#include "core/wstring.h"
int ReadBmp();
C
put formats/intern/bmpfields.h <<<'int Fields();'
put formats/bmp.cpp <<'C'
#include "formats/bmp.h"
#include "intern/bmpfields.h"
#include <formats/intern/bmpfields.h>
#include "zlib.h"
C
put formats/INDEX.md <<<'- `bmp.h` — `bmp.h:ReadBmp`'
put project/layer.h <<'C'
#include <formats/bmp.h>
#include "../core/wstring.h"
C
put project/INDEX.md <<<'- `layer.h` — layers'
put app/vlmain.h <<<'int VLMain();'
put app/vlmain.cpp <<'C'
#include "app/vlmain.h"
#include "project/layer.h"
#include <core/limits.h>
#include "../formats/bmp.h"
C
put tests/formats/bmp_test.cpp <<'C'
#include "formats/intern/bmpfields.h"
#include "../../formats/intern/bmpfields.h"
C
put plugins/quorvel/script.cpp <<'C'
#include <core/limits.h>
#include "script.h"
C
put plugins/quorvel/script.h <<<'int Script();'

clean=$("$check" "$tree") || { echo "a clean tree fails: $clean"; exit 1; }
for from in / "$tree/formats/intern" "$tree/app"; do
    out=$(cd "$from" && bash "$check" "$tree") || { echo "a clean tree fails from $from: $out"; exit 1; }
done
out=$(cd "$tree/app" && bash "$check" ..) || { echo "a clean tree fails as ..: $out"; exit 1; }

# Each planted fault is looked for from a folder of the tree.
plantfrom=$tree/core
source "$(dirname "$0")/planting.sh"

plant app/planted.cpp 2 "another folder's intern/ in quotes" <<'C'
#include "app/vlmain.h"
#include "formats/intern/bmpfields.h"
C
plant app/planted.cpp 1 "another folder's intern/ in angle brackets" <<'C'
#include <formats/intern/bmpfields.h>
C
plant app/planted.cpp 1 "another folder's intern/ from the including folder" <<'C'
#include "../formats/intern/bmpfields.h"
C
plant project/planted.cpp 1 "another folder's intern/ with . and //" <<'C'
#include "formats//./intern/bmpfields.h"
C
plant core/planted.cpp 1 "a folder above in quotes" <<'C'
#include "app/vlmain.h"
C
plant core/planted.cpp 1 "a folder above in angle brackets" <<'C'
#  include   <app/vlmain.h>
C
plant core/planted.cpp 1 "a folder above from the including folder" <<'C'
#include "./../app/vlmain.h"
C
plant core/intern/planted.cpp 1 "a folder above, two folders up" <<'C'
#include "../../app/vlmain.h"
C
plant formats/planted.cpp 1 "a folder above through intern/.." <<'C'
#include "intern/../../app/vlmain.h"
C
plant formats/planted.cpp 1 "a folder above with .. in the middle" <<'C'
#include <project/../app/vlmain.h>
C
plant tests/core/planted_test.cpp 1 "a test above its folder" <<'C'
#include "../../project/layer.h"
C
plant formats/planted.h 1 "a root header's own intern/" <<'C'
#include <formats/intern/bmpfields.h>
C
plant formats/planted.h 1 "a root header's own intern/ beside it" <<'C'
#include "intern/bmpfields.h"
C
plant plugins/quorvel/planted.cpp 1 "the plug-in including the program" <<'C'
#include <core/wstring.h>
C
plant plugins/quorvel/planted.cpp 1 "the plug-in including the program from its folder" <<'C'
#include "../../core/wstring.h"
C

[ "$failures" -eq 0 ] || exit 1
out=$("$check" "$tree") || { echo "the tree fails once the planted files are gone: $out"; exit 1; }
echo "planted includes found"
