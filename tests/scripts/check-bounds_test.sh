#!/usr/bin/env bash
# scripts/check-bounds.sh on a small planted tree: each form it claims (a
# bound's name defined again, a constant of a bound's words and value, a
# literal of a bound's value compared, capped or sizing an array on a line of
# what the bound counts, in every spelling), planted alone in a program file,
# fails, naming its place; the tree without it passes, and look-alikes (other
# uses of the same numbers, common numbers, comments and strings, the allowed
# places, the header itself) are not taken for bounds.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-bounds.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/formats" "$tree/colour"

cat > "$tree/core/limits.h" <<'C'
// Bounds.
#pragma once
namespace nLimits {
// The largest side of a page.
constexpr int kPageSide = 32767;
inline constexpr long long kSettingsFileBytes = 16ll << 20;
constexpr int kFrameNumber = 1 << 20;
constexpr int kPaletteColours = 1024;
constexpr double kFrameRateMost = 1000.0;
constexpr float kBevelSoftness = 1e4f;
constexpr int kBevelBlurRows = 2 * int(kBevelSoftness) + 1;
constexpr std::size_t kCompositeRoomBytes = std::size_t(8) << 20;
constexpr int kCascadeSteps = 64;
constexpr int kTextChars = 2047;
} // namespace nLimits
C
cat > "$tree/formats/lookalikes.cpp" <<'C'
// A palette of at most 1024 colours: std::min(palette, 1024); width > 32767.
char const* text = "std::min(palette, 1024) and width > 32767";
int Kb(long size) { return int(size / 1024); }
Pixel table[1024];
int Widths(int width) { return width > 32767 * 2; }
int Count(int n) { return n > 32767; }
int Palette(int palette) { return std::min(palette, nLimits::kPaletteColours) + std::min(palette * 1024, 5); }
bool Steps(int cascadeSteps) { return cascadeSteps > 64; }
int FrameRate(double rate) { return rate < 1000.0 * 2 ? 1 : 0; }
int Side(int height) { return height << 20; }
constexpr int kMenuFirst = 1000, kPaletteMenu = 1024;
int Uses() { return nLimits::kPageSide + nLimits::kFrameNumber; }
bool Same(int kPageSide2) { return kPageSide2 == nLimits::kPageSide; }
C
cat > "$tree/colour/quantize.cpp" <<'C'
int Bits(int colours) { return colours <= 1024 ? 6 : 5; }
C
out=$("$check" "$tree") || { echo "a clean tree fails: $out"; exit 1; }

source "$(dirname "$0")/planting.sh"

n=0
body='int Planted%d(int width, int height, int palette, double rate, int rows, long fileBytes)\n{\n    %s\n}\n'
while IFS='|' read -r what text; do
    n=$((n + 1))
    plant formats/planted.cpp 3 "$what" < <(printf "$body" "$n" "$text")
done <<'FORMS'
the right operand of a comparison|if (width > 32767) return 0;
the left operand of a comparison|return 32767 < height;
an equality|return palette == 1024;
a comparison in parentheses|return (rate <= (1000));
the limit of min|return std::min<std::size_t>(Capacity(palette), 1024);
the limit of max|return std::max(width, -32767) + std::max(32767, height);
the limit of clamp|return int(std::clamp(rate, 0.01, 1000.0));
an array's size|int colours[1024] = {palette};
an array's index|return text[2047];
hexadecimal|return width >= 0x7fff;
octal|return height > 077777;
binary|return palette < 0b10000000000;
digit separators and a suffix|return palette <= 1'024u;
a real|return rate > 1000.0f;
an exponent|return rate > 1e3;
a shift|return fileBytes > (16ll << 20);
a bound computed from another|return rows > 20001 ? 0 : 1; // a bevel's blur
a bound of a shift, shifted|return int(std::min<long>(frameNumber, 1 << 20));
FORMS

plant formats/planted.cpp 1 "a constant of a bound's words and value" <<'C'
constexpr int kMostPaletteColours = 1024;
C
plant formats/planted.cpp 2 "an enumerator of a bound's words and value" <<'C'
enum : int {
    kPaletteColourCount = 0x400,
};
C
plant formats/planted.cpp 1 "a macro of a bound's words and value" <<'C'
#define PALETTE_COLOURS 1024
C
plant formats/planted.cpp 1 "a bound's name defined as an enumerator" <<'C'
enum eTCMode : int { kFrameNumber = 0, kTimeCode = 1 };
C
plant formats/planted.cpp 2 "a bound's name as an enumerator of its own line" <<'C'
enum eList {
    kPageSide,
    kOther
};
C
plant formats/planted.cpp 1 "a bound's name defined without a value" <<'C'
enum class eWhich { kCascadeSteps, kOther };
C
plant formats/planted.cpp 2 "a bound's name defined in another namespace" <<'C'
namespace nOwn {
constexpr int kTextChars{100};
}
C

# A bound whose value cannot be read fails too: a check that cannot read the
# header holds nothing.
cp "$tree/core/limits.h" "$tree/limits.h.kept"
sed -i 's/^} \/\/ namespace nLimits$/constexpr int kUnread = kNowhere * 2;\n&/' "$tree/core/limits.h"
status=0
out=$("$check" "$tree") || status=$?
unread="core/limits.h:[0-9]*: cannot read the value of kUnread"
if [ "$status" -ne 1 ] || ! printf '%s\n' "$out" | grep -qx "$unread"; then
    echo "an unread bound passes (status $status): $out"
    failures=$((failures + 1))
fi
mv "$tree/limits.h.kept" "$tree/core/limits.h"

[ "$failures" -eq 0 ] || exit 1
out=$("$check" "$tree") || { echo "the tree fails once the planted files are gone: $out"; exit 1; }
echo "planted bounds found"
