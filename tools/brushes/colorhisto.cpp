/*
 * Keeps the recent colours in sgColors, oldest first, with sgCount as the number of slots in use.
 * Saved colours and the current pen both come in through AddColorToHisto, so each is opaque and
 * listed once. The chooser shows the list backwards and turns the chosen index round again to set
 * the pen.
 */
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

} // namespace

void AddColorToHisto(Pixel colour)
{
    const Pixel c = (colour & ~Pixel(0xFF)) | 0xFF;
    if (sgCount > 0 && sgColors[sgCount - 1] == c)
        return;
    // Takes out the earlier copy, if there is one, and closes the gap in order. At most 169
    // entries remain, so the append below fits the spare slot.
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
    // Loading goes by the keys present, so colours left over from a longer list would come back.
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
    // The colours whose keys are there, by number: "Count" is written for older
    // readers and never followed.
    const Pixel black = nPixel::Make(255, 0, 0, 0);
    for (int i : file->NumbersPresent(section, L"color"))
        AddColorToHisto(file->GetPixel(section, ColorKey(i), black));
}

void ShowColorHisto()
{
    AddColorToHisto(APen);
    cArrayPtr<RGBABlock> swatches;
    // The choice is looked up in this copy, so a list that changes while the chooser is up cannot
    // shift it.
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
    // Index 0 is the newest: with 5 colours, index 1 picks colours[3]. Swatches lost to a failed
    // allocation are the oldest ones, so the numbering still holds.
    if (index >= 0 && index < swatches.Count())
        HSetAPen(colours[std::size_t(colours.size() - 1 - std::size_t(index))]);
    for (int i = 0; i < swatches.Count(); ++i)
        rgbablock_free(swatches[i]);
}
