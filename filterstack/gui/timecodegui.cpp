/*
 * Shows a frame number in a field and lets the user type it or step it with a mini slider. The
 * field is filled from FrameText and typed text goes through ReadFrame; both depend on FrameRate,
 * where 0 stands for no usable rate. In AIMsg a slider drag builds up a static value that goes to
 * AdjustValue at each step and to ValueGUI on release, while typed text goes to ValueGUI at once.
 */
#include "filterstack/gui/timecodegui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/parameterdouble.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"
#include "requester/toolkithooks.h"
#include "tools/custombrush/timecodetext.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace nFilterStack {

bool sgDisplayTimeCode = true;

void cParameterTimeCodeDefaultGUI::DisplayTimeCode(bool timeCode)
{
    sgDisplayTimeCode = timeCode;
}

double cParameterTimeCodeDefaultGUI::FrameRate() const
{
    // A missing link and a NaN, infinite, zero or negative rate all become 0, so callers need a
    // single test: 25 stays 25, -25 gives 0.
    cParameterDouble const* link = mTyped->FrameRateParameter();
    double const rate = link ? link->Value() : 0.0;
    return std::isfinite(rate) && rate > 0.0 ? rate : 0.0;
}

cWString cParameterTimeCodeDefaultGUI::FrameText(int frame) const
{
    char text[64];
    double const rate = FrameRate();
    if (rate > 0.0)
        PrintTime(text, sizeof text, rate, frame);
    else
        PrintTime(text, sizeof text, 0.0, frame, false);
    return cWString(text, cWString::eDefault);
}

int cParameterTimeCodeDefaultGUI::ReadFrame(cWString const& text) const
{
    // The text is read as a plain number when the display flag is off or the rate is 0, so
    // ParseTimeCode is never called with a rate of 0.
    return TimeCodes() ? nToolkit::ParseTimeCode(text, FrameRate()) : text.ToInt();
}

void cParameterTimeCodeDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const tab4 = ctx.Tab(4);
    int y = ctx.Y() + 2;
    // The width ends the label 20 left of tab 4, just where the field begins.
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y, tab4 - ctx.Tab(1) - 20);
    mField = TakeId(ctx);
    AIAddTextButton(req, mField, tab4 - 20, y, 72, "");
    AISetButtonInfo(req, mField, mParameter->HelpString());
    AISetTextButton(req, mField, FrameText(mTyped->Value()));
    mSlider = TakeId(ctx);
    AIAddMiniSlider(req, mSlider, tab4 + 55, y, "");
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterTimeCodeDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mField, &mSlider, &mSeparator}, 20);
}

int cParameterTimeCodeDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Shared by all widgets of this class and kept between messages. The gadget-down loads it, and
    // the slider messages after it count from there.
    static int sValue = 0;
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        cWString& text = static_cast<AITextMsg*>(data)->text;
        if (TimeCodes())
            AITextFilterTC(text);
        else
            AITextFilterInteger(text);
        return cParameterGUI::AIMsg(req, msg, data);
    }
    if (IsGadget(mSlider, data)) {
        if (msg == kAIMsgGadgetDown) {
            sValue = mTyped->Value();
            return 1;
        }
        if (msg == kAIMsgMiniSlider || msg == kAIMsgGadgetUp) {
            if (msg == kAIMsgMiniSlider) {
                // Adding in long long keeps the sum from overflowing int before the clamp: at
                // INT_MAX a step of 1 stays at INT_MAX.
                long long const moved = (long long)sValue + static_cast<AIGadgetMsg*>(data)->step;
                sValue = int(std::clamp<long long>(moved, INT_MIN, INT_MAX));
            }
            // Release adds no step. Pressed at 100, steps of 3 and -1 give 103 and 102, and the
            // release hands over 102, if AdjustValue leaves these numbers as they are.
            mTyped->AdjustValue(sValue);
            AISetTextButton(mReq, mField, FrameText(sValue));
            if (msg == kAIMsgGadgetUp)
                mTyped->ValueGUI(sValue);
            return 1;
        }
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        mTyped->ValueGUI(ReadFrame(AIGetTextButton(mReq, mField)));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterTimeCodeDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mField != -1)
        AISetTextButton(mReq, mField, FrameText(mTyped->Value()));
}

} // namespace nFilterStack
