/*
 * Keeps two lists of guide positions with their show and snap switches, and lets the user place
 * guides by a click and store them. Guides that are placed or read all enter through Add, which
 * keeps the order and drops repeats. Placement runs as a small state machine: AddGuidesOnScreen
 * resets the phase and installs the callbacks, AddMetaGuides moves through the phases, and
 * HudMetaGuides draws from the same phase and position. Files and preferences share one key
 * layout, a count and then numbered keys, so ReadList serves both.
 */
#include "display/guides.h"

#include "core/textnumber.h"
#include "display/displayflags.h"
#include "display/displayhooks.h"
#include "display/displayreaders.h"
#include "display/grid.h"
#include "display/gridpanels.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/openregular.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "requester/aibuttoncalls.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <strings.h>

int SnapGuides = 0;

namespace {

std::vector<double> sgGuidesX, sgGuidesY;

const cWString kSection(L"Guides");

// NaN has to be refused before the search, since it compares false with everything and would break
// the order that upper_bound relies on. With 300 and 12.5 in the list, 100 goes in before 12.5.
// Repeats are found by exact equality.
void Add(std::vector<double>& list, double v)
{
    if (!std::isfinite(v) || std::find(list.begin(), list.end(), v) != list.end())
        return;
    list.insert(std::upper_bound(list.begin(), list.end(), v, std::greater<double>()), v);
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

// Prefix GX with index 3 gives the key GX3.
cWString IndexKey(char const* prefix, int i)
{
    char b[32];
    std::snprintf(b, sizeof b, "%s%d", prefix, i);
    return W(b);
}

// Numbers in files are written and read in the C locale.
std::string F(double v)
{
    // Six decimals are kept, so 12.5 is written as 12.500000. Guides closer together than that can
    // be written alike, and Add then keeps one of them when they are read back.
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

// A text that is no number is NaN and infinity stays infinite: no guide takes either.
double ToDouble(std::string const& s)
{
    char const* at = s.c_str();
    double v = 0;
    return TextNumber(at, v, -HUGE_VAL, HUGE_VAL) ? v : std::nan("");
}

std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i] < 256 ? s[i] : '?');
    return out;
}

// Reads "prefix0".."prefix(n-1)" through get, up to the first key missing: a
// larger count adds no guide, and nothing past the keys present is looked for.
template <class Has, class Get>
void ReadList(int n, char const* prefix, Has has, Get get, void (*add)(double))
{
    // With a count of 3 and keys GX0 and GX2 but no GX1, just GX0 is added.
    for (int i = 0; i < n && has(IndexKey(prefix, i)); ++i)
        add(get(IndexKey(prefix, i)));
}

} // namespace

std::vector<double> const& GuidesX()
{
    return sgGuidesX;
}

std::vector<double> const& GuidesY()
{
    return sgGuidesY;
}

void AddPointX(double v)
{
    Add(sgGuidesX, v);
}

void AddPointY(double v)
{
    Add(sgGuidesY, v);
}

void ClearGuides()
{
    sgGuidesX.clear();
    sgGuidesY.clear();
}

int ToggleGuides()
{
    // Any value but 0 counts as on, as the preferences may hold other numbers. ShowGuides is set
    // rather than flipped, so two switches that differed agree again afterwards.
    SnapGuides = 1 - (SnapGuides != 0);
    ShowGuides = SnapGuides;
    nDisplayHooks::BarGuidesChange();
    TellGridChange();
    return SnapGuides;
}

void ToggleShowGuides()
{
    ShowGuides = ShowGuides ? 0 : 1;
    TellGridChange();
}

void ToggleSnapGuides()
{
    SnapGuides = SnapGuides ? 0 : 1;
}

namespace {

// 0 while the reticule follows the pointer, 1 from the press of BoutonG until its release, -1 once
// BoutonD was pressed. At -1 no branch of AddMetaGuides applies and the reticule is hidden.
int sgMetaPhase = 0;
cPoint2D sgPos;

void AskHud()
{
    if (cMultiProject* p = cMultiProject::Current())
        p->RefreshHud();
}

} // namespace

