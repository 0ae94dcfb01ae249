/*
 * Runs the row in which a value is typed or dragged and its variation is asked for in a dialog. A
 * press on the slider or toggle copies the parameter's pair into the shared variable that Drag
 * returns; later messages change that copy, pass it to AdjustValue and finally give it to
 * ValueGUI. The profile class reuses this Show and message handling through the virtual Drag,
 * Inset and AddPicture. It adds the curve picture and an editor, whose change callbacks redraw the
 * picture and give ValueGUI the parameter's pair again.
 */
#include "filterstack/gui/variationgui.h"

#include "core/mbstring.h"
#include "filterstack/gui/curvepicture.h"
#include "filterstack/gui/fieldnumber.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/numberrequest.h"
#include "requester/textfilters.h"

namespace nFilterStack {

// One variable serves all widgets of a class, so its content belongs to a given widget only from a
// press to the matching release.
cDoubleVariation sgValue1{0.0, 0.0};
cDoubleVariation sgValue2{0.0, 0.0};

// ---- default

cParameterDoubleVariationDefaultGUI::cParameterDoubleVariationDefaultGUI(cGroupGUI* group,
                                                                         cParameterBoundedDoubleVariation* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

void cParameterDoubleVariationDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    cWString const& help = mParameter->HelpString();
    int const tab4 = ctx.Tab(4);
    int y = ctx.Y() + 2;
    // Inset sets both where the label ends and where the toggle starts. With 23, the 20-wide
    // toggle leaves a gap of 3 before the field at tab 4; with 46, the toggle moves left and the
    // picture takes the place from -23 to -3.
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y, tab4 - ctx.Tab(1) - Inset());
    mToggle = TakeId(ctx);
    AIAddStatButton(req, mToggle, tab4 - Inset(), y, 20, 0, Local(25820));
    AISetButtonInfo(req, mToggle, help);
    AddPicture(ctx, y);
    mField = TakeId(ctx);
    AIAddTextButton(req, mField, tab4, y, 52, "");
    AISetButtonInfo(req, mField, help);
    AISetTextButtonUnit(req, mField, mParameter->UnitString());
    // Comes after both ids are taken, as ShowValue skips a widget whose id is still -1.
    ShowValue(mTyped->Value());
    mSlider = TakeId(ctx);
    AIAddMiniSlider(req, mSlider, tab4 + 55, y, "");
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 19);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterDoubleVariationDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mToggle, &mField, &mSlider, &mSeparator}, 20);
}

void cParameterDoubleVariationDefaultGUI::ShowValue(cDoubleVariation const& v)
{
    if (mToggle != -1)
        AIChangeStatButton(mReq, mToggle, v.variation != 0.0 ? 1 : 0);
    if (mField != -1)
        SetFieldNumber(mReq, mField, v.value);
}

int cParameterDoubleVariationDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    cDoubleVariation& drag = Drag();
    if (msg == kAIMsgValidateText && IsGadget(mField, data)) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (msg == kAIMsgGadgetDown && (IsGadget(mSlider, data) || IsGadget(mToggle, data))) {
        // The whole pair is loaded, so a drag keeps the variation and the dialog keeps the value.
        drag = mTyped->Value();
        return 1;
    }
    if (IsGadget(mSlider, data) && (msg == kAIMsgMiniSlider || msg == kAIMsgGadgetUp)) {
        if (msg == kAIMsgMiniSlider)
            drag.value += static_cast<AIGadgetMsg*>(data)->step;
        // AdjustValue runs before the field and ValueGUI use drag, so both see the pair as that
        // call leaves it. From a value of 5 with variation 2, a step of 3 passes 8 and 2 to it.
        mTyped->AdjustValue(drag);
        if (mField != -1)
            SetFieldNumber(mReq, mField, drag.value);
        if (msg == kAIMsgGadgetUp)
            mTyped->ValueGUI(drag);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mField, data)) {
        // Starts from the parameter's pair and not from drag, which may be left over from another
        // widget; only the value is replaced by the typed number.
        cDoubleVariation v = mTyped->Value();
        v.value = AITextButtonReal(mReq, mField);
        mTyped->AdjustValue(v);
        SetFieldNumber(mReq, mField, v.value);
        mTyped->ValueGUI(v);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mToggle, data)) {
        // The dialog works on a copy, so a negative result leaves drag, toggle and parameter as
        // they were.
        double variation = drag.variation;
        cMBString const title(mParameter->Name() + Local(25821));
        if (HDoubleRequest(title.Chars(), &variation, -10000.0, 10000.0) >= 0) {
            drag.variation = variation;
            mTyped->AdjustValue(drag);
            AIChangeStatButton(mReq, mToggle, drag.variation != 0.0 ? 1 : 0);
            mTyped->ValueGUI(drag);
        }
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterDoubleVariationDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    ShowValue(mTyped->Value());
}

