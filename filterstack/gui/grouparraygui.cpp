/*
 * Draws the header row of an element list, turns popup answers into changes of the list and shows
 * the current element's widget below. Showing takes gadget identifiers from the context; hiding
 * removes the gadgets and sets the identifiers back to -1, which the other methods read as not
 * shown. BuildMenu numbers the popup lines and Choose decodes the same numbers, so the two must
 * change together. Notices from the parameter arrive in ParameterChanged, which rebuilds the child
 * widgets while the list reports an update.
 */
#include "filterstack/gui/grouparraygui.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/textrequest.h"

#include <cstring>

namespace nFilterStack {

cParameterGUIGroupArray::cParameterGUIGroupArray(cGroupGUI* owner, cParameterGroupArray* parameter, bool editing)
    : cGroupWidget(owner, parameter), mEditing(editing)
{
    BuildAllParameters(parameter->Parameters());
    Disclosed(parameter->Disclosed(), false);
    ListenToParameter();
    parameter->SetKeysChangedCB(cFunctor0(this, &cParameterGUIGroupArray::CBKeysChanged));
}

cParameterGUIGroupArray::~cParameterGUIGroupArray()
{
    // The base destructor resets only the update notice, so the keys notice is reset here;
    // otherwise the parameter would keep a functor to a deleted widget.
    mTyped->ResetKeysChangedCB();
}

void cParameterGUIGroupArray::CBKeysChanged()
{
    UpdateKeyNavButtons();
}

void cParameterGUIGroupArray::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    ShowSelf(ctx);
    ShowOneChild(ctx, mTyped->Value());
}

void cParameterGUIGroupArray::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // HideOneChild calls HideSelf first, so a separate call here would move the context down
    // twice.
    HideOneChild(ctx);
}

void cParameterGUIGroupArray::ShowSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    Disclosed(mTyped->Disclosed(), false);
    HReq* req = mReq = ctx.Req();
    // The buttons sit 2 below the top of the row, while the separator starts at the top and fills
    // the whole 20 that the row takes; HideSelf moves on by the same 20.
    int y = ctx.Y() + 2;
    cWString const& help = mTyped->HelpString();
    mDisclosure = TakeId(ctx);
    AIAddFlatButton(req, mDisclosure, ctx.Tab(0), y, 21, 16, "");
    AIChangeButtonImage(req, mDisclosure, nHierarchicalGUI::GetDisclosureArrow(Disclosed()), 0);
    AISetButtonInfo(req, mDisclosure, help);
    mName = TakeId(ctx);
    AIAddFlatButton(req, mName, ctx.Tab(1), y, ctx.Tab(3) - ctx.Tab(1), 0, "");
    AISetButtonName(req, mName, 2, mTyped->Name());
    AISetButtonInfo(req, mName, help);
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), y, ctx.Tab(5) - ctx.Tab(3) - 2, 0, "");
    AISetButtonInfo(req, mPopup, help);
    NamePopup();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    AddKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterGUIGroupArray::HideSelf(nHierarchicalGUI::cGUIContext& ctx)
{
    mReq = ctx.Req();
    RemoveHeaderIds(mReq, {&mDisclosure, &mName, &mPopup, &mSeparator});
    int y = ctx.Y();
    RemoveKeyNavButtons(ctx, y);
    ctx.AddToY(20);
}

void cParameterGUIGroupArray::NamePopup()
{
    // Notices can arrive while the header is hidden, when there is no gadget to name.
    if (mPopup == -1)
        return;
    cParameter const* current = mTyped->CurrentParameter();
    AISetButtonName(mReq, mPopup, 1, current ? current->Name() : Local(25828));
}

void cParameterGUIGroupArray::HideShownElement()
{
    if (!mChildShown || mShown < 0 || mShown >= Children().Count() || !mReq)
        return;
    // This runs outside a layout walk, so a temporary context only has to carry the requester.
    // Clearing mShown afterwards keeps a later HideOneChild from using an index that belonged to
    // the old widgets.
    nHierarchicalGUI::cGUIContext ctx(mReq, 0, 0);
    Children()[mShown]->Hide(ctx);
    mShown = -1;
}

void cParameterGUIGroupArray::ParameterChanged(cParameter::eUpdateGUIReason)
{
    // The shown element must be hidden first, because RemoveAllParameters deletes its widget and
    // the gadget identifiers held in it. Outside an update the widgets stay and only the labels,
    // key buttons and layout are refreshed.
    if (mTyped->InUpdate()) {
        HideShownElement();
        RemoveAllParameters();
        BuildAllParameters(mTyped->Parameters());
    }
    NamePopup();
    UpdateKeyNavButtons();
    Redraw();
}

