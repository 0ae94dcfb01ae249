/*
 * Builds the mixer tab, turns pointer messages on its image into strokes or colour picks, and
 * carries out the mixer menu. Strokes go through DrawMixer into the image of CurrentMixer, while
 * BMixer is a separate copy that the gadget shows. Code that changes the pixels or the choice of
 * mixer outside a stroke therefore has to call RefreshMixerTab to make it visible. The host's
 * functions are reached through gHost, so SetMixerTabHost has to come before the tab can pick
 * colours or show its value line.
 */
#include "colour/mixertab.h"

#include "colour/mixer.h"
#include "colour/pickerhooks.h"
#include "colour/pickerprefs.h"
#include "core/fileutils.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "formats/deep.h"
#include "platform/platformhooks.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/busypointer.h"
#include "requester/hreq.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/textrequest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace nMixerTab {

constexpr int kImageId = 400;
constexpr int kValueId = 410;
constexpr int kTop = 32; // top of the tab area

// Menu answers.
enum : int {
    kMenuPick = 900,
    kMenuClear = 901,
    kMenuNew = 1000,
    kMenuCopy = 1001,
    kMenuRename = 1002,
    kMenuDelete = 1003,
    kMenuImport = 2000,
    kMenuExport = 2001,
    kMenuDefaults = 2002,
    // The nth mixer of MixList, counted from 0, answers 10000 + n, so 10002 is the third one. This
    // has to stay the highest answer, because MixerMenuAnswer takes every value from here up that
    // has no case of its own as a mixer.
    kMenuMixer = 10000,
};

sMixerTabHost gHost;
// The last point of the stroke being painted.
double sgOldX = 0, sgOldY = 0;

void DisplayValue(HReq* req)
{
    if (gHost.displayValue)
        gHost.displayValue(req, kValueId);
}

// The edited pen takes the current mixer's pixel at (x, y), clamped to the mixer.
void PickAt(int x, int y)
{
    // A menu pick can arrive with no mixer at all, so the whole chain down to the pixels is tested
    // first.
    if (!CurrentMixer || !CurrentMixer->image || !CurrentMixer->image->pixels)
        return;
    RGBABlock const* image = CurrentMixer->image;
    // The bound is the smaller of the nominal and the real size: on a 170 pixel wide image x = 200
    // becomes 169 and x = -3 becomes 0. The image must be at least 1 x 1, since std::clamp needs
    // an upper bound that is not below 0.
    x = std::clamp(x, 0, std::min(kMixerWidth, int(image->width)) - 1);
    y = std::clamp(y, 0, std::min(kMixerHeight, int(image->height)) - 1);
    Pixel const colour = image->pixels[std::size_t(y) * std::size_t(image->width) + std::size_t(x)];
    if (gHost.pickColour)
        gHost.pickColour(colour);
}

// Walks n links from the head and gives null past the end. The number means something only while
// MixList keeps the order it had when ShowMenu numbered its lines. The cast relies on link being
// the first member of sMixer.
sMixer* MixerAt(int n)
{
    VLListEntry* e = MixList.mFirst;
    for (int i = 0; e && i < n; ++i)
        e = e->mNext;
    return reinterpret_cast<sMixer*>(e);
}

