// The opacity mapping curves: a named pair of curves (horizontal, vertical)
// with a mapping mode per axis (0 off, 1 max, 2 part, 3 vect, 4 center), the
// current record, and the curve editor.
//
// Stand-in: until the brush tools and the curve editor exist, both curves of a
// record fall in a straight line from full to none, nothing of a record is
// kept in a preference section, the preview is a plain image, and there is no
// editor to open or close.
#pragma once

#include "raster/rgbablock.h"

#include <cstdlib>
#include <new>

class cConfigPrefs;

struct OpacityLIST {
    int ModeH = 1;
    int ModeV = 1;
};

inline OpacityLIST* CurrentOpacityLIST = nullptr;

inline OpacityLIST* CreateOpacityLIST(char const*) { return new (std::nothrow) OpacityLIST; }
inline OpacityLIST* DuplicateOpacityLIST(OpacityLIST* list)
{
    return list ? new (std::nothrow) OpacityLIST(*list) : CreateOpacityLIST(nullptr);
}
inline void FreeOpacityLIST(OpacityLIST* list)
{
    if (CurrentOpacityLIST == list)
        CurrentOpacityLIST = nullptr;
    delete list;
}
inline void InstallOpacityLIST(OpacityLIST* list) { CurrentOpacityLIST = list; }
inline int GetOpacityMappingH() { return CurrentOpacityLIST ? CurrentOpacityLIST->ModeH : 0; }
inline int GetOpacityMappingV() { return CurrentOpacityLIST ? CurrentOpacityLIST->ModeV : 0; }
inline void SetOpacityMappingH(int mode)
{
    if (CurrentOpacityLIST)
        CurrentOpacityLIST->ModeH = mode;
}
inline void SetOpacityMappingV(int mode)
{
    if (CurrentOpacityLIST)
        CurrentOpacityLIST->ModeV = mode;
}
// n values of the curve, 65535 down to 0.
inline void FillOpacityMappingLine(unsigned short* table, int n)
{
    for (int i = 0; i < n; ++i)
        table[i] = n < 2 ? 65535 : static_cast<unsigned short>(65535.0 * (n - 1 - i) / (n - 1) + 0.5);
}
inline void FillOpacityMappingH(unsigned short* table, int n) { FillOpacityMappingLine(table, n); }
inline void FillOpacityMappingV(unsigned short* table, int n) { FillOpacityMappingLine(table, n); }
inline void SaveOpacityLISTSection(cConfigPrefs*, char const*, OpacityLIST*) {}
inline void LoadOpacityLISTSection(cConfigPrefs*, char const*, OpacityLIST*) {}
inline RGBABlock* DrawOpacityPreview(int size) { return AllocBlock(size, size); }
inline void OpenEditOpacityMapping() {}
inline void CloseOpacityMappingWindow() {}
