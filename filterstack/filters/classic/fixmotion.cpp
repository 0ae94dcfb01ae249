/*
 * Rebuilds interlaced frames from one field, or from both blended, with a panel to pick the
 * operation. The settings live in one static object that the panel, the preview, the run and the
 * preferences share. Messages arrive in AIFFixFonc, which changes the settings, redraws the
 * preview or starts a run. Preview and run both go through FixMotionBlock, so they show the same
 * operation. FilterReq tells the rest of the code whether the panel is open.
 */
#include "filterstack/filters/classic/fixmotion.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "display/displayhooks.h"
#include "display/screenmarks.h"
#include "filterstack/filters/classic/classicpanel.h"
#include "formats/layericon.h"
#include "keyframes/filterreq.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/applyfilter.h"

#include <algorithm>
#include <string>

namespace nFixMotion {

enum : int { kModePopup = 120, kModeLabel = 130 };

// Null while the panel is closed. SaveFixMotionPrefs derives the "Display" value from it.
HReq* FilterReq = nullptr;
cWString const kSection(L"FixMotion");

void DisplayPopupName(HReq* req)
{
    // A mode other than 2 or 3 gets the text of mode 1.
    const int mode = FixMotionSettings().mode;
    AISetButtonName(req, kModePopup, 1, "%s", GetLocalString(mode == 2 ? 26511 : mode == 3 ? 26512 : 26510));
}

// The page, or for a portrait page a copy reduced to the page's width in
// height, carries the field operation; the icon is reduced from it.
void TracePreview()
{
    cFixMotionSettings const& s = FixMotionSettings();
    // With the preview off or no page there is nothing to compute, so the shared preview code gets
    // an effect that does nothing.
    if (!FilterReq || !s.preview || !HImage.page) {
        nClassicPanel::TracePreview(FilterReq, s.preview, [](RGBABlock*, void*) {}, nullptr);
        return;
    }
    RGBABlock const* page = HImage.page;
    RGBABlock* work = page->height > page->width ? FaitLayerIconSize(page, page->width) : page->Duplicate();
    if (!work)
        return;
    // The fields are single lines, so the operation comes before the reduction to icon size, which
    // would mix neighbouring lines. It works on a copy; the page itself stays as it is.
    FixMotionBlock(work, s.mode);
    RGBABlock* icon = FaitLayerIconSize(work, nClassicPanel::kIconSize);
    rgbablock_free(work);
    if (icon)
        nClassicPanel::ShowPreviewIcon(FilterReq, icon);
}

int ExecApply(int, int, void* data)
{
    RGBABlock* page = HImage.page;
    if (!page || !data)
        return 1;
    // The whole page is then reported as changed, as the operation can touch every line.
    FixMotionBlock(page, *static_cast<int const*>(data));
    nDisplayHooks::FaitSizeUndo(0, 0, page->width, page->height);
    return 1;
}

void Apply()
{
    // A copy, so the run keeps one mode for all its images even if the setting changes.
    int mode = FixMotionSettings().mode;
    ExecSequenceFilter(GetLocalString(26500), GetLocalString(26501), ExecApply, &mode);
}

void ChooseMode(HReq* req)
{
    // A reference into the settings: the assignment below is what stores the choice.
    int& mode = FixMotionSettings().mode;
    PopTool pop;
    for (int i = 1; i <= 3; ++i)
        pop.AddLine(GetLocalString(26520 + i - 1), i, i == mode ? kPopChecked : 0, nullptr);
    // Entries carry the modes 1 to 3, while the popup is given a position counted from 0: mode 3
    // passes 2. A result outside 1 to 3 keeps the old mode.
    const int chosen = AIOpenPopup(pop.GetPop(), mode - 1);
    if (chosen >= 1 && chosen <= 3)
        mode = chosen;
    DisplayPopupName(req);
}

int AIFFixFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened: FilterReq = req; break;
    case kAIMsgAskClose: FilterReq = nullptr; break;
    case kAIMsgProjectChanged: TracePreview(); break;
    case kAIMsgGadgetDown:
        if (auto* m = static_cast<AIGadgetMsg*>(data); m && m->id == kModePopup)
            ChooseMode(req);
        TracePreview();
        break;
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        const int id = m ? m->id : 0;
        if (id == nClassicPanel::kPreviewBox) {
            // TogglePreview receives TracePreview itself, so this case leaves before the redraw
            // below.
            nClassicPanel::TogglePreview(req, FixMotionSettings().preview, TracePreview);
            break;
        }
        if (id == nClassicPanel::kApply)
            Apply();
        TracePreview();
        break;
    }
    default: break;
    }
    return 1;
}

