// The tile packer against LZ4 in the same run, on 1920 x 1080 frames: noise (nothing to
// pack), a drawing and one colour. Ours packs and unpacks 64 x 64 tiles as the image store
// does, a band of 30 tiles side by side, row after row of the frame; also tile by tile (each
// tile's rows a frame row apart) and from and into tile order, LZ4's layout. LZ4 compresses
// the same tiles, each laid out as one block, the whole frame in one call (its best case),
// and for unpacking also each tile row as a block of its own decoded into its place in the
// frame. Plain copies of the same rows give the floor that the memory sets, also in the order
// the band unpacker reads and writes them.
//
// The machine is shared: run with --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true so that ours and LZ4 see the same load.
#include "formats/deeppack.h"

#include <benchmark/benchmark.h>

#if defined(VELMORA_BENCH_LZ4)
#include <lz4.h>
#endif

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The fastest of the repetitions: on a shared machine the figure least disturbed by others.
double Fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

constexpr int kW = 1920, kH = 1080, kTile = 64;

// 0 noise, 1 a drawing, 2 one colour.
std::vector<Pixel> Frame(int kind)
{
    std::mt19937 rng(1);
    std::vector<Pixel> f(std::size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Pixel p = nPixel::Make(255, 240, 236, 220);
            if (kind == 0)
                p = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
            else if (kind == 1 && (x / 97 + y / 61) % 5 == 0)
                p = nPixel::Make(255, unsigned(x & 0xff), unsigned(y & 0xff), 80);
            f[std::size_t(y) * kW + x] = p;
        }
    return f;
}

struct Tile {
    int x, y, w, h;
};

std::vector<Tile> Tiles()
{
    std::vector<Tile> t;
    for (int y = 0; y < kH; y += kTile)
        for (int x = 0; x < kW; x += kTile)
            t.push_back({x, y, std::min(kTile, kW - x), std::min(kTile, kH - y)});
    return t;
}

// Every tile packed into a buffer of its own.
struct Packed {
    std::vector<std::vector<signed char>> tiles;
    std::vector<int> sizes;
};

Packed PackAll(const std::vector<Pixel>& f)
{
    Packed p;
    for (const Tile& t : Tiles()) {
        std::vector<signed char> out(std::size_t(DeepPackBound(t.w)) * t.h);
        p.sizes.push_back(DeepPackRect(f.data() + std::size_t(t.y) * kW + t.x, out.data(), t.w, t.h, kW - t.w));
        p.tiles.push_back(std::move(out));
    }
    return p;
}

