/*
 * Keeps the single light table object, answers which opacity and tint a neighbouring frame gets,
 * and moves the settings between that object and the LightTable section of the preferences.
 * LoadPrefs fills the object and may end by opening the panel; SavePrefs notes the open panel's
 * position, closes it and writes the settings back. In between, the panel code changes the public
 * fields directly and calls InterpolateLT after a slot's opacity changes. The panel's position is
 * held in ReqX and ReqY, outside the object, so it outlasts the requester.
 */
#include "display/lighttable.h"

#include "core/printf.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using nPlatformHooks::LoadPrefString;
using nPlatformHooks::SavePrefString;

namespace {

cPanellighttable sgLightTable;
int ReqX = 0, ReqY = 0;

const wchar_t kSection[] = L"LightTable";

// Each channel moves toward its target (255 or 0) by weight/256.
Pixel Toward(Pixel c, int t, bool redUp, bool greenUp, bool blueUp)
{
    // t is the weight out of 256. With t = 128 a channel at 0 going up becomes (255 * 128) >> 8 =
    // 127. Alpha is moved up whatever the colour flags say.
    auto move = [t](int v, bool up) { return up ? v + (((255 - v) * t) >> 8) : v + ((-v * t) >> 8); };
    return nPixel::Make(unsigned(move(int(nPixel::Alpha(c)), true)), unsigned(move(int(nPixel::Red(c)), redUp)),
                        unsigned(move(int(nPixel::Green(c)), greenUp)), unsigned(move(int(nPixel::Blue(c)), blueUp)));
}

int ReadInt(cWString const& key, int def)
{
    char buffer[256];
    LoadPrefString(kSection, key, buffer, cPrintf(L"%d", def), sizeof buffer);
    return TextInt(buffer);
}

// "R G B A", each kept to its low 8 bits; missing numbers keep the channel of def.
Pixel ReadColour(cWString const& key, Pixel def)
{
    char buffer[256];
    LoadPrefString(kSection, key, buffer,
                   cPrintf(L"%d %d %d %d", nPixel::Red(def), nPixel::Green(def), nPixel::Blue(def),
                           nPixel::Alpha(def)),
                   sizeof buffer);
    int v[4] = {int(nPixel::Red(def)), int(nPixel::Green(def)), int(nPixel::Blue(def)), int(nPixel::Alpha(def))};
    TextInts(buffer, v, 4);
    // The mask wraps instead of clamping: a stored 256 becomes 0 and -1 becomes 255.
    return nPixel::Make(unsigned(v[3]) & 0xffu, unsigned(v[0]) & 0xffu, unsigned(v[1]) & 0xffu,
                        unsigned(v[2]) & 0xffu);
}

bool ReadOn(wchar_t const* key, wchar_t const* def)
{
    char buffer[256];
    LoadPrefString(kSection, key, buffer, def, sizeof buffer);
    return ICompare(cWString(buffer, cWString::eDefault), L"ON") == 0;
}

void Save(cWString const& key, cWString const& value)
{
    SavePrefString(kSection, key, value);
}

} // namespace

cPanellighttable::cPanellighttable()
    : mPrevColor(nPixel::Make(255, 255, 0, 0)), mNextColor(nPixel::Make(255, 0, 0, 255))
{
    // The five nearest frames of each side start switched on: slots 5 to 9 and 10 to 14. LoadPrefs
    // uses these switches as its defaults.
    for (int k = 0; k < 20; ++k) {
        mFrameOn[k] = k >= 5 && k <= 14;
        mOpacity[k] = 0;
    }
    for (int i = 0; i < 11; ++i) {
        // Entry 0 has t = 0 and is the plain tint; entry 5 has t = 128, about half way. The
        // default red runs toward yellow and the default blue toward cyan, while entry 10 is the
        // plain tint again.
        const int t = int(float(i) * 0.1f * 256.0f);
        mPrevRange[i] = i < 10 ? Toward(mPrevColor, t, true, true, false) : mPrevColor;
        mNextRange[i] = i < 10 ? Toward(mNextColor, t, false, true, true) : mNextColor;
    }
}

