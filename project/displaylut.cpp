#include "project/displaylut.h"

// Stand-in: no project exists yet, so there is no table to apply.
cDisplayLut* CurrentDisplayLut()
{
    return nullptr;
}

void ApplyDisplayLut(cDisplayLut* lut, Pixel*, int, int, int)
{
    if (!lut)
        return;
}

void DeleteDisplayLut(cDisplayLut* lut)
{
    delete lut;
}