PopTool* cParameterGUIGroupArray::BuildMenu() const
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    int const count = mTyped->ParameterCount();
    if (mEditing) {
        cArray<cWString> const kinds = mTyped->ParameterList();
        cWString const add = Local(25825);
        // With several kinds the slash makes each line a path under the add entry; a single kind
        // gets one plain line, marked kPopNotPath so that a slash in its name is not split.
        // Identifiers are the kind index plus 1, so the second kind answers 2.
        if (kinds.Count() > 1) {
            for (int i = 0; i < kinds.Count(); ++i)
                pop->AddLine(add + L"/" + kinds[i], i + 1, 0, nullptr);
        } else if (kinds.Count() == 1) {
            pop->AddLine(add + L" " + kinds[0], 1, kPopNotPath, nullptr);
        }
        if (count > 0) {
            pop->AddLine(Local(25824), kRename, kPopNotPath, nullptr);
            pop->AddLine(Local(25826), kDuplicate, kPopNotPath, nullptr);
            pop->AddLine(Local(25827), kDelete, kPopNotPath, nullptr);
            pop->AddSeparator();
        }
    }
    // Element lines start at kFirstElement to stay clear of the commands: the element at index 2
    // answers 1002, and Choose subtracts 1000 again.
    for (int i = 0; i < count; ++i)
        pop->AddLine(mTyped->Parameter(i)->Name(), kFirstElement + i,
                     kPopNotPath | (i == mTyped->Value() ? kPopChecked : 0), nullptr);
    return pop;
}

void cParameterGUIGroupArray::Rename()
{
    cParameter* current = mTyped->CurrentParameter();
    if (!current)
        return;
    char text[512] = {};
    cMBString const name(current->Name());
    // The buffer is zeroed and at most 511 bytes are copied, so the text stays terminated and a
    // longer name is cut.
    std::strncpy(text, name.Chars(), sizeof text - 1);
    if (HTextRequest(GetLocalString(25767), text, int(sizeof text)) != 0)
        return;
    current->Name(cWString(text, cWString::eDefault));
    if (mPopup != -1)
        AISetButtonName(mReq, mPopup, 1, current->Name());
}

void cParameterGUIGroupArray::Choose(int answer)
{
    if (answer < 0)
        return;
    if (answer >= kFirstElement) {
        if (answer - kFirstElement >= mTyped->ParameterCount())
            return;
        mTyped->ValueGUI(answer - kFirstElement);
        ParameterChanged(cParameter::eValueChanged);
        // ShowSelf copies the parameter's flag into the widget, so setting only the widget's flag
        // would be undone at the next layout.
        mTyped->Disclosed(true);
        Disclosed(true, false);
        if (mOwner)
            mOwner->Redraw();
        return;
    }
    switch (answer) {
    case kRename:
        Rename();
        return;
    case kDuplicate: {
        cParameter* source = mTyped->CurrentParameter();
        int const kind = mTyped->CurrentType();
        if (!source)
            return;
        // The source and its kind are read before NewParameter, which may move the selection. With
        // 3 elements before, the copy goes into index 3, and only if the count really grew.
        int const before = mTyped->ParameterCount();
        mTyped->NewParameter(kind);
        if (mTyped->ParameterCount() > before)
            mTyped->CopyParameter(mTyped->Parameter(before), source, kind);
        RedrawPreview();
        return;
    }
    case kDelete:
        mTyped->DeleteCurrentParameter();
        RedrawPreview();
        return;
    default:
        if (!mEditing || answer < 1 || answer > mTyped->ParameterList().Count())
            return;
        mTyped->NewParameter(answer - 1);
        mTyped->Disclosed(true);
        Disclosed(true, false);
        if (mOwner)
            mOwner->Redraw();
        RedrawPreview();
    }
}

int cParameterGUIGroupArray::AIMsgSelf(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        if (PopTool* pop = BuildMenu()) {
            int const answer = AIOpenPopup(pop->GetPop(), 0);
            // The answer is a plain number, so the menu can be freed before Choose changes the
            // list it was built from.
            FreePopTool(pop);
            Choose(answer);
        }
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mDisclosure, data)) {
        ToggleDisclosure(mDisclosure);
        return 1;
    }
    return AIKeyNavMsg(req, msg, data);
}

} // namespace nFilterStack