// The panel is closed at shut-down by SavePrefs; at exit the toolkit may be gone already.
cPanellighttable::~cPanellighttable() = default;

cPanellighttable* cPanellighttable::Pannel()
{
    return &sgLightTable;
}

bool cPanellighttable::IsActive() const
{
    if (!mActive)
        return false;
    for (unsigned char on : mFrameOn)
        if (on == 1)
            return true;
    return false;
}

// Slots before the current frame run backwards, so the nearest frame (i = 0) is slot 9. Both
// opacities are percentages, hence the factor 0.0001: 50 in the slot and 80 overall give 0.4.
// mActive is not looked at here; IsActive reports it.
float cPanellighttable::Before(int i) const
{
    if (i < 0 || i > 9 || !mFrameOn[9 - i])
        return 0.0f;
    return float(mOpacity[9 - i] * mGlobalOpacity) * 0.0001f;
}

float cPanellighttable::After(int i) const
{
    if (i < 0 || i > 9 || !mFrameOn[10 + i])
        return 0.0f;
    return float(mOpacity[10 + i] * mGlobalOpacity) * 0.0001f;
}

Pixel cPanellighttable::ColorBefore(int i) const
{
    // Only mode 2 tints by distance. The other modes return the single colour, so a caller that
    // must tell mode 0 from mode 1 has to read the mode itself.
    return mPrevColorMode == 2 ? mPrevRange[std::clamp(i, 0, 9)] : mPrevColor;
}

Pixel cPanellighttable::ColorAfter(int i) const
{
    return mNextColorMode == 2 ? mNextRange[std::clamp(i, 0, 9)] : mNextColor;
}

// Keeps slot k as set and draws straight lines from it to the outermost shown slots of its side,
// whose own opacities stay put. Hidden slots keep their values. With slots 5 to 9 on, 50 in slot
// 5, 90 in slot 9 and slot 7 set to 80, slot 6 becomes 65 and slot 8 becomes 85.
void cPanellighttable::InterpolateLT(int k)
{
    if (k < 0 || k > 19)
        return;
    const bool before = k <= 9;
    if (!(before ? mPrevLink : mNextLink)) {
        UpdateInterface();
        return;
    }
    const int lo = before ? 0 : 10, hi = before ? 9 : 19;
    int first = -1, last = -1;
    for (int j = lo; j <= hi; ++j)
        if (mFrameOn[j]) {
            if (first < 0)
                first = j;
            last = j;
        }
    // Equal means one shown slot, or none with both at -1; there is no line to draw.
    if (first == last)
        return;
    int* op = mOpacity;
    // When k is first or lies before it this loop is empty, so k - first is never a zero divisor.
    // The loop after it is guarded the same way by last.
    for (int j = first + 1; j < k; ++j)
        if (mFrameOn[j])
            op[j] = int(double(op[k] - op[first]) / (k - first) * (j - first)) + op[first];
    for (int j = k + 1; j < last; ++j)
        if (mFrameOn[j])
            op[j] = int(double(op[last] - op[k]) / (last - k) * (j - k)) + op[k];
    UpdateInterface();
}

void cPanellighttable::LoadPrefs()
{
    // The default place is found first because it is the fallback for the stored coordinates.
    AIReqDefaultPos(&ReqX, &ReqY, 372, 149);
    ReqX = ReadInt(L"WIN_X", ReqX);
    ReqY = ReadInt(L"WIN_Y", ReqY);
    mPrevColor = ReadColour(L"PrevColor", nPixel::Make(255, 255, 0, 0));
    mNextColor = ReadColour(L"NextColor", nPixel::Make(255, 0, 0, 255));
    mPrevColorMode = ReadInt(L"UsePrevColor", 0);
    mFront = ReadInt(L"Front", 0) != 0;
    mNextColorMode = ReadInt(L"UseNextColor", 0);
    mPrevLink = ReadInt(L"PrevLink", 1) != 0;
    mNextLink = ReadInt(L"NextLink", 1) != 0;
    mActive = ReadInt(L"LTActive", 1) != 0;
    // Opacities are percentages: stored values outside 0..100 are brought back.
    mGlobalOpacity = std::clamp(ReadInt(L"LTOpacity", 100), 0, 100);
    for (int k = 0; k < 20; ++k) {
        // The defaults fall off with distance on both sides: slots 9 and 10 get 90, slots 0 and 19
        // get 0.
        mOpacity[k] = std::clamp(ReadInt(cPrintf(L"IntEntries%d", k), k <= 9 ? 10 * k : 190 - 10 * k), 0, 100);
        mFrameOn[k] = ReadInt(cPrintf(L"BoolEntries%d", k), mFrameOn[k] ? 1 : 0) != 0;
    }
    for (int i = 0; i < 10; ++i) {
        mPrevRange[i] = ReadColour(cPrintf(L"PrevRange%d", i), mPrevRange[i] | 0xffu);
        mNextRange[i] = ReadColour(cPrintf(L"NextRange%d", i), mNextRange[i] | 0xffu);
    }
    // These two come last: OpenPanel picks the height from mMax and shows the settings loaded
    // above.
    mMax = ReadOn(L"Max", L"ON");
    if (ReadOn(L"Display", L"OFF"))
        OpenPanel();
}

