// The requester of a custom panel: opening, the layout of its items, the
// rubber-band selection, insertion points and its messages.
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "platform/textdrawing.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/helpbubble.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A row starts at y 5 and takes 42 with names or 27 without, so one docked row ends at 47 of 52,
// or at 32 of 37.
constexpr int kDockedTextHeight = 52;
constexpr int kDockedIconHeight = 37;
// A floating panel: its open flags (no depth gadget, resizable) and smallest size.
constexpr unsigned long kFloatingFlags = 68;
constexpr int kMinWidth = 36, kMinHeight = 34;

// The information text of a command button; "\n" typed in a comment breaks the line.
cWString ButtonInfo(cAutoButton const& item)
{
    cWString info;
    // A name without a comment leaves the text empty.
    if (item.mText.IsEmpty())
        info = item.mComment;
    else if (!item.mComment.IsEmpty())
        info = item.mText + BubbleLargeSeparator() + L"\n" + item.mComment;
    info.GSub(L"\\n", 2, L"\n", 1);
    return info;
}

// The main bar's button goes off once no panel is open.
void ButtonFollowsPanels()
{
    // One panel with a requester keeps the button on, so a closing panel must clear its mReq
    // before this is called.
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i)
        if (cMenuAnimator::smList[i]->mReq)
            return;
    nCustomPanelHooks::CloseToolBoxPanelToogle();
}

} // namespace

// An open panel only comes to the front. Otherwise mReq is set once the requester exists, so a
// failed opening leaves it null.
void cMenuAnimator::OpenReq()
{
    if (mReq) {
        AIReqToFront(mReq, 1);
        return;
    }
    nCustomPanelHooks::OpenToolBoxPanelToogle();
    HReq* req = nullptr;
    if (mDocking) {
        // The order grows with the panel's position in the list: position 2 gives 5 * 65536 =
        // 327680.
        int const order = (smList.Position(this) + 3) * 65536;
        req = AllocDockReq(order, kDockTop, 0, mHideText ? kDockedIconHeight : kDockedTextHeight, AIMsg);
    } else {
        AIFitStoredPlace(&mX, &mY, &mW, &mH, kMinWidth, kMinHeight, kFloatingFlags);
        req = AIOpenReq(mW, mH, mX, mY, kFloatingFlags, cMBString(mName).Chars(), AIMsg);
    }
    // A requester that could not open leaves the panel closed.
    if (!req) {
        HWarn(GetLocalString(1000));
        // The button was switched on before the attempt, so it goes off again unless another panel
        // is open.
        ButtonFollowsPanels();
        return;
    }
    mReq = req;
    // AIMsg finds the panel through this pointer.
    AIPutUserData(req, this);
    mHidden = false;
    AddButtons();
}

// Lays the items from (5, 5) to the right, wrapping at the requester's width, and records each
// placed item's rectangle for FindPos, InSelection and the hit test in Msg. Gadget ids are the
// item index + 1, which Msg relies on. Old gadgets are not removed here; Msg does that before a
// new layout.
void cMenuAnimator::AddButtons()
{
    HReq* req = mReq;
    if (!req)
        return;
    AILockReqRefresh(req);
    req->Redraw();
    int W = 0, H = 0;
    AIGetReqSize(req, &W, &H);
    int x = 5, y = 5, rowH = 0;
    for (int i = 0; i < mButtons.Count(); ++i) {
        cAutoButton& b = mButtons[i];
        int type = b.mType;
        // A docked panel shows a horizontal separator as a space, so it does not start a new row.
        if (mDocking && type == cAutoButton::eHSeparator)
            type = cAutoButton::eSpace;
        switch (type) {
        case cAutoButton::eButton: {
            int const L = mHideText ? 0 : StringLength(b.mText);
            // The cell is as wide as the name + 4, at least 27, with the 25-pixel button centred
            // in it. A name of 60 pixels gives w 64 and d 18.
            int const w = mHideText ? 27 : std::max(L + 4, 27);
            // rowH is the tallest item of the row so far. While it is still 0, a button wider than
            // the panel wraps without moving down.
            if (x + w > W) {
                y += rowH;
                x = 5;
                rowH = 0;
            }
            int const d = w == 27 ? 0 : (L - 24) / 2;
            AIAddActionButton(req, i + 1, x + d, y, 25, 25, cWString());
            b.mX = x + (w - 27) / 2;
            b.mY = y;
            b.mW = 25;
            b.mH = 25;
            if (RGBABlock* picture = cAutoButton::IconPicture(b.mFile))
                AIChangeButtonImage(req, i + 1, picture, 0);
            AISetButtonInfo(req, i + 1, ButtonInfo(b));
            if (!mHideText && !b.mText.IsEmpty()) {
                AISetButtonName(req, i + 1, 128, b.mText);
                rowH = std::max(rowH, 42);
            } else {
                rowH = std::max(rowH, 27);
            }
            x += w;
            break;
        }
        case cAutoButton::eHSeparator:
            // A separator ends the current row and takes the full width. With a text it uses 23
            // pixels, the line lying at y + 17 below the name; without one it uses 8.
            y += rowH;
            if (!b.mText.IsEmpty()) {
                b.mX = 3, b.mY = y + 15, b.mW = W - 6, b.mH = 8;
                AIAddHSeparator(req, i + 1, 0, y + 17, W - 1, nullptr);
                AISetButtonName(req, i + 1, 65, b.mText);
                y += 23;
            } else {
                b.mX = 3, b.mY = y, b.mW = W - 6, b.mH = 8;
                AIAddHSeparator(req, i + 1, 0, y + 2, W - 1, nullptr);
                y += 8;
            }
            x = 5;
            rowH = 0;
            break;
        case cAutoButton::eVSeparator:
            if (x + 16 < W) {
                rowH = std::max(rowH, 27);
                b.mX = x + 1, b.mY = y, b.mW = 3, b.mH = rowH;
                x += 7;
            }
            break;
        case cAutoButton::eNewLine:
            if (!mDocking) {
                b.mX = x, b.mY = y, b.mW = W - x, b.mH = rowH;
                // An empty row counts as 24 pixels: after a row of unnamed buttons the first new
                // line moves y by 27, a second one by 24.
                y += std::max(rowH, 24);
                x = 5;
                rowH = 24;
            }
            break;
        case cAutoButton::eSpace:
            rowH = std::max(rowH, 40);
            b.mX = x, b.mY = y, b.mW = 24, b.mH = rowH;
            x += 16;
            break;
        default:
            break;
        }
        DrawSelection();
    }
    AIRenameReq(req, mName);
    AIUnlockReqRefresh(req);
}