// Cuts the folder and the last extension: "a/b/sky.old.dip" gives "sky.old". A dot in first place
// is kept, so ".dip" stays ".dip" and does not become an empty name.
std::string FileName(std::string const& path)
{
    std::size_t const slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t const dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

int ShowMenu()
{
    PopTool pop;
    // n numbers the mixers in list order, for the answers and for initial, the line the popup
    // starts on. initial stays 0 when no mixer is current.
    int initial = 0, n = 0;
    for (VLListEntry* e = MixList.mFirst; e; e = e->mNext, ++n) {
        auto const* mixer = reinterpret_cast<sMixer const*>(e);
        bool const current = mixer == CurrentMixer;
        if (current)
            initial = n;
        pop.AddLine(mixer->name[0] ? mixer->name : GetLocalString(21512), kMenuMixer + n,
                    kPopNotPath | (current ? kPopChecked : 0), nullptr);
    }
    pop.AddSeparator();
    pop.AddLine(GetLocalString(21520), kMenuPick, 0, nullptr);
    pop.AddLine(GetLocalString(21521), kMenuClear, 0, nullptr);
    pop.AddSeparator();
    pop.AddLine(GetLocalString(21522), kMenuNew, 0, nullptr);
    pop.AddLine(GetLocalString(21523), kMenuCopy, 0, nullptr);
    pop.AddLine(GetLocalString(21524), kMenuRename, 0, nullptr);
    pop.AddLine(GetLocalString(21525), kMenuDelete, 0, nullptr);
    pop.AddSeparator();
    // PushPath and PopPath enclose the import and export lines and must stay paired, or the lines
    // added after them would land under the same heading.
    pop.PushPath(GetLocalString(21526));
    pop.AddLine(GetLocalString(21527), kMenuImport, 0, nullptr);
    pop.AddLine(GetLocalString(21528), kMenuExport, 0, nullptr);
    pop.PopPath();
    pop.AddSeparator();
    pop.AddLine(GetLocalString(21529), kMenuDefaults, 0, nullptr);
    return AIOpenPopupEx(pop.GetPop(), initial, 0);
}

void NewMixer()
{
    char name[512] = "";
    // The name is asked before anything is allocated, so a cancelled request leaves MixList and
    // CurrentMixer untouched.
    if (HTextRequest(GetLocalString(21510), name, sizeof name) != 0)
        return;
    sMixer* mixer = AllocMixer();
    if (!mixer)
        return;
    SetMixerName(mixer, name);
    // Marks the mixer for SaveModifiedMixers even if nobody ever paints on it.
    mixer->modified = 1;
    VLListSort(&MixList, SortMixer);
    CurrentMixer = mixer;
}

void CopyMixer()
{
    sMixer* from = CurrentMixer;
    if (!from || !from->image)
        return;
    sMixer* mixer = AllocMixer();
    if (!mixer)
        return;
    // The new mixer has an image of its own and receives the pixels, so later strokes on the copy
    // leave the source alone.
    HCopyBlock(from->image, 0, 0, mixer->image, 0, 0, kMixerWidth, kMixerHeight);
    char const* prefix = GetLocalString(21511);
    // Compares just the length of the prefix, without regard to case, so that a copy of a copy
    // does not collect the prefix twice.
    if (strncasecmp(from->name, prefix, std::strlen(prefix)) == 0)
        SetMixerName(mixer, from->name);
    else
        SetMixerName(mixer, (std::string(prefix) + " " + from->name).c_str());
    CurrentMixer = mixer;
}

// False when cancelled.
bool RenameMixer()
{
    // Having no mixer counts as done, not as cancelled: false makes MixerMenuAnswer skip the value
    // line, and only a cancelled request should do that.
    sMixer* mixer = CurrentMixer;
    if (!mixer)
        return true;
    char name[512];
    // The record holds 1024 bytes but the request buffer 512, so a longer name is offered cut to
    // 511 bytes plus the closing zero.
    std::size_t const length = strnlen(mixer->name, sizeof name - 1);
    std::memcpy(name, mixer->name, length);
    name[length] = 0;
    if (HTextRequest(GetLocalString(21510), name, sizeof name) != 0)
        return false;
    // The old path must be taken before SetMixerName, since MixerFilePath derives it from the
    // name. Two names can share a path: "a/b" and "a_b" both give "a_b.dip", and then there is
    // nothing to move.
    std::string const from = MixerFilePath(mixer);
    SetMixerName(mixer, name);
    std::string const to = MixerFilePath(mixer);
    // Another mixer's file is never written over.
    if (!from.empty() && from != to && !cFileSystemPath(cWString(to.c_str(), cWString::eUTF8)).Exists())
        nOS::nFileUtils::Move(cFileSystemPath(cWString(from.c_str(), cWString::eUTF8)),
                              cFileSystemPath(cWString(to.c_str(), cWString::eUTF8)));
    return true;
}

void DeleteMixer()
{
    sMixer* mixer = CurrentMixer;
    if (!mixer || !HDemande(GetLocalString(21515), nullptr, nullptr))
        return;
    // The path is built while the mixer still exists, because its name is freed with it.
    std::string const path = MixerFilePath(mixer);
    FreeMixer(mixer);
    // CurrentMixer must not keep pointing at the freed record. The head of the list takes over, or
    // a new mixer when the list has become empty.
    CurrentMixer = reinterpret_cast<sMixer*>(MixList.mFirst);
    if (!CurrentMixer)
        CurrentMixer = AllocMixer();
    if (!path.empty())
        nOS::nFileUtils::Remove(path.c_str(), false);
}

void ImportMixer()
{
    char path[4096] = "";
    if (!nPickerHooks::ChoosePaletteFile(path, GetLocalString(21513), 0))
        return;
    sMixer* mixer = AllocMixer();
    if (!mixer)
        return;
    // CurrentMixer moves only after a successful read, so an unreadable file costs just the new
    // mixer and the former one stays current.
    if (!LoadMixerImage(mixer, path)) {
        FreeMixer(mixer);
        return;
    }
    // The chosen path is UTF-8 while mixer names are 8-bit, hence the conversion through cWString.
    SetMixerName(mixer, cMBString(cWString(FileName(path).c_str(), cWString::eUTF8)).Chars());
    mixer->modified = 1;
    CurrentMixer = mixer;
}

void ExportMixer()
{
    if (!CurrentMixer || !CurrentMixer->image)
        return;
    char path[4096] = "";
    if (!nPickerHooks::ChoosePaletteFile(path, GetLocalString(21514), 1))
        return;
    std::string file = path;
    // The size test keeps the pointer inside the string. "sky.DIP" stays as it is, "sky" becomes
    // "sky.dip" and "sky.png" becomes "sky.png.dip".
    if (file.size() < 4 || strcasecmp(file.c_str() + file.size() - 4, ".dip") != 0)
        file += ".dip";
    // A mixer the writer cannot write is said by it; the mixer stays as it is.
    (void)SauveDeep(file.c_str(), CurrentMixer->image);
}

void ResetMixers()
{
    cBusyPointer busy;
    // ScanMixerFile appends to MixList without emptying it, so the old mixers have to go first or
    // they would remain beside the defaults.
    FreeAllMixers();
    cWString const dir = GetMixerDir();
    // Without a configuration folder there is no path to remove or copy to, and only the list in
    // memory is reset.
    if (!dir.IsEmpty()) {
        cFileSystemPath const folder(dir);
        nOS::nFileUtils::Remove(folder, true);
        std::string const defaults = nPlatformHooks::ResourceDir() + "/default config/mixers";
        cFileSystemPath const source(cWString(defaults.c_str(), cWString::eUTF8));
        if (source.IsDirectory())
            nOS::nFileUtils::Copy(source, folder);
        ScanMixerFile();
    }
    if (!MixList.mFirst)
        SetMixerName(AllocMixer(), GetLocalString(21512));
    // ScanMixerFile leaves the last mixer it loaded current; the tab starts from the first one
    // instead.
    CurrentMixer = reinterpret_cast<sMixer*>(MixList.mFirst);
}

} // namespace nMixerTab

