// The timed operations of the benchmark panel: each runs one low-level
// operation on synthetic 800 x 600 images and writes its result text (a time
// or a rate) into the caller's buffer of kBenchResultSize bytes. A benchmark
// whose images or buffers cannot be had writes the out-of-memory text instead.
#pragma once

struct RGBABlock;

constexpr int kBenchResultSize = 256;
constexpr int sgBenchWidth = 800;
constexpr int sgBenchHeight = 600;

// Fills the block with reproducible random content: runs of 1 to 8 pixels,
// each of random colours, one random colour or transparent black; every
// colour is a valid premultiplied pixel (alpha = its largest channel).
void NoiseBlock(RGBABlock* block, int seed);

void Bench_LayerBlendingCPU(char* result);
void Bench_LayerBlendingMMX(char* result);
void Bench_PixelBlendingCPU(char* result);
void Bench_PixelBlendingMMX(char* result);
void Bench_PixelCompress(char* result);
void Bench_PixelBlendingRLE_CPU(char* result);
void Bench_PixelBlendingRLE_MMX(char* result);
void Bench_GaussianBlur(char* result);
void Bench_StretchImage(char* result);
void Bench_PersWrap(char* result);
void Bench_ScreenCopy(char* result);
void Bench_ScreenCopyHorizontal(char* result);
void Bench_ScreenCopyVertical(char* result);
void Bench_MemCopyLargeStd(char* result);
void Bench_MemCopyMedium(char* result);
void Bench_MemCopySmall(char* result);
void Bench_MemCopyXSmall(char* result);
void Bench_MemcpyVertical(char* result);
void Bench_FastSqrt(char* result);
void Bench_Double2Int(char* result);
void Bench_FastDouble2Int(char* result);
void Bench_ByteMultiply(char* result);
void Bench_FastByteMultiply(char* result);