// Gives the index, 0 to the item count, at which a new item goes, using the rectangles of the last
// layout.
int cMenuAnimator::FindPos(int x, int y) const
{
    int const n = mButtons.Count();
    if (n == 0 || y < mButtons[0].mY || x <= mButtons[0].mX)
        return 0;
    if (n == 1)
        return n;
    for (int k = 1; k < n; ++k) {
        cAutoButton const& b = mButtons[k];
        cAutoButton const& prev = mButtons[k - 1];
        // The point lies above this item, so it belongs to the end of an earlier row.
        if (y <= b.mY)
            return k;
        // The gap between two neighbours in a row: unnamed buttons at 5 and 32 leave x 30 to 32,
        // which gives the index of the second. A point on an item itself falls through to a later
        // row's first item, or to n.
        if (y < b.mY + b.mH && x >= prev.mX + prev.mW && x <= b.mX)
            return k;
    }
    return n;
}

// A drag may go up or left, so the corners are sorted first. Touching edges count: an item from 5
// to 30 is in a selection starting at 30.
bool cMenuAnimator::InSelection(int i) const
{
    int const x0 = std::min(mSelection[0], mSelection[2]), x1 = std::max(mSelection[0], mSelection[2]);
    int const y0 = std::min(mSelection[1], mSelection[3]), y1 = std::max(mSelection[1], mSelection[3]);
    cAutoButton const& b = mButtons[i];
    return b.mX <= x1 && b.mY <= y1 && b.mX + b.mW >= x0 && b.mY + b.mH >= y0;
}

void cMenuAnimator::DrawSelection()
{
    if (!mSelecting || !mReq)
        return;
    // Halves each byte of the colour; the mask drops the bit shifted in from the byte above, so
    // FFC08040 becomes 7F604020.
    Pixel const colour = (AIGUIColor()->mGadgetStatSelected >> 1) & 0x7F7F7F7Fu;
    int W = 0, H = 0;
    AIGetReqSize(mReq, &W, &H);
    for (int i = 0; i < mButtons.Count(); ++i) {
        if (!InSelection(i))
            continue;
        cAutoButton const& b = mButtons[i];
        mReq->Rectangle(std::max(b.mX - 1, 1), std::max(b.mY - 1, 1), std::min(b.mX + b.mW + 1, W - 1),
                        std::min(b.mY + b.mH + 1, H - 1), colour);
    }
    int const x0 = mSelection[0], y0 = mSelection[1], x1 = mSelection[2], y1 = mSelection[3];
    mReq->Rectangle(x0, y0, x1, y0, colour);
    mReq->Rectangle(x0, y0, x0, y1, colour);
    mReq->Rectangle(x1, y0, x1, y1, colour);
    mReq->Rectangle(x0, y1, x1, y1, colour);
}

int cMenuAnimator::AIMsg(HReq* req, int message, void* data)
{
    auto* panel = static_cast<cMenuAnimator*>(AIGetUserData(req));
    return panel ? panel->Msg(req, message, data) : 1;
}