// Every answer ends with the value line rewritten, except a cancelled rename, which returns early.
// An answer that matches nothing changes no mixer.
void MixerMenuAnswer(HReq* req, int answer, int x, int y)
{
    switch (answer) {
    case nMixerTab::kMenuPick:
        nMixerTab::PickAt(x, y);
        break;
    case nMixerTab::kMenuClear:
        if (CurrentMixer && CurrentMixer->image)
            CurrentMixer->image->Fill(nPickerHooks::BPen());
        RefreshMixerTab(req);
        break;
    case nMixerTab::kMenuNew:
        nMixerTab::NewMixer();
        RefreshMixerTab(req);
        break;
    case nMixerTab::kMenuCopy:
        nMixerTab::CopyMixer();
        RefreshMixerTab(req);
        break;
    case nMixerTab::kMenuRename:
        // A rename leaves the pixels alone, so only the value line needs redrawing.
        if (!nMixerTab::RenameMixer())
            return;
        break;
    case nMixerTab::kMenuDelete:
        nMixerTab::DeleteMixer();
        RefreshMixerTab(req);
        break;
    case nMixerTab::kMenuImport:
        nMixerTab::ImportMixer();
        RefreshMixerTab(req);
        break;
    case nMixerTab::kMenuExport:
        nMixerTab::ExportMixer();
        break;
    case nMixerTab::kMenuDefaults:
        nMixerTab::ResetMixers();
        RefreshMixerTab(req);
        break;
    default:
        if (answer >= nMixerTab::kMenuMixer) {
            if (sMixer* mixer = nMixerTab::MixerAt(answer - nMixerTab::kMenuMixer)) {
                CurrentMixer = mixer;
                RefreshMixerTab(req);
            }
        }
        break;
    }
    nMixerTab::DisplayValue(req);
}

