/*
 * Builds the integer half-kernel of a Gaussian cut off at its radius, together with the weight of
 * the full symmetric kernel.
 */
#include "raster/gaussweights.h"

#include <cmath>
#include <new>

double GaussFalloff(double radius)
{
    return std::log(1.0 / 128.0) / (radius * radius);
}

int GaussWeight(double falloff, double x)
{
    return static_cast<int>(256.0 * std::exp(x * (falloff * x)));
}

unsigned short* CreateGaussTable(double radius, int* taps, std::int64_t* sum)
{
    *taps = 0;
    *sum = 0;
    // The negated tests also reject a NaN, and the upper bound keeps n + 1 inside an int.
    if (!(radius > 0) || !(radius < 2147483646.0))
        return nullptr;
    const int n = static_cast<int>(std::floor(radius)) + 1;
    unsigned short* table = new (std::nothrow) unsigned short[std::size_t(n) + 1];
    if (!table)
        return nullptr;
    const double c = GaussFalloff(radius);
    std::int64_t total = 256;
    table[0] = 256;
    // For radius 2.5 this gives n = 3, weights 256, 117, 11 and total 512.
    for (int i = 1; i < n; ++i) {
        const double x = i < radius ? double(i) : radius;
        table[i] = static_cast<unsigned short>(GaussWeight(c, x));
        total += 2 * std::int64_t(table[i]);
    }
    table[n] = 0;
    *taps = n;
    *sum = total;
    return table;
}

double ClampGaussRadius(double radius, int length)
{
    if (!(radius > 0))
        return 0.0;
    // Lengths of 2 or less give 0.
    const double top = double(length) - 2.0;
    if (radius > top)
        radius = top;
    return radius > 0 ? radius : 0.0;
}
