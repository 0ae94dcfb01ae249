/*
 * Shows a font parameter as a label and a popup button, and writes the chosen font back to the
 * parameter. The font's index in the text tool's list links the steps: BuildMenu uses it as the
 * line's id, and Choose looks up name, script and style by it. The list must therefore keep its
 * order while the menu is open.
 */
#include "filterstack/gui/fontgui.h"

#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/custombrush/fontlist.h"

namespace nFilterStack {

void cParameterFontDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const y = ctx.Y() + 2;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), y, ctx.Tab(3) - ctx.Tab(1) - 1);
    mPopup = TakeId(ctx);
    AIAddPopupButton(req, mPopup, ctx.Tab(3), y, 181, 0, "");
    AISetButtonInfo(req, mPopup, mParameter->HelpString());
    ShowName();
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 20);
    ctx.AddToY(20);
}

void cParameterFontDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    // The 20 matches the height that Show added for this row.
    HideSlots(ctx, {&mLabel, &mPopup, &mSeparator}, 20);
}

PopTool* cParameterFontDefaultGUI::BuildMenu()
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    // The list has no count; the first null name ends it.
    for (int i = 0; char const* name = TextTool_EnumFontList(i); ++i)
        pop->AddLine(name, i, kPopNotPath, nullptr);
    return pop;
}

void cParameterFontDefaultGUI::Choose(int answer)
{
    // A negative answer is never looked up, and an index past the end gives a null name. Both
    // leave the parameter unchanged.
    char const* name = answer >= 0 ? TextTool_EnumFontList(answer) : nullptr;
    if (!name)
        return;
    cFontInfo font;
    font.name = cWString(name, cWString::eDefault);
    font.id = FindFontIDFromFontName(name);
    font.charset = int(TextTool_DefaultScript(answer));
    font.style = int(TextTool_DefaultStyle(answer));
    mTyped->ValueGUI(font);
    ParameterChanged(cParameter::eValueChanged);
}

int cParameterFontDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetDown && IsGadget(mPopup, data)) {
        if (PopTool* pop = BuildMenu()) {
            // With no fonts listed, no popup opens and -1 makes Choose do nothing.
            int const answer = pop->Count() > 0 ? AIOpenPopup(pop->GetPop(), 0) : -1;
            FreePopTool(pop);
            Choose(answer);
        }
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterFontDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    // Refreshes the button's text after a change, whether it came from this menu or from
    // elsewhere.
    ShowName();
}

void cParameterFontDefaultGUI::ShowName()
{
    // The id is -1 before the first Show, when there is no button to name.
    if (mPopup != -1)
        AISetButtonName(mReq, mPopup, 1, mTyped->Value().name);
}

} // namespace nFilterStack