void cPanellighttable::SavePrefs()
{
    // Found out once, before closing, because handling the close message clears mReq. The position
    // also has to be read while the requester still exists.
    const bool open = mReq && IsValidReq(mReq);
    Save(L"Display", open ? L"ON" : L"OFF");
    if (open)
        AIGetReqPos(mReq, &ReqX, &ReqY);
    Save(L"Max", mMax ? L"ON" : L"OFF");
    if (open)
        LightTableCloseUI();
    Save(L"WIN_X", cPrintf(L"%d", ReqX));
    Save(L"WIN_Y", cPrintf(L"%d", ReqY));
    auto colour = [](Pixel c) {
        return cPrintf(L"%d %d %d %d", nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c), nPixel::Alpha(c));
    };
    Save(L"PrevColor", colour(mPrevColor));
    Save(L"NextColor", colour(mNextColor));
    Save(L"UsePrevColor", cPrintf(L"%d", mPrevColorMode));
    Save(L"UseNextColor", cPrintf(L"%d", mNextColorMode));
    Save(L"PrevLink", cPrintf(L"%d", mPrevLink));
    Save(L"Front", cPrintf(L"%d", mFront));
    Save(L"NextLink", cPrintf(L"%d", mNextLink));
    Save(L"LTActive", cPrintf(L"%d", mActive));
    Save(L"LTOpacity", cPrintf(L"%d", mGlobalOpacity));
    for (int k = 0; k < 20; ++k) {
        Save(cPrintf(L"BoolEntries%d", k), cPrintf(L"%d", mFrameOn[k]));
        Save(cPrintf(L"IntEntries%d", k), cPrintf(L"%d", mOpacity[k]));
    }
    auto range = [](Pixel c) {
        return cPrintf(L"%d %d %d 255", nPixel::Red(c), nPixel::Green(c), nPixel::Blue(c));
    };
    for (int i = 0; i < 10; ++i) {
        Save(cPrintf(L"PrevRange%d", i), range(mPrevRange[i]));
        Save(cPrintf(L"NextRange%d", i), range(mNextRange[i]));
    }
}

void LightTablePlace(int* x, int* y)
{
    *x = ReqX;
    *y = ReqY;
}

void SetLightTablePlace(HReq* req)
{
    AIGetReqPos(req, &ReqX, &ReqY);
}

void FillRange(RGBABlock* block, Pixel const* colours)
{
    if (!block || block->width < 1 || block->height < 1)
        return;
    const int w = block->width;
    // The column picks the band by integer division: in a block 23 wide, columns 0 to 2 take
    // colour 0 and column 22 takes colour 220 / 23 = 9. The other rows are copies of this first
    // one.
    for (int x = 0; x < w; ++x)
        block->pixels[x] = colours[(10 * x) / w];
    for (int y = 1; y < block->height; ++y)
        std::memcpy(block->pixels + std::size_t(y) * w, block->pixels, sizeof(Pixel) * std::size_t(w));
}

void LoadLightTablePrefs()
{
    sgLightTable.LoadPrefs();
}

void SaveLightTablePrefs()
{
    sgLightTable.SavePrefs();
}
