/*
 * Builds and runs the gadgets the classic panels have in common, so that a panel supplies its
 * settings, its message handler and its effect. A preview goes from TracePreview, which makes a
 * reduced copy of the page and runs the effect on it, to ShowPreviewIcon, which composes it and
 * hands it over. No state is kept here: the request, the key list and the preview flag belong to
 * the caller and come in as arguments or references.
 */
#include "filterstack/filters/classic/classicpanel.h"

#include "core/localstring.h"
#include "filterstack/filterstackhooks.h"
#include "formats/layericon.h"
#include "keyframes/filterreq.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace nClassicPanel {

void AddPreviewGadgets(HReq* req, int y, int preview)
{
    AIAddHSeparator(req, kUpperSeparator, 0, y, 184, "");
    AIAddInvertButton(req, kPreviewImage, 9, y + 8, 166, 166, "");
    AISetButtonInfo(req, kPreviewImage, GetLocalString(10301));
    AIAddCheckBox(req, kPreviewBox, 156, y + 178, GetLocalString(25700), preview);
    AISetButtonInfo(req, kPreviewBox, GetLocalString(10302));
    AIAddHSeparator(req, kLowerSeparator, 0, y + 200, 184, "");
    AIAddActionButton(req, kApply, 9, y + 208, 166, 0, GetLocalString(25701));
    AISetButtonInfo(req, kApply, GetLocalString(10303));
}

void TracePreview(HReq* req, int preview, void (*effect)(RGBABlock* icon, void* data), void* data)
{
    // A closed panel has no request, so panels can call this after any change without testing
    // first.
    if (!req)
        return;
    if (!preview) {
        AIChangeButtonImage(req, kPreviewImage, nullptr, 4);
        return;
    }
    if (!HImage.page)
        return;
    RGBABlock* icon = FaitLayerIconSize(HImage.page, kIconSize);
    if (!icon)
        return;
    effect(icon, data);
    ShowPreviewIcon(req, icon);
}

void ShowPreviewIcon(HReq* req, RGBABlock* icon)
{
    nFilterStackHooks::MergePreviewIcon(icon);
    // A zero answer means the gadget did not take the icon, so it is freed here; after any other
    // answer it must not be touched.
    if (!AIChangeButtonImage(req, kPreviewImage, icon, 4))
        rgbablock_free(icon);
}

void TogglePreview(HReq* req, int& preview, void (*redraw)())
{
    preview = preview ? 0 : 1;
    AIChangeCheckBox(req, kPreviewBox, preview);
    redraw();
}

void AddModeGadgets(HReq* req, int label, int popup, int labelText, int infoText)
{
    AIAddFlatButton(req, label, 9, 5, 81, 0, "");
    AISetButtonName(req, label, 2, "%s", GetLocalString(labelText));
    AIAddPopupButton(req, popup, 90, 5, 85, 0, "");
    AISetButtonInfo(req, popup, GetLocalString(infoText));
}

HReq* OpenKeyedPanel(HReq* open, KeyList*& keys, KeyList* (*make)(), int height,
                     int (*message)(HReq*, int, void*), int title)
{
    if (open) {
        AIReqToFront(open, 1);
        return nullptr;
    }
    // The key list stays with the caller when the panel fails to open, so the next opening finds
    // it and make is not run again.
    if (!keys)
        keys = make();
    if (!keys)
        return nullptr;
    HReq* req = AIOpenFilterReq(185, height, 0, message, keys);
    if (req)
        AIRenameReq(req, GetLocalString(title));
    return req;
}

void AddStepField(HReq* req, int field, int slider, int x, int y, int label, int unit, int info)
{
    AIAddTextButton(req, field, x, y, 63, label ? GetLocalString(label) : "");
    if (unit)
        AISetTextButtonUnit(req, field, cWString(GetLocalString(unit), cWString::eDefault));
    AISetButtonInfo(req, field, GetLocalString(info));
    AIAddMiniSlider(req, slider, 156, y, "");
}

void ShowInt(HReq* req, int field, int value)
{
    if (req)
        AISetTextButtonEx(req, field, "%d", value);
}

void StepInt(HReq* req, int field, int& value, int step, int lowest, int highest)
{
    // The sum is taken in 64 bits so that a value near the int limit cannot wrap. 95 with a step
    // of 10 and a range of 0 to 100 gives 105, held to 100.
    value = int(std::clamp<std::int64_t>(std::int64_t(value) + step, lowest, highest));
    ShowInt(req, field, value);
}

bool IsOn(std::string_view text)
{
    return text.size() == 2 && (text[0] == 'o' || text[0] == 'O') && (text[1] == 'n' || text[1] == 'N');
}

} // namespace nClassicPanel