std::string LoadPref(wchar_t const* key, cWString const& def)
{
    char buffer[256];
    nPlatformHooks::LoadPrefString(kSection, cWString(key), buffer, def, int(sizeof buffer));
    return buffer;
}

} // namespace nFixMotion

cFixMotionSettings& FixMotionSettings()
{
    static cFixMotionSettings settings;
    return settings;
}

HReq* FixMotionPanel()
{
    return nFixMotion::FilterReq;
}

void FixMotionBlock(RGBABlock* block, int mode)
{
    // An empty or missing block is left alone, so callers need not check for one.
    if (!block || !block->pixels || block->width <= 0 || block->height <= 0)
        return;
    switch (mode) {
    case 1: CopyTrame(block, 0); break;
    case 2: CopyTrame(block, 1); break;
    case 3: FastFieldCopy(block); break;
    default: break;
    }
}

void OpenFilter_FixMotion()
{
    using namespace nFixMotion;
    if (FilterReq) {
        AIReqToFront(FilterReq, 1);
        return;
    }
    HReq* req = AIOpenFilterReqEx(185, 239, 0, AIFFixFonc, nullptr, kFilterNoTopBar);
    if (!req)
        return;
    // Stored before the first TracePreview, which needs the panel to draw on.
    FilterReq = req;
    AIRenameReq(req, GetLocalString(26500));
    nClassicPanel::AddModeGadgets(req, kModeLabel, kModePopup, 26530, 26550);
    DisplayPopupName(req);
    nClassicPanel::AddPreviewGadgets(req, 27, FixMotionSettings().preview);
    TracePreview();
}

bool ReadFixMotionPrefs(cFixMotionPrefText const& text)
{
    cFixMotionSettings& s = FixMotionSettings();
    // Out-of-range values move to the nearest limit: a mode of 7 becomes 3, and 0 becomes 1.
    s.mode = std::clamp(TextInt(text.mode.c_str()), 1, 3);
    s.preview = std::clamp(TextInt(text.preview.c_str()), 0, 1);
    return nClassicPanel::IsOn(text.display);
}

void LoadFixMotionPrefs()
{
    using nFixMotion::LoadPref;
    cFixMotionPrefText text;
    // A missing mode keeps the current setting; a missing preview entry means on, and a missing
    // display entry leaves the panel closed.
    text.mode = LoadPref(L"Mode", cWString(std::to_string(FixMotionSettings().mode).c_str(), cWString::eUTF8));
    text.preview = LoadPref(L"Preview", cWString(L"1"));
    text.display = LoadPref(L"Display", cWString(L"OFF"));
    if (ReadFixMotionPrefs(text))
        OpenFilter_FixMotion();
}

void SaveFixMotionPrefs()
{
    using namespace nFixMotion;
    cFixMotionSettings const& s = FixMotionSettings();
    // Records whether the panel is open at this moment, so it must run before the close message
    // clears FilterReq.
    nPlatformHooks::SavePrefString(kSection, cWString(L"Display"), cWString(FilterReq ? L"ON" : L"OFF"));
    nPlatformHooks::SavePrefString(kSection, cWString(L"Mode"),
                                   cWString(std::to_string(s.mode).c_str(), cWString::eUTF8));
    nPlatformHooks::SavePrefString(kSection, cWString(L"Preview"),
                                   cWString(std::to_string(s.preview).c_str(), cWString::eUTF8));
}
