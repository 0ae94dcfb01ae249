/*
 * Builds the two rows of a rotation widget and translates between one angle in degrees and its
 * display as turns and degrees. SplitTurns feeds the two fields and JoinTurns puts them together
 * again after typing. A slider drag collects its angle in a static variable and shows it in the
 * fields, and the parameter is written once, at the release. Align and lock are toggled from the
 * stored value, and ParameterChanged brings the check box, both fields and the lock image back in
 * line with the parameter.
 */
#include "filterstack/gui/rotationgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/turns.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/textfilters.h"

namespace nFilterStack {

cParameterRotationHPBDefaultGUI::cParameterRotationHPBDefaultGUI(cGroupGUI* parent, cParameterRotationHPB* p)
    : cSimpleParameterGUI(parent, p)
{
}

void cParameterRotationHPBDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const top = ctx.Y();
    int y = top + 2;
    cWString const& help = mParameter->HelpString();
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(0), y + 10, ctx.Tab(2) - ctx.Tab(0) + 19);
    mAlign = TakeId(ctx);
    AIAddCheckBox(req, mAlign, ctx.Tab(3), y + 10, "", mTyped->Value().align ? 1 : 0);
    AISetButtonName(req, mAlign, 4, Local(25895));
    AISetButtonInfo(req, mAlign, help);
    mDegreeLabel = TakeId(ctx);
    AIAddFlatButton(req, mDegreeLabel, ctx.Tab(3) + 22, y, ctx.Tab(4) - ctx.Tab(3) - 44, 0, "");
    AISetButtonName(req, mDegreeLabel, 2, Local(25805));
    AISetButtonInfo(req, mDegreeLabel, help);
    mLock = TakeId(ctx);
    AIAddStatButton(req, mLock, ctx.Tab(4) - 20, y, 18, 0, "");
    AISetButtonInfo(req, mLock, help);
    // Called once mLock has its id and button, because ShowLock returns at once while the id is
    // -1.
    ShowLock();
    mDegrees = TakeId(ctx);
    AIAddTextButton(req, mDegrees, ctx.Tab(4), y, 52, "");
    AISetTextButtonUnit(req, mDegrees, Local(1051));
    AISetButtonInfo(req, mDegrees, help);
    mDegreesSlider = TakeId(ctx);
    AIAddMiniSlider(req, mDegreesSlider, ctx.Tab(4) + 55, y, "");
    AISetButtonInfo(req, mDegreesSlider, help);
    y += 20;
    mTurns = TakeId(ctx);
    AIAddTextButton(req, mTurns, ctx.Tab(4), y, 52, Local(25806));
    AISetButtonInfo(req, mTurns, help);
    mTurnsSlider = TakeId(ctx);
    AIAddMiniSlider(req, mTurnsSlider, ctx.Tab(4) + 55, y, "");
    AISetButtonInfo(req, mTurnsSlider, help);
    // Both fields exist by now; an earlier call would leave out the one whose id is still -1.
    DrawTextField(mTyped->Value().angle);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), top, 40);
    int keys = top + 12;
    AddKeyNavButtons(ctx, keys);
    // Two rows of 20, the same 40 that Hide passes to HideSlots.
    ctx.AddToY(40);
}

void cParameterRotationHPBDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx,
              {&mLabel, &mAlign, &mDegreeLabel, &mDegrees, &mDegreesSlider, &mTurns, &mTurnsSlider, &mLock,
               &mSeparator},
              40);
}

void cParameterRotationHPBDefaultGUI::ShowLock()
{
    if (mLock == -1)
        return;
    // Button state and image are both taken from the parameter, so they cannot disagree with each
    // other.
    bool const locked = mTyped->Locked();
    AIChangeStatButton(mReq, mLock, locked ? 1 : 0);
    AIChangeButtonImage(mReq, mLock, GetBlockFromMenuImage(locked ? &ImageLock : &ImageUnLock), 0);
}

// Writes to the gadgets only, never to the parameter, which lets a drag show an angle that is not
// stored yet. A field whose id is -1 is skipped, so the call does no harm while the widget is not
// shown.
void cParameterRotationHPBDefaultGUI::DrawTextField(double angle)
{
    cTurns const t = SplitTurns(angle);
    if (mDegrees != -1)
        AISetTextButtonEx(mReq, mDegrees, "%.2f", t.degrees);
    if (mTurns != -1)
        AISetTextButtonEx(mReq, mTurns, "%d", t.turns);
}

int cParameterRotationHPBDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Keeps the angle of a drag between messages. All widgets of this class share it, and each
    // slider press loads it afresh.
    static double sValue = 0.0;
    bool const slider = IsGadget(mDegreesSlider, data) || IsGadget(mTurnsSlider, data);
    switch (msg) {
    case kAIMsgValidateText:
        if (IsGadget(mDegrees, data)) {
            AITextFilterReel(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        if (IsGadget(mTurns, data)) {
            AITextFilterInteger(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        break;
    case kAIMsgGadgetDown:
        if (slider) {
            sValue = mTyped->Value().angle;
            return 1;
        }
        break;
    case kAIMsgMiniSlider:
        if (slider) {
            int const d = static_cast<AIGadgetMsg const*>(data)->step;
            // The degrees slider moves by single degrees and the other by full turns: from 30, a
            // step of 5 gives 35 on the first and a step of 1 gives 390 on the second.
            sValue += IsGadget(mDegreesSlider, data) ? double(d) : 360.0 * d;
            DrawTextField(sValue);
            return 1;
        }
        break;
    case kAIMsgGadgetUp:
        if (slider) {
            DrawTextField(sValue);
            // The value holds angle and align together, so the current align is passed along or
            // the write would change it.
            mTyped->ValueGUI(cRotationAlign{sValue, mTyped->Value().align});
            return 1;
        }
        if (IsGadget(mDegrees, data) || IsGadget(mTurns, data)) {
            // Either field holds only part of the angle, so both are read whichever one was
            // edited.
            double const angle =
                JoinTurns(AIGetTextButton(mReq, mTurns).ToInt(), AIGetTextButton(mReq, mDegrees).ToDouble());
            DrawTextField(angle);
            mTyped->ValueGUI(cRotationAlign{angle, mTyped->Value().align});
            return 1;
        }
        if (IsGadget(mAlign, data)) {
            cRotationAlign const v = mTyped->Value();
            mTyped->ValueGUI(cRotationAlign{v.angle, !v.align});
            // The box is set from the stored value, not from the value asked for, because a locked
            // parameter keeps its old align.
            AIChangeCheckBox(mReq, mAlign, mTyped->Value().align ? 1 : 0);
            return cParameterGUI::AIMsg(req, msg, data);
        }
        if (IsGadget(mLock, data)) {
            mTyped->Locked(!mTyped->Locked());
            // Redraws the lock image, and also puts the stored angle and align back into the
            // gadgets.
            ParameterChanged(cParameter::eValueChanged);
            return cParameterGUI::AIMsg(req, msg, data);
        }
        break;
    default:
        break;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterRotationHPBDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    cRotationAlign const v = mTyped->Value();
    if (mAlign != -1)
        AIChangeCheckBox(mReq, mAlign, v.align ? 1 : 0);
    DrawTextField(v.angle);
    ShowLock();
}

} // namespace nFilterStack
