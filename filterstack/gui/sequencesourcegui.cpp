/*
 * Lets the user pick a sequence source and its handle, and looks after the context used to place a
 * handle by hand. Menu answers go to ChooseSource and ChooseHandle, which change a copy of the
 * value and hand it to ValueGUI. Placing by hand is different: ChooseHandle creates a context,
 * installs it in the panel, and the value is written only when HandleSet receives the release. The
 * widget owns that context through mContext, or through mAborted after the panel has stopped it,
 * and Hide and the destructor clear both.
 */
#include "filterstack/gui/sequencesourcegui.h"

#include "core/localstring.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/sethandlemeta.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"

namespace nFilterStack {

namespace {

// The text of each handle type; the popup lists them in this order of texts.
int HandleText(int type)
{
    // Indexed by handle type, and not in rising order: type 3 has text 25714, type 4 has 25713 and
    // type 5 has 25719. A type outside 0 to 9 gets the first text.
    static int const texts[10] = {25710, 25711, 25712, 25714, 25713, 25719, 25715, 25716, 25717, 25718};
    return type >= 0 && type < 10 ? texts[type] : 25710;
}

// Handle types in menu order. Type 5 is moved to the end, so a line's position differs from its
// type from there on.
int const kHandleLines[10] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 5};

} // namespace

cParameterSequenceSourceDefaultGUI::cParameterSequenceSourceDefaultGUI(cGroupGUI* parent,
                                                                       cParameterSequenceSource* p, bool handleRow)
    : cSimpleParameterGUI(parent, p), mHandleRow(handleRow)
{
}

// The context calls back into this widget, so it must not outlive it.
cParameterSequenceSourceDefaultGUI::~cParameterSequenceSourceDefaultGUI()
{
    EndPlacement();
    FreeAborted();
}

void cParameterSequenceSourceDefaultGUI::FreeAborted()
{
    delete mAborted;
    mAborted = nullptr;
}

void cParameterSequenceSourceDefaultGUI::EndPlacement()
{
    cSetHandleMetaContext* context = mContext;
    if (!context)
        return;
    // Uninstalling may make the panel stop the context, which reports code 3 to HandleSet. The
    // flag makes HandleSet ignore that report; otherwise the context would also be put in mAborted
    // and be deleted a second time later.
    mEnding = true;
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->UninstallAltMeta(context);
    mEnding = false;
    mContext = nullptr;
    delete context;
}

void cParameterSequenceSourceDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const top = ctx.Y();
    cSequenceSource const* s = mTyped->ValuePtr();
    cWString const& help = mParameter->HelpString();
    int const w1 = ctx.Tab(3) - ctx.Tab(1) - 1;
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), top + 2, w1);
    mSource = TakeId(ctx);
    AIAddPopupButton(req, mSource, ctx.Tab(3), top + 2, 181, 0, "");
    AISetButtonName(req, mSource, 1, s->Name());
    AISetButtonInfo(req, mSource, help);
    int row = top + 22;
    // These gadgets exist only if the source was a file when Show ran; ParameterChanged does not
    // add or remove them.
    if (s->Type() == cSequenceSource::kFile) {
        mFileButton = TakeId(ctx);
        AIAddDialogButton(req, mFileButton, ctx.Tab(3), top + 22, 181, 0, GetLocalString(25721));
        AISetButtonInfo(req, mFileButton, help);
        mFileName = TakeId(ctx);
        AIAddTextButton(req, mFileName, ctx.Tab(3), top + 42, 181, "");
        AILockTextButton(req, mFileName, 1);
        AISetTextButton(req, mFileName, s->FileName());
        AISetButtonInfo(req, mFileName, help);
        row = top + 62;
    }
    if (mHandleRow) {
        mHandleLabel = TakeId(ctx);
        AIAddFlatButton(req, mHandleLabel, ctx.Tab(1), row, w1, 0, "");
        AISetButtonName(req, mHandleLabel, 2, Local(25720));
        AISetButtonInfo(req, mHandleLabel, help);
        mHandle = TakeId(ctx);
        AIAddPopupButton(req, mHandle, ctx.Tab(3), row, 181, 0, "");
        AISetButtonInfo(req, mHandle, help);
        DrawHandleType();
    }
    // The height depends on the handle row alone, not on the source type: 60 covers rows at 2, 22
    // and 42, and 80 adds the one at 62.
    mHeight = mHandleRow ? 80 : 60;
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), top, mHeight);
    ctx.AddToY(mHeight);
}

void cParameterSequenceSourceDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    EndPlacement();
    FreeAborted();
    mReq = ctx.Req();
    for (int* id : {&mLabel, &mSource, &mFileButton, &mFileName, &mHandle, &mHandleLabel, &mSeparator})
        if (*id != -1)
            RemoveSlot(mReq, *id, ctx);
    // Uses the height kept from Show, so both passes advance by the same amount.
    ctx.AddToY(mHeight);
}

void cParameterSequenceSourceDefaultGUI::DrawHandleType()
{
    if (mHandle != -1)
        AISetButtonName(mReq, mHandle, 1, Local(HandleText(mTyped->ValuePtr()->HandleType())));
}

void cParameterSequenceSourceDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mSource != -1)
        AISetButtonName(mReq, mSource, 1, mTyped->ValuePtr()->Name());
    DrawHandleType();
}

bool cParameterSequenceSourceDefaultGUI::AskFile(cWString& path) const
{
    // The current file name goes in as the starting path and the chosen one comes back in the same
    // string.
    path = mTyped->ValuePtr()->FileName();
    return nFilterStackHooks::BrowseFile(Local(25898), path);
}

void cParameterSequenceSourceDefaultGUI::ChooseSource(int answer)
{
    if (answer < 0)
        return;
    cSequenceSource s = mTyped->Value();
    if (answer == cSequenceSource::kFile) {
        cWString path;
        if (!AskFile(path))
            return;
        s.Type(cSequenceSource::kFile, s.ProjectID(), s.LayerID(), path, false);
        mTyped->ValueGUI(s);
        // The file rows may not exist yet, and ParameterChanged only renames buttons, so a redraw
        // is asked for.
        Redraw();
        return;
    }
    if (answer >= cSequenceSource::kProjectAt && answer <= 3000) {
        // When the source does not accept the project, the parameter stays untouched.
        if (!s.Type(answer, false))
            return;
        mTyped->ValueGUI(s);
        Redraw();
        return;
    }
    s.Type(cSequenceSource::eSrcType(answer), s.ProjectID(), s.LayerID(), s.FileName(), false);
    mTyped->ValueGUI(s);
    ParameterChanged(cParameter::eValueChanged);
}

void cParameterSequenceSourceDefaultGUI::BrowseFile()
{
    cWString path;
    if (!AskFile(path))
        return;
    cSequenceSource s = mTyped->Value();
    s.Type(cSequenceSource::eSrcType(s.Type()), s.ProjectID(), s.LayerID(), path, false);
    mTyped->ValueGUI(s);
    ParameterChanged(cParameter::eValueChanged);
}

PopTool* cParameterSequenceSourceDefaultGUI::BuildHandleMenu()
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return nullptr;
    // Each line carries its handle type as the answer, so ChooseHandle needs no mapping back from
    // menu position.
    for (int line : kHandleLines)
        pop->AddLine(Local(HandleText(line)), line, kPopNotPath, nullptr);
    return pop;
}

void cParameterSequenceSourceDefaultGUI::ChooseHandle(int answer)
{
    if (answer < 0 || answer > 9)
        return;
    cSequenceSource s = mTyped->Value();
    s.HandleType(cSequenceSource::eHandleType(answer));
    if (answer != cSequenceSource::kByHand) {
        mTyped->ValueGUI(s);
    } else if (!mContext) {
        FreeAborted();
        cStackGUI* panel = GetCurrentStackGUI();
        using tSelf = cParameterSequenceSourceDefaultGUI;
        // The panel's preview state is read here, before Preview(true) below changes it, so that
        // the context can restore the old state when deleted.
        mContext = new cSetHandleMetaContext(mParameter->Filter(), this, s,
                                             cSetHandleMetaContext::tCallback(this, &tSelf::HandleSet),
                                             panel && panel->Preview());
        if (panel) {
            panel->Preview(true);
            panel->InstallAltMeta(mContext);
        }
    }
    // Reads the stored type, so during a placement by hand the popup still names the previous
    // handle.
    DrawHandleType();
}

void cParameterSequenceSourceDefaultGUI::HandleSet(cSequenceSource source, int code)
{
    // EndPlacement deletes the context that is making this call. The source arrives by value, so
    // it does not depend on the context, and it is written first. Codes 0 and 1 change nothing
    // here.
    if (code == 2) {
        mTyped->ValueGUI(source);
        EndPlacement();
    } else if (code == 3 && mContext && !mEnding) {
        // Aborted by the panel while this context's call runs: freed later.
        FreeAborted();
        mAborted = mContext;
        mContext = nullptr;
    }
}

int cParameterSequenceSourceDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // A new press or release comes after the call that aborted the context, so it can be deleted
    // now.
    if (msg == kAIMsgGadgetDown || msg == kAIMsgGadgetUp)
        FreeAborted();
    if (msg == kAIMsgGadgetDown && IsGadget(mSource, data)) {
        // A default source serves just to build the menu; the parameter's own value is not
        // involved.
        cSequenceSource probe;
        PopTool* pop = probe.DoPopup(0);
        int answer = -1;
        if (pop) {
            answer = AIOpenPopup(pop->GetPop(), 0);
            delete pop;
        }
        ChooseSource(answer);
        return 1;
    }
    if (msg == kAIMsgGadgetUp && IsGadget(mFileButton, data)) {
        BrowseFile();
        return 1;
    }
    if (msg == kAIMsgGadgetDown && IsGadget(mHandle, data)) {
        // Stays -1 if no menu could be allocated, and ChooseHandle ignores negative answers.
        int answer = -1;
        if (PopTool* pop = BuildHandleMenu()) {
            answer = AIOpenPopup(pop->GetPop(), 0);
            FreePopTool(pop);
        }
        ChooseHandle(answer);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

} // namespace nFilterStack
