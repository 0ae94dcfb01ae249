/*
 * Keeps the monitor gamma, gain and offset settings in the static members of cDisplayLut and moves
 * them between there, the settings panel and the preferences. A change from the panel and a load
 * from the preferences both pass through Sanitise before the projects hear of them, so new tables
 * are built from usable numbers. Saving writes the same keys that loading reads, so a key must be
 * changed in both places.
 */
#include "display/displaylutprefs.h"

#include "core/clock.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/displaylut.h"
#include "project/multiproject.h"
#include "requester/reqbroadcast.h"

#include <cctype>
#include <cstdlib>

using nPlatformHooks::LoadPrefString;
using nPlatformHooks::SavePrefString;

namespace {

const wchar_t kSection[] = L"Monitor Gamma";

using L = cDisplayLut;

// The current value, printed with six decimals, goes in as the default, so a missing key leaves
// the setting as it was to that precision.
void ReadDouble(wchar_t const* key, double& value)
{
    char buffer[255];
    LoadPrefString(kSection, key, buffer, cPrintf(L"%f", value), sizeof buffer);
    value = TextReal(buffer);
}

// Any non-zero number counts as set: a stored 2 loads as true and is saved again as 1.
void ReadFlag(wchar_t const* key, bool& value)
{
    char buffer[255];
    LoadPrefString(kSection, key, buffer, cPrintf(L"%d", value ? 1 : 0), sizeof buffer);
    value = TextInt(buffer) != 0;
}

// Gammas and gains that would divide by zero or are not numbers are brought back.
void Sanitise()
{
    for (double* g : {&L::sgGammaRed, &L::sgGammaGreen, &L::sgGammaBlue})
        *g = L::SafeGamma(*g);
    for (double* g : {&L::sgGainRed, &L::sgGainGreen, &L::sgGainBlue})
        *g = L::SafeGain(*g);
    // The range test is written as a negation so that a NaN, which fails both comparisons, is also
    // reset to 0 and not kept.
    for (double* o : {&L::sgOffsetRed, &L::sgOffsetGreen, &L::sgOffsetBlue})
        if (!(*o >= -100.0 && *o <= 100.0))
            *o = 0.0;
}

} // namespace

int GetDisplayLut(double* gr, double* gg, double* gb, double* ar, double* ag, double* ab, double* orr, double* og,
                  double* ob, int* lg, int* la, int* lo)
{
    *gr = L::sgGammaRed;
    *gg = L::sgGammaGreen;
    *gb = L::sgGammaBlue;
    *ar = L::sgGainRed;
    *ag = L::sgGainGreen;
    *ab = L::sgGainBlue;
    *orr = L::sgOffsetRed;
    *og = L::sgOffsetGreen;
    *ob = L::sgOffsetBlue;
    *lg = L::sgLockGamma;
    *la = L::sgLockGain;
    *lo = L::sgLockOffset;
    return L::sgEnable;
}

int SetDisplayLut(double gr, double gg, double gb, double ar, double ag, double ab, double orr, double og, double ob,
                  int enable, int lg, int la, int lo)
{
    L::sgGammaRed = gr;
    L::sgGammaGreen = gg;
    L::sgGammaBlue = gb;
    L::sgGainRed = ar;
    L::sgGainGreen = ag;
    L::sgGainBlue = ab;
    L::sgOffsetRed = orr;
    L::sgOffsetGreen = og;
    L::sgOffsetBlue = ob;
    L::sgEnable = enable != 0;
    L::sgLockGamma = lg != 0;
    L::sgLockGain = la != 0;
    L::sgLockOffset = lo != 0;
    // Must come before the two calls below, which make the rest of the program use the new values.
    Sanitise();
    MultiProject_GammaChanged();
    return AIGammaChanged();
}

void LoadDisplayLut()
{
    ReadDouble(L"GammaRed", L::sgGammaRed);
    ReadDouble(L"GammaGreen", L::sgGammaGreen);
    ReadDouble(L"GammaBlue", L::sgGammaBlue);
    ReadDouble(L"GainRed", L::sgGainRed);
    ReadDouble(L"GainGreen", L::sgGainGreen);
    ReadDouble(L"GainBlue", L::sgGainBlue);
    ReadDouble(L"OffsetRed", L::sgOffsetRed);
    ReadDouble(L"OffsetGreen", L::sgOffsetGreen);
    ReadDouble(L"OffsetBlue", L::sgOffsetBlue);
    ReadFlag(L"LockGamma", L::sgLockGamma);
    ReadFlag(L"LockGain", L::sgLockGain);
    ReadFlag(L"LockOffset", L::sgLockOffset);
    char buffer[255];
    // Just the first two letters are compared, without regard to case: "On" and "on" switch the
    // correction on, "Off" fails at its second letter. An empty text fails at the first, so the
    // second is not looked at. The casts keep negative char values away from tolower, which does
    // not accept them.
    LoadPrefString(kSection, L"Activate", buffer, L::sgEnable ? L"On" : L"Off", sizeof buffer);
    L::sgEnable = std::tolower(static_cast<unsigned char>(buffer[0])) == 'o' &&
                  std::tolower(static_cast<unsigned char>(buffer[1])) == 'n';
    Sanitise();
    // With the correction off nobody is told. With it on, the call blocks its caller for a further
    // second after the notifications.
    if (L::sgEnable) {
        MultiProject_GammaChanged();
        AIGammaChanged();
        nOS::SleepSeconds(1.0);
    }
}

void SaveDisplayLut()
{
    // Six decimals are kept, so a smaller difference is lost between one run and the next.
    auto number = [](wchar_t const* key, double v) { SavePrefString(kSection, key, cPrintf(L"%f", v)); };
    number(L"GammaRed", L::sgGammaRed);
    number(L"GammaGreen", L::sgGammaGreen);
    number(L"GammaBlue", L::sgGammaBlue);
    number(L"GainRed", L::sgGainRed);
    number(L"GainGreen", L::sgGainGreen);
    number(L"GainBlue", L::sgGainBlue);
    number(L"OffsetRed", L::sgOffsetRed);
    number(L"OffsetGreen", L::sgOffsetGreen);
    number(L"OffsetBlue", L::sgOffsetBlue);
    SavePrefString(kSection, L"LockGamma", cPrintf(L"%d", L::sgLockGamma ? 1 : 0));
    SavePrefString(kSection, L"LockGain", cPrintf(L"%d", L::sgLockGain ? 1 : 0));
    SavePrefString(kSection, L"LockOffset", cPrintf(L"%d", L::sgLockOffset ? 1 : 0));
    SavePrefString(kSection, L"Activate", L::sgEnable ? L"On" : L"Off");
}
