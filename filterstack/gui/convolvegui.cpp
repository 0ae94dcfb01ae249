#include "filterstack/gui/convolvegui.h"

#include "core/printf.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/widgettools.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/reqpos.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"

namespace nFilterStack {

int sgReqX = 300;
int sgReqY = 200;

namespace {

constexpr int kFieldWidth = 48;

// The place of field i of n along one side: from 4 by step, the middle one
// moved 2 further and followed by a step 2 longer.
int FieldPlace(int i, int n, int step)
{
    int const middle = n / 2;
    return 4 + i * step + (i >= middle ? 2 : 0) + (i > middle ? 2 : 0);
}

} // namespace

int AIEditFonc(HReq* req, int msg, void* data)
{
    auto* widget = static_cast<cParameterConvolveMatrixDefaultGUI*>(AIGetUserData(req));
    return widget ? widget->AIMatrixMsg(req, msg, data) : 0;
}

cParameterConvolveMatrixDefaultGUI::cParameterConvolveMatrixDefaultGUI(cGroupGUI* group,
                                                                       cParameterConvolveMatrix* parameter)
    : cSimpleParameterGUI(group, parameter)
{
}

cParameterConvolveMatrixDefaultGUI::~cParameterConvolveMatrixDefaultGUI()
{
    HReq* const editor = mEditor;
    mEditor = nullptr;
    if (editor)
        AICloseReq(editor);
}

int cParameterConvolveMatrixDefaultGUI::FieldX(int column, int n)
{
    return FieldPlace(column, n, 50);
}

int cParameterConvolveMatrixDefaultGUI::FieldY(int row, int n)
{
    return FieldPlace(row, n, 18);
}

void cParameterConvolveMatrixDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const tab3 = ctx.Tab(3);
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(1), ctx.Y() + 4, tab3 - ctx.Tab(1) - 1);
    mOpen = TakeId(ctx);
    AIAddDialogButton(req, mOpen, tab3, ctx.Y() + 3, ctx.Tab(5) - tab3 - 2, 0, "");
    AISetButtonName(req, mOpen, 0, cWString(L"@Open"));
    AIChangeStatButton(req, mOpen, mEditor ? 1 : 0);
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), ctx.Y(), 19);
    ctx.AddToY(20);
}

void cParameterConvolveMatrixDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mOpen, &mSeparator}, 20);
}

void cParameterConvolveMatrixDefaultGUI::OpenEdit()
{
    cConvolveMatrix const matrix = mTyped->Value();
    int const n = matrix.Size();
    int const screenWidth = HImage.screen ? HImage.screen->width : 0;
    // A damaged matrix must not make a field per weight past what a screen holds.
    if (n < 1 || 50LL * n + 12 > screenWidth)
        return;
    mEditor = AIOpenReq(50 * n + 12, 18 * n + 12, sgReqX, sgReqY, 0, "@Convolve Matrix", AIEditFonc);
    if (!mEditor)
        return;
    mEditorSize = n;
    AIPutUserData(mEditor, this);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            int const id = r * n + c + 1;
            AIAddTextButton(mEditor, id, FieldX(c, n), FieldY(r, n), kFieldWidth, "");
            AISetTextButton(mEditor, id, cPrintf(L"%g", matrix.Values()[id - 1]));
        }
}

int cParameterConvolveMatrixDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgGadgetUp && IsGadget(mOpen, data)) {
        if (mEditor)
            AICloseReq(mEditor);
        else
            OpenEdit();
        AIChangeStatButton(mReq, mOpen, mEditor ? 1 : 0);
        return 1;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

int cParameterConvolveMatrixDefaultGUI::AIMatrixMsg(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgValidateText && data) {
        AITextFilterReel(static_cast<AITextMsg*>(data)->text);
    } else if (msg == kAIMsgGadgetUp && data) {
        int const k = GadgetId(data);
        cConvolveMatrix matrix = mTyped->Value();
        long long const count = (long long)mEditorSize * mEditorSize;
        if (k >= 1 && k <= count && k <= matrix.Values().Count()) {
            matrix.Values()[k - 1] = AIGetTextButton(req, k).ToDouble();
            mTyped->ValueGUI(matrix);
        }
    } else if (msg == kAIMsgAskClose) {
        AIGetReqPos(req, &sgReqX, &sgReqY);
        if (mEditor == req) {
            mEditor = nullptr;
            if (mOpen != -1)
                AIChangeStatButton(mReq, mOpen, 0);
        }
    }
    return 1;
}

void cParameterConvolveMatrixDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    if (mOpen != -1)
        AIChangeStatButton(mReq, mOpen, mEditor ? 1 : 0);
    if (mEditor) {
        cConvolveMatrix const matrix = mTyped->Value();
        long long const count = (long long)mEditorSize * mEditorSize;
        for (int k = 1; k <= count && k <= matrix.Values().Count(); ++k)
            AISetTextButton(mEditor, k, cPrintf(L"%g", matrix.Values()[k - 1]));
    }
    cParameterGUI::ParameterChanged(reason);
}

} // namespace nFilterStack
