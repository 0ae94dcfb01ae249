/*
 * Keeps one set of speed trail values in step between the panel's fields, the key list and the
 * preview icon, and runs them over images. An edit goes from the field into the settings and then
 * into the key list; refresh carries list values back into the settings and fields. The mode and
 * the preview switch stay in the settings alone. Apply copies everything into a run record, whose
 * per-image step reads the keyed values again at each image's position.
 */
#include "filterstack/filters/classic/speedpanel.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "core/truncint.h"
#include "filterstack/filters/classic/classicpanel.h"
#include "filterstack/filters/classic/classicspeed.h"
#include "keyframes/filterreq.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textfilters.h"

#include <algorithm>
#include <cstdint>

namespace nSpeedPanel {

// Gadget ids. A field and its step slider have separate ids because they arrive in different
// messages: the slider's moves are handled apart from its release.
enum : int {
    kModePopup = 100,
    kModeLabel = 110,
    kBeginField = 120,
    kBeginStep = 130,
    kPowerField = 140,
    kPowerStep = 150,
};

// The popup's text of each mode, 1 to 4.
constexpr int kModeText[] = {27711, 27710, 27712, 27713};

// Null while the panel is closed. The preview and the field updates go through this pointer.
HReq* FilterReq = nullptr;
// Made by MakeKeys and not cleared when the panel closes, so the keys outlive the panel.
KeyList* FilterKeys = nullptr;

// The new parameters start from the current settings, so a first opening shows those values. Null
// when the list cannot be made.
KeyList* MakeKeys()
{
    cSpeedSettings const& s = SpeedSettings();
    KeyList* list = NewKeyList(GetLocalString(27730), "Speed");
    if (!list)
        return nullptr;
    list->refresh = refresh;
    kl_addparams(list, kSpeedPower, GetLocalString(27732), kKeyInt, s.power);
    kl_addparams(list, kSpeedBegin, GetLocalString(27733), kKeyInt, s.begin);
    return list;
}

void DisplayPopupName(HReq* req)
{
    const int mode = SpeedSettings().mode;
    if (mode >= 1 && mode <= 4)
        AISetButtonName(req, kModePopup, 1, "%s", GetLocalString(kModeText[mode - 1]));
}

// Scales the trail to the icon so that it looks as it would on the page. An icon 100 wide for a
// page of 400 gives scale 0.25, and power 100 then gives a length of 75. An unknown page width
// counts as scale 1.
void PreviewTrails(RGBABlock* icon, int pageWidth, cSpeedSettings const& s)
{
    // An empty icon must stop here: the clamps below need size - 1 to be at least 0.
    if (!icon || icon->width <= 0 || icon->height <= 0)
        return;
    const double scale = pageWidth > 0 ? double(icon->width) / pageWidth : 1.0;
    const int size = s.mode <= 2 ? icon->width : icon->height;
    const int length = std::clamp(TruncInt(scale * s.power * 3.0), 0, size - 1);
    // Turns a percentage counted from the line's end into a position from its start: size 100 and
    // begin 75 give 25. Begin 0 gives 100, one past the line, which the clamp brings back to 99.
    const std::int64_t begin = std::int64_t(size) * (100 - std::int64_t(s.begin)) / 100;
    SpeedBlock(icon, s.mode, length, int(std::clamp<std::int64_t>(begin, 0, size - 1)));
}

void PreviewEffect(RGBABlock* icon, void*)
{
    PreviewTrails(icon, HImage.page ? HImage.page->width : 0, SpeedSettings());
}

void TracePreview()
{
    nClassicPanel::TracePreview(FilterReq, SpeedSettings().preview, PreviewEffect, nullptr);
}

int refresh(KeyList* list, int id)
{
    cSpeedSettings& s = SpeedSettings();
    if (id == 0 || id == kSpeedBegin) {
        kl_getval(list, kSpeedBegin, &s.begin);
        nClassicPanel::ShowInt(FilterReq, kBeginField, s.begin);
    }
    if (id == 0 || id == kSpeedPower) {
        kl_getval(list, kSpeedPower, &s.power);
        nClassicPanel::ShowInt(FilterReq, kPowerField, s.power);
    }
    TracePreview();
    return 1;
}

// The cast holds only while op stays the first member of cSpeedRun. The mode has no key, so one
// direction serves the whole run.
int ExecApply(FilterFonc* op, int, int)
{
    auto* run = reinterpret_cast<cSpeedRun*>(op);
    if (run->keys) {
        kl_getvalpos(run->keys, kSpeedBegin, op->position, &run->begin);
        kl_getvalpos(run->keys, kSpeedPower, op->position, &run->power);
    }
    // Refused, said once: the run stops at this frame, which keeps its pixels.
    if (!SpeedQuorvel(run->mode, run->begin, run->power))
        return 0;
    if (ToolContext* ctx = op->context; ctx && ctx->SetChangeCB)
        ctx->SetChangeCB(ctx, 0, 0, ctx->Width, ctx->Height);
    return 1;
}

void Apply()
{
    cSpeedSettings const& s = SpeedSettings();
    cSpeedRun run;
    run.op.name = GetLocalString(27700);
    run.op.title = GetLocalString(27701);
    run.op.apply = ExecApply;
    run.mode = s.mode;
    run.begin = s.begin;
    run.power = s.power;
    run.keys = FilterKeys;
    ApplyFilter16(&run.op);
}

// A result outside 1 to 4 leaves the mode as it was.
void ChooseMode(HReq* req)
{
    int& mode = SpeedSettings().mode;
    PopTool pop;
    for (int i = 1; i <= 4; ++i)
        pop.AddLine(GetLocalString(kModeText[i - 1]), i, i == mode ? kPopChecked : 0, nullptr);
    const int chosen = AIOpenPopup(pop.GetPop(), mode - 1);
    if (chosen >= 1 && chosen <= 4) {
        mode = chosen;
        DisplayPopupName(req);
    }
}

// The defaults are set after the clear, because a refresh copies list values over the settings.
// The mode and the preview switch are kept.
void Reset()
{
    cSpeedSettings& s = SpeedSettings();
    kl_lockrefresh(FilterKeys);
    kl_clearparams(FilterKeys, 0);
    kl_unlockrefresh(FilterKeys);
    s.power = 100;
    s.begin = 100;
    kl_setval(FilterKeys, kSpeedPower, 100);
    kl_setval(FilterKeys, kSpeedBegin, s.begin);
}

void GadgetUp(HReq* req, int id)
{
    cSpeedSettings& s = SpeedSettings();
    switch (id) {
    case kBeginField:
        // A typed value is read first and then shares the slider's path into the key list; a
        // slider release writes the setting as it stands.
        s.begin = AITextButtonInt(req, kBeginField, 0, 100);
        [[fallthrough]];
    case kBeginStep: kl_setval(FilterKeys, kSpeedBegin, s.begin); break;
    case kPowerField:
        s.power = AITextButtonInt(req, kPowerField, 0, 100);
        [[fallthrough]];
    case kPowerStep: kl_setval(FilterKeys, kSpeedPower, s.power); break;
    case nClassicPanel::kApply: Apply(); break;
    // Returns rather than breaks, since TogglePreview is handed TracePreview and the call at the
    // end would be a second one.
    case nClassicPanel::kPreviewBox: nClassicPanel::TogglePreview(req, s.preview, TracePreview); return;
    default: break;
    }
    TracePreview();
}

int AIFSpeedFonc(HReq* req, int message, void* data)
{
    // The gadget of messages 200, 201 and 212.
    auto const* gadget = static_cast<AIGadgetMsg const*>(data);
    // The type behind data depends on the message, so the id is read only for the gadget messages
    // and is 0 for the others.
    const int id = gadget && (message == kAIMsgGadgetDown || message == kAIMsgGadgetUp || message == kAIMsgMiniSlider)
                       ? gadget->id
                       : 0;
    cSpeedSettings& s = SpeedSettings();
    switch (message) {
    case kAIMsgOpened: FilterReq = req; break;
    case kAIMsgAskClose: FilterReq = nullptr; break;
    case kAIMsgValidateText:
        if (auto* m = static_cast<AITextMsg*>(data); m && (m->id == kBeginField || m->id == kPowerField))
            AITextFilterIntegerPositif(m->text);
        break;
    case kAIMsgGadgetDown:
        // The popup acts on the press, so the preview that follows already shows the chosen
        // direction.
        if (id == kModePopup)
            ChooseMode(req);
        TracePreview();
        break;
    case kAIMsgMiniSlider:
        if (id == kBeginStep)
            nClassicPanel::StepInt(req, kBeginField, s.begin, gadget->step, 0, 100);
        else if (id == kPowerStep)
            nClassicPanel::StepInt(req, kPowerField, s.power, gadget->step, 0, 100);
        break;
    case kAIMsgGadgetUp: GadgetUp(req, id); break;
    case kFilterMsgReset: Reset(); break;
    default: break;
    }
    return 1;
}

} // namespace nSpeedPanel

cSpeedSettings& SpeedSettings()
{
    static cSpeedSettings settings;
    return settings;
}

HReq* SpeedPanel()
{
    return nSpeedPanel::FilterReq;
}

KeyList* SpeedKeys()
{
    return nSpeedPanel::FilterKeys;
}

void OpenFilter_Speed()
{
    using namespace nSpeedPanel;
    HReq* req = nClassicPanel::OpenKeyedPanel(FilterReq, FilterKeys, MakeKeys, 297, AIFSpeedFonc, 27700);
    if (!req)
        return;
    // Must be set before the refresh below, which reaches the fields through it.
    FilterReq = req;
    nClassicPanel::AddModeGadgets(req, kModeLabel, kModePopup, 27720, 27750);
    DisplayPopupName(req);
    nClassicPanel::AddStepField(req, kPowerField, kPowerStep, 90, 25, 27721, 1050, 27751);
    nClassicPanel::AddStepField(req, kBeginField, kBeginStep, 90, 45, 27722, 1050, 27752);
    nClassicPanel::AddPreviewGadgets(req, 67, SpeedSettings().preview);
    // Comes last because the fields must exist before it fills them; id 0 takes both values and
    // draws the first preview.
    refresh(FilterKeys, 0);
}
