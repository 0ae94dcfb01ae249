/*
 * Shows and edits an image source and an image channel, each on its own panel line. Show creates
 * the gadgets and Hide removes them, and both move the layout by the same height. AIMsg turns a
 * press into a popup menu or a slider drag; the chosen line goes to a Choose method, which changes
 * a copy of the value and writes it back through ValueGUI. ParameterChanged then reads the
 * parameter again to refresh the button names and the thumbnail. The image source widgets share
 * sgValue for setting choices and offset drags, so it is loaded from the parameter before each
 * edit.
 */
#include "filterstack/gui/imagesourcegui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "project/himage.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textfilters.h"

namespace nFilterStack {

cImageSource sgValue;

namespace {

// The lines of each setting popup.
int const kSettingLines[4][6] = {{25870, 25872, 25873, 25874, 25875, 25876},
                                 {25870, 25871, 25872, 25875, 25876, 25877},
                                 {25870, 25872, 25873, 25874, 25875, 25877},
                                 {26809, 26810, 26811, 26812, 0, 0}};

// The flip row ends in two zero fillers. This count keeps them out of the menu and out of the
// answers ChooseSetting accepts.
int SettingCount(cParameterImageSourceDefaultGUI::eSetting setting)
{
    return setting == cParameterImageSourceDefaultGUI::kFlip ? 4 : 6;
}

// Runs a popup built by the caller, frees it; the answer, -1 without a popup.
int OpenAndFree(PopTool* pop)
{
    // A failed allocation gives the same kind of negative answer that the Choose methods ignore,
    // so callers need no check of their own.
    if (!pop)
        return -1;
    int const answer = AIOpenPopup(pop->GetPop(), 0);
    FreePopTool(pop);
    return answer;
}

} // namespace

// The longer side of the image fills the box and the other side is scaled and centred. For 1920 x
// 1080 in 60 x 60 the height is 1080 * 60 / 1920 = 33, and y is (60 - 33) / 2 = 13. Comparing w
// with h alone suffices because Show allocates a square thumbnail. An empty image gives an empty
// rectangle, which also keeps the divisions from meeting zero.
cThumbRect FitThumbnail(int w, int h, int tw, int th)
{
    if (w <= 0 || h <= 0)
        return {0, 0, 0, 0};
    if (w > h) {
        // The product is formed in long long so that large image sizes can't overflow int. A very
        // flat image can round down to height 0, which DrawThumbnail checks for.
        int const height = int(static_cast<long long>(h) * tw / w);
        return {0, (th - height) / 2, tw, height};
    }
    int const width = int(static_cast<long long>(w) * th / h);
    return {(tw - width) / 2, 0, width, th};
}

// ---- image source

cParameterImageSourceDefaultGUI::cParameterImageSourceDefaultGUI(cGroupGUI* parent, cParameterImageSource* p)
    : cSimpleParameterGUI(parent, p)
{
}

// Before the first Show these ids are -1. The default case serves kFlip.
int cParameterImageSourceDefaultGUI::PopupId(eSetting setting) const
{
    switch (setting) {
    case kPreBehavior: return mPre;
    case kBehavior: return mBehavior;
    case kPostBehavior: return mPost;
    default: return mFlip;
    }
}

void cParameterImageSourceDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    // The requester is kept because NameSettings and DrawThumbnail reach the gadgets through mReq,
    // also long after Show has returned.
    HReq* req = mReq = ctx.Req();
    int const top = ctx.Y();
    cImageSource const v = mTyped->Value();
    cWString const& help = mParameter->HelpString();
    int const w1 = ctx.Tab(3) - ctx.Tab(1) - 1;
    int const w2 = ctx.Tab(4) - ctx.Tab(3) - 1;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), top + 2, w1);
    mSource = TakeId(ctx);
    AIAddPopupButton(req, mSource, ctx.Tab(3), top + 2, 181, 0, "");
    AISetButtonName(req, mSource, 1, v.Name());
    AISetButtonInfo(req, mSource, help);
    mThumbnail = TakeId(ctx);
    AIAddInvertButton(req, mThumbnail, ctx.Tab(1), top + 22, w1, w1, "");
    AISetButtonInfo(req, mThumbnail, help);
    // The button needs its image block before DrawThumbnail runs, since that method fetches the
    // block from the button and gives up without one.
    AIChangeButtonImage(req, mThumbnail, AllocBlock(w1 - 1, w1 - 1), 0);
    DrawThumbnail();
    // Creates the label of a setting but only reserves the id of its control; the caller must then
    // create the control with that id. Both slots are passed by reference so that the members
    // receive the ids.
    auto row = [&](int& label, int text, int& control, int y) {
        label = TakeId(ctx);
        AIAddFlatButton(req, label, ctx.Tab(3), y, w2, 0, "");
        AISetButtonName(req, label, 2, Local(text));
        AISetButtonInfo(req, label, help);
        control = TakeId(ctx);
    };
    auto popup = [&](int id, int y) {
        AIAddPopupButton(req, id, ctx.Tab(4), y, 74, 0, "");
        AISetButtonInfo(req, id, help);
    };
    row(mPreLabel, 25850, mPre, top + 22);
    popup(mPre, top + 22);
    row(mBehaviorLabel, 25852, mBehavior, top + 42);
    popup(mBehavior, top + 42);
    row(mPostLabel, 25851, mPost, top + 62);
    popup(mPost, top + 62);
    row(mOffsetLabel, 25853, mOffset, top + 82);
    AIAddTextButton(req, mOffset, ctx.Tab(4), top + 82, 52, "");
    AISetButtonInfo(req, mOffset, help);
    mOffsetSlider = TakeId(ctx);
    AIAddMiniSlider(req, mOffsetSlider, ctx.Tab(4) + 55, top + 82, "");
    AISetButtonInfo(req, mOffsetSlider, help);
    row(mFlipLabel, 26820, mFlip, top + 102);
    popup(mFlip, top + 102);
    // Names are set once the control ids are known, because NameSettings skips a slot that still
    // holds -1.
    NameSettings();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), top, 120);
    // Six rows of 20 make up this height: the source row at 2 and the settings at 22 to 102. Hide
    // adds the same 120, so a new row has to change both.
    ctx.AddToY(120);
}

void cParameterImageSourceDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // No key buttons to remove.
    mReq = ctx.Req();
    for (int* id : {&mLabel, &mThumbnail, &mSource, &mPreLabel, &mPre, &mBehaviorLabel, &mBehavior, &mPostLabel,
                    &mPost, &mOffsetLabel, &mOffset, &mOffsetSlider, &mFlipLabel, &mFlip, &mSeparator})
        RemoveSlot(mReq, *id, ctx);
    ctx.AddToY(120);
}

// Each slot is tested because the parameter's callback is installed in the constructor, so a
// change notice can come before Show has created the buttons.
void cParameterImageSourceDefaultGUI::NameSettings()
{
    cImageSource const v = mTyped->Value();
    if (mSource != -1)
        AISetButtonName(mReq, mSource, 1, v.Name());
    if (mPre != -1)
        AISetButtonName(mReq, mPre, 1, v.PreBehaviorName());
    if (mBehavior != -1)
        AISetButtonName(mReq, mBehavior, 1, v.BehaviorName());
    if (mPost != -1)
        AISetButtonName(mReq, mPost, 1, v.PostBehaviorName());
    if (mFlip != -1)
        AISetButtonName(mReq, mFlip, 1, v.FlipName());
    if (mOffset != -1)
        AISetTextButtonEx(mReq, mOffset, "%d", v.Offset());
}

void cParameterImageSourceDefaultGUI::DrawThumbnail()
{
    if (mThumbnail == -1)
        return;
    RGBABlock* thumb = AIGetButtonImage(mReq, mThumbnail, 0);
    if (!thumb)
        return;
    // The fitted image may leave bars uncovered, and there may be no image at all, so the old
    // picture has to go first.
    thumb->Clear();
    // The aspect is set on a local copy, as it concerns this drawing and not the parameter's
    // value.
    cImageSource source = mTyped->Value();
    source.RenderAspect(1.0);
    // Without a block the thumbnail stays cleared and is still refreshed below. A block that was
    // obtained must be unlocked after the blit.
    RGBABlock* block = source.LockImageSourceBlock(HImage.page, true, false);
    if (block) {
        cThumbRect const r = FitThumbnail(block->width, block->height, thumb->width, thumb->height);
        if (r.w > 0 && r.h > 0)
            nField::Blit(block, nField::kFrame, thumb, nField::kFrame, r.x, r.y, r.w, r.h);
        cImageSource::UnlockImageSourceBlock(block);
    }
    AIRefreshButton(mReq, mThumbnail);
}

PopTool* cParameterImageSourceDefaultGUI::BuildSettingMenu(eSetting setting)
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    // The enum value picks the table row, so kSettingLines must keep the order of eSetting. The
    // line's index becomes its id, which comes back as the answer in ChooseSetting.
    for (int i = 0; i < SettingCount(setting); ++i)
        pop->AddLine(Local(kSettingLines[setting][i]), i, kPopNotPath, nullptr);
    return pop;
}

void cParameterImageSourceDefaultGUI::ChooseSetting(eSetting setting, int answer)
{
    if (answer < 0 || answer >= SettingCount(setting))
        return;
    // Starting from the present value keeps the other settings as they are when one is changed.
    sgValue = mTyped->Value();
    switch (setting) {
    case kPreBehavior: sgValue.PreBehavior(answer); break;
    case kBehavior: sgValue.Behavior(answer); break;
    case kPostBehavior: sgValue.PostBehavior(answer); break;
    // The answer combines two flags: 0 flips nothing, 1 flips X, 2 flips Y and 3 flips both.
    case kFlip:
        sgValue.FlipX(answer == 1 || answer == 3);
        sgValue.FlipY(answer == 2 || answer == 3);
        break;
    }
    // The write comes before the notice, because the refresh reads the names and the picture from
    // the parameter.
    mTyped->ValueGUI(sgValue);
    ParameterChanged(cParameter::eValueChanged);
}

