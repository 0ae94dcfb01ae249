/*
 * Shows a quaternion as four rows of number field and mini slider, and turns messages from those
 * gadgets into writes to the parameter. Show creates the gadgets and keeps their ids, FieldOf and
 * SliderOf map a message back to a component, and Hide hands the same ids to HideSlots. A slider
 * drag runs as press, steps and release over one static working copy, while a typed number starts
 * from a fresh copy of the value. Nothing is normalised here, so changing one component leaves the
 * other three as they were.
 */
#include "filterstack/gui/quaterniongui.h"

#include "filterstack/gui/fieldnumber.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"

namespace nFilterStack {

cParameterQuaternionDefaultGUI::cParameterQuaternionDefaultGUI(cGroupGUI* parent, cParameterQuaternion* p)
    : cSimpleParameterGUI(parent, p)
{
}

void cParameterQuaternionDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    // ShowComponent and AIMsg work through mReq, so it is set before the first field is filled.
    HReq* req = mReq = ctx.Req();
    int const y0 = ctx.Y() + 2;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y0 + 20, ctx.Tab(3) - ctx.Tab(1) - 1);
    cQuaternion q = mTyped->Value();
    for (int k = 0; k < 4; ++k) {
        int const row = y0 + 20 * k;
        mRows[k].field = TakeId(ctx);
        AIAddTextButton(req, mRows[k].field, ctx.Tab(4), row, 52, "");
        AISetButtonInfo(req, mRows[k].field, mParameter->HelpString());
        // The field must be added and its id stored by now: ShowComponent skips a row whose id is
        // -1.
        ShowComponent(k, cParameterQuaternion::Component(q, k));
        mRows[k].slider = TakeId(ctx);
        AIAddMiniSlider(req, mRows[k].slider, ctx.Tab(4) + 55, row, "");
    }
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 80);
    int keys = y0 + 30;
    AddKeyNavButtons(ctx, keys);
    // Four rows of 20 make 80; Hide passes the same height, and the two must change together.
    ctx.AddToY(80);
}

void cParameterQuaternionDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mLabel, &mRows[0].spare, &mRows[0].field, &mRows[0].slider, &mRows[1].spare, &mRows[1].field,
               &mRows[1].slider, &mRows[2].spare, &mRows[2].field, &mRows[2].slider, &mRows[3].spare,
               &mRows[3].field, &mRows[3].slider, &mSeparator},
              80);
}

int cParameterQuaternionDefaultGUI::FieldOf(void const* data) const
{
    for (int k = 0; k < 4; ++k)
        if (IsGadget(mRows[k].field, data))
            return k;
    return -1;
}

int cParameterQuaternionDefaultGUI::SliderOf(void const* data) const
{
    for (int k = 0; k < 4; ++k)
        if (IsGadget(mRows[k].slider, data))
            return k;
    return -1;
}

void cParameterQuaternionDefaultGUI::ShowComponent(int k, double v)
{
    if (mRows[k].field != -1)
        SetFieldNumber(mReq, mRows[k].field, v);
}

int cParameterQuaternionDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Static, so the running value lasts from one message to the next. It is shared by all widgets
    // of this class and reloaded at each slider press.
    static cQuaternion sValue;
    int const field = FieldOf(data);
    int const slider = SliderOf(data);
    switch (msg) {
    case kAIMsgValidateText:
        if (field >= 0) {
            AITextFilterReel(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        break;
    case kAIMsgGadgetDown:
        if (slider >= 0) {
            sValue = mTyped->Value();
            return 1;
        }
        break;
    case kAIMsgMiniSlider:
        if (slider >= 0) {
            // A step is a hundredth, added to the running value: from 0.5, steps of 10 and then 5
            // give 0.6 and then 0.65.
            cParameterQuaternion::Component(sValue, slider) += static_cast<AIGadgetMsg const*>(data)->step / 100.0;
            mTyped->AdjustValue(sValue);
            ShowComponent(slider, cParameterQuaternion::Component(sValue, slider));
            return 1;
        }
        break;
    case kAIMsgGadgetUp:
        if (slider >= 0) {
            mTyped->AdjustValue(sValue);
            ShowComponent(slider, cParameterQuaternion::Component(sValue, slider));
            mTyped->ValueGUI(sValue);
            return 1;
        }
        if (field >= 0) {
            double const v = AIGetTextButton(mReq, mRows[field].field).ToDouble();
            ShowComponent(field, v);
            cQuaternion q = mTyped->Value();
            // Only the edited component is replaced in the copy, since ValueGUI takes the whole
            // quaternion.
            cParameterQuaternion::Component(q, field) = v;
            sValue = q;
            mTyped->ValueGUI(q);
            return 1;
        }
        break;
    default:
        break;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterQuaternionDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    cQuaternion q = mTyped->Value();
    for (int k = 0; k < 4; ++k)
        ShowComponent(k, cParameterQuaternion::Component(q, k));
}

} // namespace nFilterStack
