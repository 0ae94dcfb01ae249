// DEEP packing: unpacking of outside bytes, and packing that unpacks to the same pixels.
#include "fuzzblock.h"
#include "fuzzinput.h"
#include "formats/deeppack.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    cFuzzBytes in(data, size);
    // 0 to 4096 pixels, so an empty row is tried as well.
    int const n = int(in.Word() % 4097);
    std::vector<unsigned char> const src(in.Data(), in.Data() + in.Size());
    std::vector<Pixel> row(static_cast<std::size_t>(n));
    unsigned char const* end = DeepUnpack(row.data(), src.data(), src.size(), n);
    // Null is accepted as an answer; any other pointer must lie in the source, one past its last
    // byte included.
    if (end && (end < src.data() || end > src.data() + src.size()))
        __builtin_trap();
    end = DecompressPixel(row.data(), src.data(), src.size(), n);
    if (end && (end < src.data() || end > src.data() + src.size()))
        __builtin_trap();

    // A band of tiles side by side, each reading its share of the bytes.
    {
        // With n = 199, w is 200 and across is 263 / 64 = 4: three tiles of 64 pixels and a last
        // one of 8.
        int const w = 1 + n % 200, h = 3, tileW = 64, across = (w + tileW - 1) / tileW;
        std::vector<Pixel> band(std::size_t(w) * h);
        std::vector<DeepTileRows> tiles(static_cast<std::size_t>(across));
        // Rounded down, so bytes may be left over: 10 bytes over 4 tiles give 2 each.
        std::size_t const share = src.size() / std::size_t(across);
        for (int k = 0; k < across; ++k)
            tiles[std::size_t(k)] = {src.data() + std::size_t(k) * share, share};
        DecompressPixelBand(band.data(), w, w, h, tileW, tiles.data());
        for (int k = 0; k < across; ++k) {
            DeepTileRows const& t = tiles[std::size_t(k)];
            // The call moves at and left on. Unless at is null, the two must still add up to the
            // end of the tile's own share, which shows that no tile read into its neighbour's.
            if (t.at && (t.at < src.data() || t.left > share || t.at + t.left != src.data() + std::size_t(k + 1) * share))
                __builtin_trap();
        }
    }

    // The bytes as pixels: packed within the bound, unpacked to the same pixels.
    int const m = int(src.size() / 4);
    // Fewer than 4 bytes make no whole pixel, and a remainder of 1 to 3 bytes is dropped.
    if (m < 1)
        return 0;
    std::vector<Pixel> pixels(static_cast<std::size_t>(m));
    std::memcpy(pixels.data(), src.data(), std::size_t(m) * 4);
    std::vector<signed char> packed(std::size_t(DeepPackBound(m)));
    int const length = DeepPack(pixels.data(), packed.data(), m);
    std::vector<Pixel> back(static_cast<std::size_t>(m));
    // Unpacking must end exactly where packing did, so a byte too many or too few fails even when
    // the pixels match.
    if (DeepUnpack(back.data(), reinterpret_cast<unsigned char const*>(packed.data()), std::size_t(length), m)
            != reinterpret_cast<unsigned char const*>(packed.data()) + length
        || back != pixels)
        __builtin_trap();
    std::vector<signed char> packed24(std::size_t(DeepPack24Bound(m)));
    DeepPack24(pixels.data(), packed24.data(), m);
    std::vector<signed char> delta(std::size_t(DeepPackBound(m)));
    // The same pixels reversed serve as the earlier frame: it mostly differs from the new one, yet
    // agrees at the middle pixel when m is odd.
    std::vector<Pixel> previous(pixels.rbegin(), pixels.rend());
    int const deltaLength = DeepPackAnim(pixels.data(), previous.data(), delta.data(), m, nullptr);
    if (deltaLength > DeepPackBound(m))
        __builtin_trap();
    std::vector<signed char> delta24(std::size_t(DeepPack24Bound(m)));
    // The size worked out beforehand must equal what the packer reports for the same two frames.
    if (DeepPackAnim24(pixels.data(), previous.data(), delta24.data(), m, back.data())
        != DeepPackAnimSize24(pixels.data(), previous.data(), m, back.data()))
        __builtin_trap();
    return 0;
}