int AddMetaGuides()
{
    // FX and FY carry 16 fractional bits: 819200 stands for 12.5.
    const cPoint2D p(FX / 65536.0, FY / 65536.0);
    if (sgMetaPhase == 0) {
        if (BoutonD)
            sgMetaPhase = -1;
        else if (BoutonG)
            sgMetaPhase = 1;
        sgPos = p;
        AskHud();
    } else if (sgMetaPhase == 1 && BoutonG) {
        sgPos = p;
        AskHud();
    } else if (sgMetaPhase == 1) {
        // The button is up again, so the guides go where the pointer is now, not where it was
        // pressed. Each axis is judged alone: in an image 1920 wide and 1080 high, a release at
        // (-5, 300) adds the horizontal guide at 300 and no vertical one.
        AskHud();
        const bool inX = p.x > 0 && p.x < HImage.width, inY = p.y > 0 && p.y < HImage.height;
        if (inX)
            AddPointX(p.x);
        if (inY)
            AddPointY(p.y);
        TellGridChange();
        sgMetaPhase = 0;
        nDisplayHooks::FaitMetaFonctionEx(nullptr, nullptr, nullptr, nullptr);
    }
    return 0;
}

void QuitMetaGuides()
{
    // The panel may have been closed during the placement, so its button is changed only when
    // there is a panel. The refresh takes the reticule off the canvas.
    if (HReq* r = GuidesPanelReq())
        AIChangeStatButton(r, 2000, 0);
    AskHud();
}

void HudMetaGuides(cHudContext* hud)
{
    if (hud && sgMetaPhase >= 0)
        hud->DrawReticule(sgPos, GuidesColor);
}