// ---- with the curve picture

cParameterDoubleVariationProfileGUI::cParameterDoubleVariationProfileGUI(cGroupGUI* group,
                                                                         cParameterBoundedDoubleVariation* parameter)
    : cParameterDoubleVariationDefaultGUI(group, parameter)
{
}

void cParameterDoubleVariationProfileGUI::AddPicture(nHierarchicalGUI::cGUIContext& ctx, int y)
{
    mPicture = TakeId(ctx);
    AIAddStatButton(mReq, mPicture, ctx.Tab(4) - 23, y, mPictureWidth, mPictureHeight, "");
    AISetButtonInfo(mReq, mPicture, mParameter->HelpString());
    // The image is one unit smaller each way than the button, 19 by 15 for 20 by 16. It has to be
    // attached before ProfileUpdate, which draws into the image it gets back from the button.
    AIChangeButtonImage(mReq, mPicture, AllocBlock(mPictureWidth - 1, mPictureHeight - 1), 0);
    ProfileUpdate(&mTyped->Profile());
}

void cParameterDoubleVariationProfileGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // Lists the base slots again with mPicture among them instead of calling the base Hide, so the
    // row's 20 is passed just once.
    HideSlots(ctx, {&mLabel, &mPicture, &mToggle, &mField, &mSlider, &mSeparator}, 20);
}

void cParameterDoubleVariationProfileGUI::ProfileUpdate(cProfile const* profile)
{
    if (!mReq || mPicture == -1 || !profile)
        return;
    DrawCurvePicture(AIGetButtonImage(mReq, mPicture, 0), *profile);
    AIRefreshButton(mReq, mPicture);
}

int cParameterDoubleVariationProfileGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mPicture, data)) {
        // The editor gets the address of the parameter's own curve, and its callbacks are bound to
        // this widget, so both must outlive the open editor.
        mEditor.Open(&mTyped->Profile(), cFunctor0(this, &cParameterDoubleVariationProfileGUI::ProfileModified),
                     cFunctor0(this, &cParameterDoubleVariationProfileGUI::ProfileChanged),
                     cFunctor0(this, &cParameterDoubleVariationProfileGUI::ProfileClosed));
        return 1;
    }
    return cParameterDoubleVariationDefaultGUI::AIMsg(req, msg, data);
}

void cParameterDoubleVariationProfileGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    ProfileUpdate(&mTyped->Profile());
    cParameterDoubleVariationDefaultGUI::ParameterChanged(reason);
}

void cParameterDoubleVariationProfileGUI::ProfileModified()
{
    ProfileUpdate(&mTyped->Profile());
    // The pair given to ValueGUI is the one the parameter already has; value and variation stay
    // the same while the curve is edited.
    mTyped->ValueGUI(mTyped->Value());
}

void cParameterDoubleVariationProfileGUI::ProfileChanged()
{
    // Here ValueGUI comes first, and the full ParameterChanged then refreshes the toggle and field
    // as well as the picture.
    mTyped->ValueGUI(mTyped->Value());
    ParameterChanged(cParameter::eValueChanged);
}

void cParameterDoubleVariationProfileGUI::ProfileClosed()
{
    mEditor.Delete();
}

} // namespace nFilterStack