int cMenuAnimator::Msg(HReq* req, int message, void* data)
{
    switch (message) {
    // Only a floating panel stores its place, so docking does not overwrite it. mReq is cleared
    // first because ButtonFollowsPanels tests it.
    case kAIMsgAskClose: {
        if (!mDocking) {
            AIGetReqPos(req, &mX, &mY);
            AIGetReqSize(req, &mW, &mH);
        }
        mReq = nullptr;
        ButtonFollowsPanels();
        break;
    }
    case kAIMsgAskUserClose:
        // Only the flag is set here; mReq stays until kAIMsgAskClose, and OpenReq resets the flag.
        mHidden = true;
        break;
    case kAIMsgTakeRect:
    case kAIMsgDockResized: {
        auto const* r = static_cast<AIReqRectMsg const*>(data);
        // The old gadgets go before the resize, and AddButtons comes after it because it wraps at
        // the new width.
        for (int id = 1; id <= mButtons.Count(); ++id)
            AIRemoveButton(req, id);
        if (!mDocking) {
            mX = r->x;
            mY = r->y;
            mW = std::max(r->w, kMinWidth);
            mH = std::max(r->h, kMinHeight);
            AIResizeReq(req, mX, mY, mW, mH);
        } else {
            AIResizeReq(req, r->x, r->y, r->w, r->h);
        }
        AIRemoveAllButtons(req);
        AddButtons();
        break;
    }
    case kAIMsgDragStart: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        int const px = int(m->x), py = int(m->y);
        // Button 1 starts the rubber band with both corners at the press; button 2 opens a menu.
        // The sign of the value is ignored.
        if (std::abs(m->buttons) == 1) {
            mSelection[0] = px;
            mSelection[1] = py;
            mSelection[2] = px;
            mSelection[3] = py;
            mSelecting = true;
        } else if (std::abs(m->buttons) == 2) {
            int hit = -1;
            // Spaces, new lines and vertical separators have no gadget, so the press is compared
            // with the recorded rectangles. The first match in list order wins.
            for (int i = 0; i < mButtons.Count() && hit < 0; ++i) {
                cAutoButton const& b = mButtons[i];
                if (px >= b.mX && px <= b.mX + b.mW && py >= b.mY && py <= b.mY + b.mH)
                    hit = i;
            }
            if (hit >= 0)
                ItemMenu(hit, px, py);
            else
                PanelMenu(px, py);
        }
        break;
    }
    case kAIMsgDragMove:
        if (mSelecting) {
            auto const* m = static_cast<AIGadgetMsg const*>(data);
            mSelection[2] = int(m->x);
            mSelection[3] = int(m->y);
            // The whole panel is redrawn before the new frame, so that the previous one does not
            // stay; the lock keeps both in one refresh.
            AILockReqRefresh(req);
            req->Redraw();
            DrawSelection();
            AIUnlockReqRefresh(req);
        }
        break;
    case kAIMsgDragEnd:
        if (mSelecting) {
            auto const* m = static_cast<AIGadgetMsg const*>(data);
            // A drag counts from 6 pixels on either axis: (10, 10) to (15, 15) is ignored, (10,
            // 10) to (16, 10) is not.
            if (std::abs(mSelection[2] - mSelection[0]) > 5 || std::abs(mSelection[3] - mSelection[1]) > 5) {
                bool any = false;
                for (int i = 0; i < mButtons.Count() && !any; ++i)
                    any = InSelection(i);
                if (any)
                    SelectionMenu(int(m->x), int(m->y));
            }
            mSelecting = false;
            // The menu may have led to the requester being closed or replaced, so it is redrawn
            // only while it is still the panel's own.
            if (mReq == req)
                req->Redraw();
        }
        break;
    case kAIMsgGadgetDown: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (std::abs(m->buttons) != 2)
            break;
        int gx = 0, gy = 0, gw = 0, gh = 0;
        AIGetButtonPos(req, m->id, &gx, &gy, &gw, &gh, 0);
        // The message gives the position within the gadget, while the menus take it within the
        // requester.
        int const px = gx + int(m->x), py = gy + int(m->y);
        if (m->id - 1 >= 0 && m->id - 1 < mButtons.Count())
            ItemMenu(m->id - 1, px, py);
        else
            PanelMenu(px, py);
        break;
    }
    case kAIMsgGadgetUp: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (std::abs(m->buttons) != 1 || m->id < 1 || m->id > mButtons.Count())
            break;
        // Separators and buttons without a command do nothing.
        if (mButtons[m->id - 1].mType != cAutoButton::eButton || mButtons[m->id - 1].mCmd.Count() == 0)
            break;
        RunButton(m->id - 1);
        break;
    }
    default:
        break;
    }
    return 1;
}
