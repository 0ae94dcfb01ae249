/*
 * Runs a window of four views: it opens at its stored place, lays the views out in quarters, hands
 * messages to them and takes everything down again. The requester finds its object through its
 * user data, so clearing that data is what cuts the two apart before closing. Redraw requests
 * merely raise a flag, and RefreshCB, which Open registers as a post event, does the drawing
 * later.
 */
#include "filterstack/meta/mpc3dview/mpc3dview.h"

#include "core/functor.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "platform/platformhooks.h"
#include "platform/screen.h"
#include "requester/aievents.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace nFilterStack {

namespace {

cWString const kSection(L"MPC3Dview");
constexpr int kPrefText = 255;

cWString Decimal(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    return cWString(text, cWString::eDefault);
}

// The key as a decimal integer from its leading digits (a sign allowed; none
// gives 0, too many digits the nearest int); def when the key is missing.
int ReadInt(wchar_t const* key, int def)
{
    char text[kPrefText + 1] = {};
    // The default travels as decimal text, so a missing key runs through the same parsing as a
    // stored one.
    nPlatformHooks::LoadPrefString(kSection, cWString(key), text, Decimal(def), kPrefText);
    char const* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool const negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long v = 0;
    // The cap of 2^40 lies above INT_MAX, yet leaves ample room for the next multiplication by
    // ten. A run of twenty nines therefore stays at 2^40 and ends as INT_MAX in the clamp below.
    for (; *p >= '0' && *p <= '9'; ++p)
        v = std::min<long long>(v * 10 + (*p - '0'), 1LL << 40);
    v = negative ? -v : v;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void WriteInt(wchar_t const* key, int v)
{
    nPlatformHooks::SavePrefString(kSection, cWString(key), Decimal(v));
}

} // namespace

int AIMessage(HReq* requester, int message, void* data)
{
    // Once the user data is cleared during closing, late messages end here with the answer 1.
    auto* view = static_cast<cFSFMultiPlaneCamera3DView*>(AIGetUserData(requester));
    return view ? view->AIMsg(requester, message, data) : 1;
}

cFSFMultiPlaneCamera3DView::cFSFMultiPlaneCamera3DView(cFSFMultiPlaneCamera* filter, cParameter* planes)
    : mFilter(filter), mPlanes(planes)
{
    // Bases 1000 apart keep the gadget ids, base + 3 to base + 10, distinct. The index fixes the
    // quarter: top left, top right, bottom left, bottom right.
    mViews[0] = new cViewGUI(this, 1000, kLeft);
    mViews[1] = new cViewGUI(this, 2000, kFront);
    mViews[2] = new cViewGUI(this, 3000, kPerspective);
    mViews[3] = new cViewGUI(this, 4000, kTop);
}

cFSFMultiPlaneCamera3DView::~cFSFMultiPlaneCamera3DView()
{
    // Null here when the window was closed by the user, as kAIMsgAskClose has already saved the
    // place. Otherwise the links are cut before AICloseReq, so that messages sent while closing
    // don't reach an object being destroyed.
    if (mRequester) {
        SavePlace();
        HReq* const requester = mRequester;
        mRequester = nullptr;
        AIPutUserData(requester, nullptr);
        AICloseReq(requester);
    }
    // The registered functor holds this pointer and must not outlive it.
    AIUnregisterPostEvent(cFunctor0(this, &cFSFMultiPlaneCamera3DView::RefreshCB));
    for (cViewGUI* view : mViews) {
        view->owner = nullptr;
        view->requester = nullptr;
        view->image = nullptr;
        delete view;
    }
}

void cFSFMultiPlaneCamera3DView::SavePlace()
{
    AIGetReqPos(mRequester, &mX, &mY);
    AIGetReqSize(mRequester, &mWidth, &mHeight);
    WriteInt(L"WIN_X", mX);
    WriteInt(L"WIN_Y", mY);
    WriteInt(L"WIN_W", mWidth);
    WriteInt(L"WIN_H", mHeight);
}

void cFSFMultiPlaneCamera3DView::Open()
{
    if (mRequester && IsValidReq(mRequester)) {
        AIReqToFront(mRequester, 1);
        return;
    }
    // A damaged preference must not open a window without room for its views.
    mWidth = ReadInt(L"WIN_W", mWidth);
    mHeight = ReadInt(L"WIN_H", mHeight);
    // The size is settled first because the default position depends on it. The second fit below
    // checks the position read from the preferences.
    AIFitStoredPlace(&mX, &mY, &mWidth, &mHeight, kMinWidth, kMinHeight, kOpenResizable);
    AIReqDefaultPos(&mX, &mY, mWidth, mHeight);
    mX = ReadInt(L"WIN_X", mX);
    mY = ReadInt(L"WIN_Y", mY);
    AIFitStoredPlace(&mX, &mY, &mWidth, &mHeight, kMinWidth, kMinHeight, kOpenResizable);
    mRequester = AIOpenReq(mWidth, mHeight, mX, mY, kOpenResizable, GetLocalString(44629), AIMessage);
    if (mRequester) {
        AIPutUserData(mRequester, this);
        CreateButtons();
    }
    AIRegisterPostEvent(cFunctor0(this, &cFSFMultiPlaneCamera3DView::RefreshCB));
}

void cFSFMultiPlaneCamera3DView::CreateButtons()
{
    // At 800 by 600 each view is 396 by 296, with the left ones at x 2 and the right ones at 400,
    // which leaves a gap of two pixels between them.
    int const hw = mWidth / 2, hh = mHeight / 2;
    int const w = hw - 4, h = hh - 4;
    mViews[0]->CreateButtons(mRequester, 2, 2, w, h);
    mViews[1]->CreateButtons(mRequester, hw, 2, w, h);
    mViews[2]->CreateButtons(mRequester, 2, hh, w, h);
    mViews[3]->CreateButtons(mRequester, hw, hh, w, h);
}

void cFSFMultiPlaneCamera3DView::RefreshCB()
{
    if (!mRedrawNeeded)
        return;
    ForceRedraw();
    // Cleared after drawing, so a request raised by the drawing itself starts no further round.
    mRedrawNeeded = false;
}

void cFSFMultiPlaneCamera3DView::ForceRedraw()
{
    if (!mRequester || !IsValidReq(mRequester))
        return;
    for (cViewGUI* view : mViews)
        view->Redraw();
}

int cFSFMultiPlaneCamera3DView::AIMsg(HReq* requester, int message, void* data)
{
    // A view answers 0 for gadgets outside its own ids, so the search goes on until one takes the
    // message.
    for (cViewGUI* view : mViews)
        if (int const answer = view->AIMsg(requester, message, data))
            return answer;
    switch (message) {
    case kAIMsgResizing:
        if (auto* r = static_cast<AIReqResizeMsg*>(data)) {
            // Clearing the lowest bit makes the size even, 801 becoming 800, so the halves in
            // CreateButtons divide exactly.
            r->w = r->w < kMinWidth ? kMinWidth : r->w & ~1;
            r->h = r->h < kMinHeight ? kMinHeight : r->h & ~1;
        }
        return 1;
    case kAIMsgTakeRect:
        if (auto const* r = static_cast<AIReqRectMsg const*>(data)) {
            // The gadgets go before the resize because CreateButtons adds the same ids again, at
            // new places and with pictures of the new size.
            for (cViewGUI* view : mViews)
                view->DeleteButtons();
            AIResizeReq(requester, r->x, r->y, r->w, r->h);
            mWidth = r->w;
            mHeight = r->h;
            CreateButtons();
        }
        return 1;
    case kAIMsgAskClose:
        if (mRequester) {
            // SavePlace still needs mRequester. Setting it to null afterwards keeps the
            // destructor, which runs inside Close3DView, from closing this requester a second
            // time.
            SavePlace();
            mRequester = nullptr;
            AIPutUserData(requester, nullptr);
            for (cViewGUI* view : mViews) {
                view->requester = nullptr;
                view->image = nullptr;
            }
            // Deletes this window: nothing of it is touched afterwards.
            if (mFilter)
                mFilter->Close3DView();
        }
        return 1;
    default:
        return 1;
    }
}

} // namespace nFilterStack