void AddGuidesOnScreen()
{
    if (nDisplayHooks::GetMeta() == AddMetaGuides) {
        nDisplayHooks::FaitMetaFonctionEx(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // An earlier placement may have ended with the phase at -1 or 1; without the reset the new one
    // would start there.
    sgMetaPhase = 0;
    if (HReq* r = GuidesPanelReq())
        AIChangeStatButton(r, 2000, 1);
    nDisplayHooks::FaitMetaFonctionEx(AddMetaGuides, QuitMetaGuides, nullptr, HudMetaGuides);
}

void RemGuidesOnScreen()
{
    if (nDisplayHooks::GetMeta() == AddMetaGuides)
        nDisplayHooks::FaitMetaFonctionEx(nullptr, nullptr, nullptr, nullptr);
    ClearGuides();
    TellGridChange();
}

bool SaveGuidesFile(char const* path)
{
    if (!path || !*path)
        return false;
    cFileConfig named(cFileSystemPath(cWString(path, cWString::eUTF8)), cFileConfig::eRead::kNone);
    named.Set(kSection, W("CURGUIDESX"), static_cast<int>(sgGuidesX.size()));
    for (size_t i = 0; i < sgGuidesX.size(); ++i)
        named.Set(kSection, IndexKey("GX", int(i)), W(F(sgGuidesX[i]).c_str()));
    named.Set(kSection, W("CURGUIDESY"), static_cast<int>(sgGuidesY.size()));
    for (size_t i = 0; i < sgGuidesY.size(); ++i)
        named.Set(kSection, IndexKey("GY", int(i)), W(F(sgGuidesY[i]).c_str()));
    // Written beside the old file and renamed over it only when complete.
    if (cError* e = named.SaveFile()) {
        cError::Delete(e);
        return false;
    }
    return true;
}

bool LoadGuidesFile(char const* path)
{
    if (!path || !*path)
        return false;
    // Opened just to learn that the file can be read, before the present guides are dropped;
    // cFileConfig then opens it by its path.
    if (FILE* f = FOpenRegularFile(path, "rb"))
        std::fclose(f);
    else
        return false;
    cFileConfig file(cFileSystemPath(cWString(path, cWString::eUTF8)));
    ClearGuides();
    TellGridChange();
    auto has = [&](cWString const& key) { return file.Exists(kSection, key); };
    auto get = [&](cWString const& key) { return ToDouble(Narrow(file.Get(kSection, key, "0"))); };
    // A missing count reads as 0, so a readable file without guides empties the lists and still
    // answers true.
    ReadList(std::max(file.Get(kSection, W("CURGUIDESX"), 0), 0), "GX", has, get, AddPointX);
    ReadList(std::max(file.Get(kSection, W("CURGUIDESY"), 0), 0), "GY", has, get, AddPointY);
    return true;
}

namespace {

std::string ReadPref(char const* key, char const* def)
{
    char b[256];
    nPlatformHooks::LoadPrefString(kSection, W(key), b, W(def), sizeof b);
    return b;
}

// Preferences cannot say whether a key is present: a value that reads as the
// marker is taken as missing.
constexpr char const* kMissing = "\x01";

} // namespace

// A guides file the display loads.
cSettingsReader GuidesReader()
{
    return cSettingsReader{
        "guides file", "[Guides]\nCURGUIDESX=0\nCURGUIDESY=0\n",
        [](std::string const& folder) { return PlaceIn(folder, "guides.gui"); },
        [](char const* path) { (void)LoadGuidesFile(path); }, // the cross judges the guides left
        [](char const* path) {
            // Two guides across and one down, the display's own taken out and put back.
            std::vector<double> const x = sgGuidesX, y = sgGuidesY;
            // The lists are copied before this and assigned back directly afterwards, as they are
            // in order already. The sample is written with 300 as GX0 and 12.5 as GX1, because the
            // lists run downwards.
            ClearGuides();
            AddPointX(12.5);
            AddPointX(300);
            AddPointY(7);
            (void)SaveGuidesFile(path); // a file not written fails the cross
            sgGuidesX = x;
            sgGuidesY = y;
        }};
}

void LoadGuidesPrefs()
{
    // The present place serves as the default, so a missing key leaves the panel where it is.
    // Guides are added to those already listed; nothing is cleared here.
    int px = 0, py = 0;
    GuidesPanelPlace(&px, &py);
    SetGuidesPanelPlace(TextInt(ReadPref("WIN_X", std::to_string(px).c_str()).c_str()),
                        TextInt(ReadPref("WIN_Y", std::to_string(py).c_str()).c_str()));
    GuidesColor = ReadPrefColour(ReadPref("COLORGUIDES", "128 128 0 128").c_str());
    auto has = [](cWString const& key) { return ReadPref(Narrow(key).c_str(), kMissing) != kMissing; };
    auto get = [](cWString const& key) { return ToDouble(ReadPref(Narrow(key).c_str(), "0")); };
    ReadList(std::max(TextInt(ReadPref("CURGUIDESX", "0").c_str()), 0), "GX", has, get, AddPointX);
    ReadList(std::max(TextInt(ReadPref("CURGUIDESY", "0").c_str()), 0), "GY", has, get, AddPointY);
    ShowGuides = TextInt(ReadPref("SHOWGUIDES", "0").c_str());
    const double snap = ToDouble(ReadPref("SNAPGUIDES", "0"));
    // Converting a double outside the range of int is undefined, so the size is tested first.
    // Fractions are cut: 1.9 gives 1 and 0.5 gives 0.
    SnapGuides = std::isfinite(snap) && std::fabs(snap) < 1e9 ? static_cast<int>(snap) : 0;
    if (SnapGuides)
        nDisplayHooks::BarGuidesChange();
    // Opened last, when its place, the guides and the switches have been read.
    if (strcasecmp(ReadPref("Display", "OFF").c_str(), "ON") == 0)
        OpenMenuGuides();
}

void SaveGuidesPrefs()
{
    auto save = [](cWString const& key, std::string const& v) { nPlatformHooks::SavePrefString(kSection, key, W(v.c_str())); };
    // Has to come before CloseMenuGuides, after which GuidesPanelReq is null and OFF would be
    // stored each time.
    save(W("Display"), GuidesPanelReq() ? "ON" : "OFF");
    CloseMenuGuides();
    int px = 0, py = 0;
    GuidesPanelPlace(&px, &py);
    save(W("WIN_X"), std::to_string(px));
    save(W("WIN_Y"), std::to_string(py));
    // Numbered keys of a longer list saved before are not erased here; the count keeps ReadList
    // from reaching them. After going from three guides to one, it stops behind GX0.
    save(W("CURGUIDESX"), std::to_string(sgGuidesX.size()));
    for (size_t i = 0; i < sgGuidesX.size(); ++i)
        save(IndexKey("GX", int(i)), F(sgGuidesX[i]));
    save(W("CURGUIDESY"), std::to_string(sgGuidesY.size()));
    for (size_t i = 0; i < sgGuidesY.size(); ++i)
        save(IndexKey("GY", int(i)), F(sgGuidesY[i]));
    save(W("SHOWGUIDES"), std::to_string(ShowGuides));
    save(W("SNAPGUIDES"), std::to_string(SnapGuides));
    char b[64];
    std::snprintf(b, sizeof b, "%u %u %u %u", nPixel::Red(GuidesColor), nPixel::Green(GuidesColor),
                  nPixel::Blue(GuidesColor), nPixel::Alpha(GuidesColor));
    save(W("COLORGUIDES"), b);
}