void SetMixerTabHost(sMixerTabHost const& host)
{
    nMixerTab::gHost = host;
}

void OpenMixerTab(HReq* req)
{
    if (!req)
        return;
    req->flags &= ~std::uint32_t(kReqResizable);
    AIResizeReq(req, ReqX, ReqY, 185, 184);
    // The result is ignored on purpose of use: without a brush the tab still opens, and strokes
    // paint nothing.
    InitMixerDraw();
    AIAddInvertButton(req, nMixerTab::kImageId, 6, nMixerTab::kTop + 27, 173, 100, "");
    AISetButtonInfo(req, nMixerTab::kImageId, GetLocalString(21530));
    BMixer = AllocBlock(kMixerWidth, kMixerHeight);
    if (BMixer) {
        // RefreshMixerTab does nothing without a current mixer, so the fill gives the gadget
        // defined pixels in that case too.
        BMixer->Fill(nPickerHooks::BPen());
        // On success the gadget owns BMixer and frees it. On failure it still belongs to this
        // function, which frees it and clears the pointer so that later refreshes stop at their
        // first test.
        if (AIChangeButtonImage(req, nMixerTab::kImageId, BMixer, 4))
            RefreshMixerTab(req);
        else {
            rgbablock_free(BMixer);
            BMixer = nullptr;
        }
    } else {
        HWarn(GetLocalString(1000));
    }
    AIAddInvertButton(req, nMixerTab::kValueId, 5, nMixerTab::kTop + 130, 175, 16, "");
    AISetButtonInfo(req, nMixerTab::kValueId, GetLocalString(21531));
    nMixerTab::DisplayValue(req);
}

void CloseMixerTab()
{
    CloseMixerDraw();
    // The gadget frees the image with the tab's gadgets.
    BMixer = nullptr;
}

void RefreshMixerTab(HReq* req)
{
    if (!BMixer || !CurrentMixer || !CurrentMixer->image)
        return;
    // The copy is made even for a null requester; only the redraw needs one.
    HClipBlockBlock(CurrentMixer->image, 0, 0, BMixer, 0, 0, kMixerWidth, kMixerHeight);
    if (req)
        AIRefreshButton(req, nMixerTab::kImageId);
}

char const* MixerTabTitle()
{
    // The pointer leads into the mixer's own record: a rename changes the text and freeing the
    // mixer ends it, so callers should not keep it.
    return CurrentMixer ? CurrentMixer->name : "";
}

int MixerTabGadget(HReq* req, int message, AIGadgetMsg const* msg)
{
    if (!msg || msg->id != nMixerTab::kImageId)
        return 1;
    int const x = int(msg->x), y = int(msg->y);
    if (message != kAIMsgGadgetDown && message != kAIMsgGadgetTrack && message != kAIMsgGadgetUp)
        return 1;
    // Tested before the buttons, so with this qualifier a press, drag or release picks a colour
    // and does not paint or open the menu.
    if (msg->qualifiers & 2) {
        nMixerTab::PickAt(x, y);
        nMixerTab::DisplayValue(req);
        return 1;
    }
    if (msg->buttons == 2 && message == kAIMsgGadgetDown) {
        MixerMenuAnswer(req, nMixerTab::ShowMenu(), x, y);
        return 1;
    }
    if (msg->buttons != 1 || !CurrentMixer || !CurrentMixer->image)
        return 1;
    if (message == kAIMsgGadgetDown) {
        // Start and end are the same point, so a plain click already leaves a dab. The 1 loads the
        // brush with fresh colour.
        DrawMixer(req, nMixerTab::kImageId, x, y, x, y, 1, CurrentMixer->image);
        CurrentMixer->modified = 1;
    } else {
        // Continues from the previous point with the paint the brush still carries: a press at
        // (10, 10) and a drag to (14, 12) paint the line between them.
        DrawMixer(req, nMixerTab::kImageId, int(nMixerTab::sgOldX), int(nMixerTab::sgOldY), x, y, 0, CurrentMixer->image);
        if (message == kAIMsgGadgetUp)
            RefreshMixerTab(req);
    }
    // Must follow the drawing, which needs the old point.
    nMixerTab::sgOldX = msg->x;
    nMixerTab::sgOldY = msg->y;
    return 1;
}
