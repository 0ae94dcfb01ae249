// Row conversions between premultiplied pixels and the forms video devices,
// codecs and plug-ins exchange: packed Y'CbCr 4:2:2 (Cb Y0 Cr Y1 per pixel
// pair, chroma of the even pixel), 4:4:4:4 (Cb Y' Cr alpha per pixel), the
// YUYV byte order, and straight alpha. Video range, 12-bit fixed point.
#pragma once

#include "core/pixel.h"

// n / 2 pairs to packed 4:2:2; an odd last pixel is left out.
void slow_encode_bgra_ycbcr8(unsigned char* dst, const Pixel* src, long n);
// n / 2 packed pairs to 2 * (n / 2) opaque pixels.
void slow_decode_ycbcr8_bgra(Pixel* dst, const unsigned char* src, long n);
// n pixels to 4:4:4:4.
void slow_encode_bgra_to_4444(unsigned char* dst, const Pixel* src, long n);

void RGBAToYUV(const Pixel* src, unsigned char* yuv, int n);
// Also writes each encoded pixel's alpha byte to alpha when it is not null.
void RGBAToYUV(const Pixel* src, unsigned char* yuv, unsigned char* alpha, int n);
void RGBAToYUV444(const Pixel* src, unsigned char* dst, int n);
// Decodes n / 2 pairs; with an alpha row, sets all n pixels' alpha from it
// and premultiplies them.
void YUVToRGBA(const unsigned char* yuv, const unsigned char* alpha, Pixel* dst, int n);

// Swaps the bytes of each byte pair in n / 2 four-byte words: Cb Y Cr Y <-> Y Cb Y Cr.
void Swap_YUYV(unsigned char* buffer, int n);
void Swap_YUYV(unsigned char* dst, const unsigned char* src, int n);

// Straight alpha to premultiplied and back; dst may be src.
void PremultiplyRGBA(const Pixel* src, Pixel* dst, int n);
void UnmultiplyRGBA(const Pixel* src, Pixel* dst, int n);
