// The truncated Gaussian weights shared by the blurs: 256 at the centre,
// falling to 1/128 of that at the radius.
#pragma once

#include <cstdint>

// c = ln(1/128) / (r * r) of a radius r.
double GaussFalloff(double radius);

// trunc(256 * exp(x * (c * x))): the weight of the tap at distance x.
int GaussWeight(double falloff, double x);

// A weight table of floor(r) + 1 taps (tap 0 the centre) for r > 0, with one
// spare entry; delete[] it. taps gets the tap count and sum the weight of the
// whole symmetric kernel, 256 + 2 * (w[1] + ... + w[taps - 1]). Null, with 0
// taps, for a radius that is not above 0 or when out of memory.
unsigned short* CreateGaussTable(double radius, int* taps, std::int64_t* sum);

// A class blur's radius for a line of `length` samples: at most length - 2,
// at least 0 (0 for a radius that is not a number).
double ClampGaussRadius(double radius, int length);
