#include "tools/brushes/colorhisto.h"

#include "core/array.h"
#include "core/fileconfig.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "requester/iconrequest.h"
#include "tools/brushes/apen.h"
#include "tools/pens.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <vector>

namespace {

constexpr int kSwatch = 24;
const wchar_t* const kSection = L"ColorsHisto";

// One slot more than the list keeps, for the colour appended before the trim.
Pixel sgColors[kColorHistoMax + 1];
int sgCount = 0;

cWString ColorKey(int i)
{
    return cPrintf(L"Color%02d", i);
}

// The indices of the section's "Color<digits>" keys, in order.
std::vector<int> ColorKeys(cFileConfig* file)
{
    std::vector<int> keys;
    file->Enum(
        cWString(kSection),
        [](cWString const&, cWString const& key, cWString const&, void* data) {
            const wchar_t* k = key.Chars();
            if (!k)
                return 0;
            for (const wchar_t* w = L"color"; *w; ++w, ++k)
                if (wchar_t(std::towlower(wint_t(*k))) != *w)
                    return 0;
            if (!*k)
                return 0;
            long long v = 0;
            for (; *k; ++k) {
                if (*k < L'0' || *k > L'9')
                    return 0;
                v = std::min(v * 10 + (*k - L'0'), 1LL << 40);
            }
            if (v <= 0x7FFFFFFF)
                static_cast<std::vector<int>*>(data)->push_back(int(v));
            return 0;
        },
        &keys);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace

void AddColorToHisto(Pixel colour)
{
    const Pixel c = (colour & ~Pixel(0xFF)) | 0xFF;
    if (sgCount > 0 && sgColors[sgCount - 1] == c)
        return;
    sgCount = int(std::remove(sgColors, sgColors + sgCount, c) - sgColors);
    sgColors[sgCount++] = c;
    if (sgCount > kColorHistoMax) {
        const int drop = sgCount - kColorHistoMax;
        std::memmove(sgColors, sgColors + drop, sizeof(Pixel) * std::size_t(kColorHistoMax));
        sgCount = kColorHistoMax;
    }
}

int ColorHistoCount()
{
    return sgCount;
}

Pixel ColorHistoAt(int i)
{
    return i >= 0 && i < sgCount ? sgColors[i] : 0;
}

void ClearColorHisto()
{
    sgCount = 0;
}

void SaveColorHisto()
{
    cFileConfig* file = nToolHooks::FileConfig(nullptr);
    if (!file)
        return;
    const cWString section(kSection);
    file->DeleteSection(section);
    file->Set(section, cWString(L"Count"), sgCount);
    for (int i = 0; i < sgCount; ++i)
        file->SetPixel(section, ColorKey(i), sgColors[i]);
}

void LoadColorHisto()
{
    cFileConfig* file = nToolHooks::FileConfig(nullptr);
    if (!file)
        return;
    const cWString section(kSection);
    const int count = file->Get(section, cWString(L"Count"), 0);
    // A missing key reads black. After the first of a run of missing keys the
    // newest entry is black already, so one black stands for the whole run:
    // the work follows the keys present, not the count.
    const Pixel black = nPixel::Make(255, 0, 0, 0);
    int next = 0;
    for (int i : ColorKeys(file)) {
        if (i >= count)
            break;
        if (i > next)
            AddColorToHisto(black);
        AddColorToHisto(file->GetPixel(section, ColorKey(i), black));
        next = i + 1;
    }
    if (count > next)
        AddColorToHisto(black);
}

void ShowColorHisto()
{
    AddColorToHisto(APen);
    cArrayPtr<RGBABlock> swatches;
    std::vector<Pixel> colours(sgColors, sgColors + sgCount);
    for (int i = sgCount - 1; i >= 0; --i) {
        RGBABlock* b = AllocBlock(kSwatch, kSwatch);
        if (!b)
            break;
        b->Fill(sgColors[i]);
        swatches.Append(b);
    }
    int index = 0;
    if (swatches.Count() > 0)
        HIconRequest(swatches, 0, &index);
    if (index >= 0 && index < swatches.Count())
        HSetAPen(colours[std::size_t(colours.size() - 1 - std::size_t(index))]);
    for (int i = 0; i < swatches.Count(); ++i)
        rgbablock_free(swatches[i]);
}
