/*
 * Loads and saves the background mode with its two colours, the sub-pixel zoom ratio, and the view
 * of the selected display window. The background travels as one text, a mode word followed by six
 * numbers, which loading takes apart and applies to the current project. Saving stops early when
 * no valid display window is selected, after the background and ratio have been written. The
 * window's geometry is only written here, not read.
 */
#include "display/displayprefs.h"

#include "core/textnumber.h"
#include "display/maxizoom.h"
#include "display/zoomfurniture.h"

#include "core/warn.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

const cWString kSection(L"Display");

void Save(char const* key, char const* value)
{
    nPlatformHooks::SavePrefString(kSection, cWString(key, cWString::eDefault), cWString(value, cWString::eDefault));
}

void SaveInt(char const* key, int v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", v);
    Save(key, b);
}

void SaveDouble(char const* key, double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%f", v);
    Save(key, b);
}

} // namespace

void LoadDisplayPrefs()
{
    cMultiProject* project = cMultiProject::Current();
    char mode[4096];
    nPlatformHooks::LoadPrefString(kSection, cWString(L"BGMode"), mode, cWString(L"color"), sizeof mode);
    char ratio[64];
    char def[64];
    std::snprintf(def, sizeof def, "%f", sgAARatio);
    nPlatformHooks::LoadPrefString(kSection, cWString(L"AARatio"), ratio, cWString(def, cWString::eDefault), sizeof ratio);
    char const* end = nullptr;
    // The end pointer tells a missing number from a real 0: if it has not moved, nothing was read.
    // In that case, or for an infinite or NaN value, the ratio in use stays.
    const double r = TextReal(ratio, &end, -HUGE_VAL, HUGE_VAL);
    if (end != ratio && std::isfinite(r))
        sgAARatio = r;
    // The ratio is shared and already set; the background belongs to a project, so without one it
    // is dropped.
    if (!project)
        return;
    // Five letters are compared without regard to case, so "Checker" works too, and any other word
    // means no background. The whole flag word is replaced, not merged with the bits already
    // there.
    project->mBackgroundFlags = strncasecmp(mode, "color", 5) == 0   ? cMultiProject::kBackgroundColour
                                : strncasecmp(mode, "check", 5) == 0 ? cMultiProject::kBackgroundChecker
                                                                     : 0;
    // Red, green and blue of the first colour, then of the second, in the order nPixel::Make takes
    // them below.
    int c[6];
    for (int i = 0; i < 3; ++i) {
        c[i] = static_cast<int>((project->mBackground1 >> (8 + 8 * i)) & 255);
        c[3 + i] = static_cast<int>((project->mBackground2 >> (8 + 8 * i)) & 255);
    }
    // Missing numbers keep the current components.
    char const* word = mode;
    // Steps over leading blanks, then over the mode word, so that TextInts starts at the numbers.
    // For "check 10 20 30", the first colour is set and the second keeps its components.
    while (*word == ' ' || (*word >= '\t' && *word <= '\r'))
        ++word;
    while (*word && *word != ' ' && !(*word >= '\t' && *word <= '\r'))
        ++word;
    TextInts(word, c, 6);
    // Each number is cut to its low eight bits, so 300 becomes 44, and both colours are made
    // opaque.
    project->mBackground1 = nPixel::Make(255, c[0] & 255, c[1] & 255, c[2] & 255);
    project->mBackground2 = nPixel::Make(255, c[3] & 255, c[4] & 255, c[5] & 255);
    HImage.displayFlags = static_cast<std::uint32_t>(project->mBackgroundFlags);
}

void SaveDisplayPrefs()
{
    if (cMultiProject* project = cMultiProject::Current()) {
        // 8196 is 4 + 8192, the two background bits. Exactly one of them must be set to give a
        // mode word; neither or both write "none", which loads as 0.
        const int bits = project->mBackgroundFlags & 8196;
        char const* word = bits == 4 ? "color" : bits == 8192 ? "check" : "none";
        char b[128];
        std::snprintf(b, sizeof b, "%s %d %d %d %d %d %d", word, nPixel::Red(project->mBackground1),
                      nPixel::Green(project->mBackground1), nPixel::Blue(project->mBackground1),
                      nPixel::Red(project->mBackground2), nPixel::Green(project->mBackground2),
                      nPixel::Blue(project->mBackground2));
        Save("BGMode", b);
    }
    SaveDouble("AARatio", sgAARatio);
    HReq* req = CurrentSelectedReq;
    if (!req || !IsValidReq(req))
        return;
    MaxiZoom* z = ZoomOfReq(req);
    if (!z) {
        HWarn("no zoom");
        return;
    }
    // Must precede the lines below, which save the window's position and size from the fields of
    // z.
    z->StoreOwnGeometry();
    // A window without a project falls back on the size held in HImage.
    SaveInt("DisplayW", z->mProject ? z->mProject->mWidth : HImage.width);
    SaveInt("DisplayH", z->mProject ? z->mProject->mHeight : HImage.height);
    SaveInt("ReqX", z->reqX);
    SaveInt("ReqY", z->reqY);
    SaveInt("ReqW", z->reqW);
    SaveInt("ReqH", z->reqH);
    SaveInt("PixelAspectRatio", z->aspectOn ? 1 : 0);
    SaveInt("CenterX", z->centerScreenX);
    SaveInt("CenterY", z->centerScreenY);
    SaveDouble("Zoom", z->zoomX);
    SaveInt("ReqMode", z->reqMode == 2 ? 1 : 0);
    Save("HideAllButtons", z->hideAllButtons ? "1" : "0");
}