void cParameterImageSourceDefaultGUI::ChooseSource(int answer)
{
    if (answer < 0)
        return;
    // Type is tried on a copy, so a refused choice leaves both the parameter and the display
    // untouched.
    cImageSource v = mTyped->Value();
    if (v.Type(answer)) {
        mTyped->ValueGUI(v);
        ParameterChanged(cParameter::eValueChanged);
    }
}

int cParameterImageSourceDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown) {
        if (IsGadget(mSource, data)) {
            // This copy serves to build the menu, with the present type passed along; ChooseSource
            // reads the value afresh once the popup has closed.
            cImageSource v = mTyped->Value();
            ChooseSource(OpenAndFree(v.DoPopup(v.Type())));
            return 1;
        }
        for (eSetting s : {kPreBehavior, kBehavior, kPostBehavior, kFlip})
            if (IsGadget(PopupId(s), data)) {
                ChooseSetting(s, OpenAndFree(BuildSettingMenu(s)));
                return 1;
            }
        // Loads the start value of the drag. There is no return here: the message goes on to the
        // base class, which answers 0 to a press.
        if (IsGadget(mOffsetSlider, data))
            sgValue = mTyped->Value();
    }
    if (msg == kAIMsgMiniSlider && IsGadget(mOffsetSlider, data)) {
        // Steps are relative and add up in sgValue. With a start offset of 10, steps of 1, 1 and
        // -3 end at 9.
        sgValue.Offset(sgValue.Offset() + static_cast<AIGadgetMsg const*>(data)->step);
        mTyped->AdjustValue(sgValue);
        AISetTextButtonEx(mReq, mOffset, "%d", sgValue.Offset());
        return 1;
    }
    // The release adds no step; it passes on the sum collected so far and then writes it through
    // ValueGUI.
    if (msg == kAIMsgGadgetUp && IsGadget(mOffsetSlider, data)) {
        mTyped->AdjustValue(sgValue);
        AISetTextButtonEx(mReq, mOffset, "%d", sgValue.Offset());
        mTyped->ValueGUI(sgValue);
        return 1;
    }
    if (msg == kAIMsgValidateText && IsGadget(mOffset, data)) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mOffset, data)) {
        // The text is shown again as the number that was read from it, so the field matches what
        // gets written.
        int const n = AIGetTextButton(mReq, mOffset).ToInt();
        AISetTextButtonEx(mReq, mOffset, "%d", n);
        cImageSource v = mTyped->Value();
        v.Offset(n);
        mTyped->ValueGUI(v);
        ParameterChanged(cParameter::eValueChanged);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

// The names and the thumbnail are refreshed for every reason, including a change of keys alone.
// The key button update in the base finds no buttons here, since Show adds none.
void cParameterImageSourceDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    NameSettings();
    DrawThumbnail();
}

// ---- image channel

cParameterImageChannelDefaultGUI::cParameterImageChannelDefaultGUI(cGroupGUI* parent, cParameterImageChannel* p)
    : cSimpleParameterGUI(parent, p)
{
}

void cParameterImageChannelDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y, ctx.Tab(3) - ctx.Tab(1) - 1);
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), y, 181, 0, "");
    AISetButtonInfo(req, mPopup, mParameter->HelpString());
    // Needs mPopup to be set already, as it does nothing while the id is -1.
    ChannelChanged();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterImageChannelDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mPopup, &mSeparator}, 20);
}

void cParameterImageChannelDefaultGUI::ChannelChanged()
{
    if (mPopup != -1)
        AISetButtonName(mReq, mPopup, 1, mTyped->Value().name);
}

PopTool* cParameterImageChannelDefaultGUI::BuildMenu()
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    // The six texts are numbered 25835 to 25840 in a row, and the ids 0 to 5 are stored unchanged
    // as the channel's kind by Choose.
    for (int i = 0; i < 6; ++i)
        pop->AddLine(Local(25835 + i), i, kPopNotPath, nullptr);
    return pop;
}

void cParameterImageChannelDefaultGUI::Choose(int answer)
{
    if (answer < 0 || answer > 5)
        return;
    cImageChannel v = mTyped->Value();
    v.kind = answer;
    // DoName runs after the kind is set and before the write, because the popup button shows the
    // name held in the value.
    v.DoName();
    mTyped->ValueGUI(v);
    ParameterChanged(cParameter::eValueChanged);
}

int cParameterImageChannelDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        // If the menu can't be built, Choose receives -1 and writes nothing, but the press still
        // counts as handled.
        Choose(OpenAndFree(BuildMenu()));
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterImageChannelDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    ChannelChanged();
}

} // namespace nFilterStack