// As the image store packs: the 30 tiles of each band side by side.
void Pack(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    const int across = (kW + kTile - 1) / kTile;
    Packed p = PackAll(f);
    std::vector<signed char*> outs(static_cast<std::size_t>(across));
    std::vector<int> sizes(static_cast<std::size_t>(across));
    for (auto _ : state) {
        int total = 0;
        for (std::size_t first = 0; first < tiles.size(); first += std::size_t(across)) {
            for (int k = 0; k < across; ++k)
                outs[std::size_t(k)] = p.tiles[first + std::size_t(k)].data();
            const Tile& t = tiles[first];
            DeepPackBand(f.data() + std::size_t(t.y) * kW, kW, kW, t.h, kTile, outs.data(), sizes.data());
            total += sizes[0];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Tile by tile, each tile's rows a frame row apart.
void PackPerTile(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    Packed p = PackAll(f);
    for (auto _ : state) {
        int total = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            total += DeepPackRect(f.data() + std::size_t(t.y) * kW + t.x, p.tiles[i].data(), t.w, t.h, kW - t.w);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// The tiles laid out one after the other, each as one block.
std::vector<Pixel> TileOrder(const std::vector<Pixel>& f)
{
    std::vector<Pixel> out;
    out.reserve(f.size());
    for (const Tile& t : Tiles())
        for (int row = 0; row < t.h; ++row) {
            const Pixel* p = f.data() + std::size_t(t.y + row) * kW + t.x;
            out.insert(out.end(), p, p + t.w);
        }
    return out;
}

// The same from the tiles laid out one after the other (the layout LZ4 reads below).
void PackTileOrder(benchmark::State& state)
{
    const std::vector<Pixel> f = TileOrder(Frame(int(state.range(0))));
    const std::vector<Tile> tiles = Tiles();
    Packed p = PackAll(Frame(int(state.range(0))));
    for (auto _ : state) {
        int total = 0;
        const Pixel* in = f.data();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            total += DeepPackRect(in, p.tiles[i].data(), t.w, t.h, 0);
            in += std::size_t(t.w) * t.h;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// As the image store unpacks: the 30 tiles of each band side by side.
void Unpack(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    const int across = (kW + kTile - 1) / kTile;
    const Packed p = PackAll(f);
    std::vector<Pixel> back(f.size());
    std::vector<DeepTileRows> rows(static_cast<std::size_t>(across));
    for (auto _ : state) {
        for (std::size_t first = 0; first < tiles.size(); first += std::size_t(across)) {
            for (int k = 0; k < across; ++k) {
                const std::size_t i = first + std::size_t(k);
                rows[std::size_t(k)] = {reinterpret_cast<const unsigned char*>(p.tiles[i].data()),
                                        std::size_t(p.sizes[i])};
            }
            const Tile& t = tiles[first];
            DecompressPixelBand(back.data() + std::size_t(t.y) * kW, kW, kW, t.h, kTile, rows.data());
        }
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Tile by tile, row by row.
void UnpackPerTile(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    const Packed p = PackAll(f);
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            const auto* q = reinterpret_cast<const unsigned char*>(p.tiles[i].data());
            const auto* end = q + p.sizes[i];
            for (int row = 0; row < t.h; ++row)
                q = DecompressPixel(back.data() + std::size_t(t.y + row) * kW + t.x, q, std::size_t(end - q), t.w);
        }
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// The same, each tile written as one block (the layout LZ4 writes below).
void UnpackTileOrder(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    const Packed p = PackAll(f);
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        Pixel* out = back.data();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const Tile& t = tiles[i];
            const auto* q = reinterpret_cast<const unsigned char*>(p.tiles[i].data());
            const auto* end = q + p.sizes[i];
            for (int row = 0; row < t.h; ++row, out += t.w)
                q = DecompressPixel(out, q, std::size_t(end - q), t.w);
        }
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// The floor: the same tile rows copied, without packing, into tile order (for packing) and
// back into the frame (for unpacking), and the whole frame copied in one piece.
void CopyTileRowsOut(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(0);
    std::vector<Pixel> out(f.size());
    for (auto _ : state) {
        Pixel* o = out.data();
        for (const Tile& t : Tiles())
            for (int row = 0; row < t.h; ++row, o += t.w)
                std::memcpy(o, f.data() + std::size_t(t.y + row) * kW + t.x, std::size_t(t.w) * 4);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void CopyTileRowsIn(benchmark::State& state)
{
    const std::vector<Pixel> f = TileOrder(Frame(0));
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        const Pixel* in = f.data();
        for (const Tile& t : Tiles())
            for (int row = 0; row < t.h; ++row, in += t.w)
                std::memcpy(back.data() + std::size_t(t.y + row) * kW + t.x, in, std::size_t(t.w) * 4);
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// The same tile rows copied in the order the band unpacker reads them: each frame row in turn,
// one row of every tile of the band, from the tiles' own buffers (a control byte before each
// row, as the packed rows of a frame that does not compress). The frame is written in order.
void CopyTileRowsBand(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(0);
    const std::vector<Tile> tiles = Tiles();
    const Packed p = PackAll(f);
    const std::size_t across = (kW + kTile - 1) / kTile;
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        for (std::size_t first = 0; first < tiles.size(); first += across) {
            for (int row = 0; row < tiles[first].h; ++row)
                for (std::size_t i = first; i < first + across; ++i) {
                    const Tile& t = tiles[i];
                    std::memcpy(back.data() + std::size_t(t.y + row) * kW + t.x,
                                p.tiles[i].data() + std::size_t(row) * (1 + 4 * std::size_t(t.w)) + 1,
                                std::size_t(t.w) * 4);
                }
        }
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    if (back != f)
        state.SkipWithError("the tile rows are not where the copy expects them");
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void CopyFrame(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(0);
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        std::memcpy(back.data(), f.data(), f.size() * 4);
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

BENCHMARK(CopyTileRowsOut)->Name("Pack/Copy_tile_rows")->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(CopyTileRowsIn)->Name("Unpack/Copy_tile_rows")->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(CopyTileRowsBand)
    ->Name("Unpack/Copy_tile_rows_band_order")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(CopyFrame)->Name("Copy_frame")->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Pack)
    ->Name("Pack/Ours")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(PackPerTile)
    ->Name("Pack/Ours_per_tile")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(PackTileOrder)
    ->Name("Pack/Ours_tile_order")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Unpack)
    ->Name("Unpack/Ours")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(UnpackPerTile)
    ->Name("Unpack/Ours_per_tile")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(UnpackTileOrder)
    ->Name("Unpack/Ours_tile_order")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

#if defined(VELMORA_BENCH_LZ4)

void Lz4PackTiles(benchmark::State& state)
{
    const std::vector<Pixel> f = TileOrder(Frame(int(state.range(0))));
    std::vector<char> out(std::size_t(LZ4_compressBound(kTile * kTile * 4)));
    for (auto _ : state) {
        int total = 0;
        std::size_t at = 0;
        for (const Tile& t : Tiles()) {
            const int bytes = t.w * t.h * 4;
            total +=
                LZ4_compress_default(reinterpret_cast<const char*>(f.data() + at), out.data(), bytes, int(out.size()));
            at += std::size_t(t.w) * t.h;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void Lz4PackFrame(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const int bytes = kW * kH * 4;
    std::vector<char> out(std::size_t(LZ4_compressBound(bytes)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LZ4_compress_default(reinterpret_cast<const char*>(f.data()), out.data(), bytes, int(out.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void Lz4UnpackTiles(benchmark::State& state)
{
    const std::vector<Pixel> f = TileOrder(Frame(int(state.range(0))));
    std::vector<std::vector<char>> packed;
    std::size_t at = 0;
    for (const Tile& t : Tiles()) {
        const int bytes = t.w * t.h * 4;
        std::vector<char> out(std::size_t(LZ4_compressBound(bytes)));
        out.resize(std::size_t(
            LZ4_compress_default(reinterpret_cast<const char*>(f.data() + at), out.data(), bytes, int(out.size()))));
        packed.push_back(std::move(out));
        at += std::size_t(t.w) * t.h;
    }
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        std::size_t to = 0;
        std::size_t i = 0;
        for (const Tile& t : Tiles()) {
            const int bytes = t.w * t.h * 4;
            LZ4_decompress_safe(
                packed[i].data(), reinterpret_cast<char*>(back.data() + to), int(packed[i].size()), bytes);
            to += std::size_t(t.w) * t.h;
            ++i;
        }
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void Lz4UnpackFrame(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const int bytes = kW * kH * 4;
    std::vector<char> packed(std::size_t(LZ4_compressBound(bytes)));
    packed.resize(std::size_t(
        LZ4_compress_default(reinterpret_cast<const char*>(f.data()), packed.data(), bytes, int(packed.size()))));
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(back.data()), int(packed.size()), bytes);
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

// The same job as ours: every tile row an LZ4 block of its own, decoded straight into its
// place in the frame.
void Lz4UnpackRows(benchmark::State& state)
{
    const std::vector<Pixel> f = Frame(int(state.range(0)));
    const std::vector<Tile> tiles = Tiles();
    std::vector<std::vector<char>> packed;
    for (const Tile& t : tiles)
        for (int row = 0; row < t.h; ++row) {
            const int bytes = t.w * 4;
            std::vector<char> out(std::size_t(LZ4_compressBound(bytes)));
            out.resize(std::size_t(
                LZ4_compress_default(reinterpret_cast<const char*>(f.data() + std::size_t(t.y + row) * kW + t.x),
                    out.data(), bytes, int(out.size()))));
            packed.push_back(std::move(out));
        }
    std::vector<Pixel> back(f.size());
    for (auto _ : state) {
        std::size_t i = 0;
        for (const Tile& t : tiles)
            for (int row = 0; row < t.h; ++row, ++i)
                LZ4_decompress_safe(packed[i].data(),
                    reinterpret_cast<char*>(back.data() + std::size_t(t.y + row) * kW + t.x), int(packed[i].size()),
                    t.w * 4);
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

BENCHMARK(Lz4PackTiles)
    ->Name("Pack/LZ4_tiles")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Lz4PackFrame)
    ->Name("Pack/LZ4_frame")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Lz4UnpackTiles)
    ->Name("Unpack/LZ4_tiles")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Lz4UnpackRows)
    ->Name("Unpack/LZ4_rows_in_frame")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(Lz4UnpackFrame)
    ->Name("Unpack/LZ4_frame")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);
#endif

} // namespace
