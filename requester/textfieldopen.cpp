/*
 * Opens a text field for editing and keeps its caret and selection under the pointer. The open
 * field is held in HImage.activeMenu and activeReq, the selection's anchor in TextSelectionStart
 * and the text to go back to in TextSavedString. A press enters at OpenTMenuPosDrag, which opens
 * or re-opens through OpenTMenuPos and then follows the drag. Closing a field, sending a message
 * or waiting for moves can destroy the requester or its gadgets, so after each of these the
 * pointers are checked again by ids.
 */
#include "requester/textfieldopen.h"

#include "project/himage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "core/array.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "requester/aimessage.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/textfieldclose.h"
#include "requester/textselection.h"
#include "requester/waitmove.h"

#include <cstdlib>
#include <limits>

namespace {

// The last press on the open field, for double clicks.
double sgLastTime = 0;
// Half the minimum, so that ReelX - sgLastX cannot overflow before a first press is recorded.
int sgLastX = std::numeric_limits<int>::min() / 2;
int sgLastY = std::numeric_limits<int>::min() / 2;
constexpr int kDoubleClickReach = 4;

// The caret index for pixel x from the field's left edge.
int CaretAt(const HMenuText* t, int x)
{
    int const length = t->text.Length();
    int const first = t->firstVisible;
    // A text that became shorter than its scroll offset would put chars past its end.
    if (first > length)
        return length;
    wchar_t const* chars = t->text.Chars() + first;
    int const rel = x - t->leftMargin;
    for (int i = 0; first + i < length; ++i) {
        int const before = TextLength(chars, i);
        int const half = TextLength(chars + i, 1) / 2;
        // The caret goes before the first character whose middle is not left of x. With margin 4
        // and characters 10 wide, x 18 gives rel 14: 14 > 5 passes the first, 14 <= 15 stops at
        // the second.
        if (rel <= before + half)
            return first + i;
    }
    return length;
}

HMenu* Neighbour(HReq* req, HMenu* g, int step)
{
    if (!req || !req->menus || !g)
        return nullptr;
    int const n = req->menus->Count();
    int const at = req->menus->Position(g);
    if (at < 0)
        return nullptr;
    for (int i = at + step; i >= 0 && i < n; i += step) {
        HMenu* m = static_cast<HMenu*>((*req->menus)[i]);
        if (m && m->text)
            return m;
    }
    return nullptr;
}

} // namespace

void OpenTMenuPos(HMenu* g, HReq* req, int x)
{
    if (!g || !req || !g->text)
        return;
    bool const wasOpen = HImage.activeMenu == g;
    if (!wasOpen) {
        // Both ids are read now, while the pointers still hold; the calls below may free what they
        // point to.
        int const reqId = req->id, uniqueId = g->uniqueId;
        if (HImage.activeMenu && HImage.activeReq)
            CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)))
            return;
        AIGadgetMsg m = PointerMsg(req, g->left, g->top, PointerButtons());
        m.id = g->id;
        AISendMessage(req, kAIMsgGadgetDown, &m);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)) || !g->text)
            return;
        // The panel may have opened another field meanwhile: one field only.
        if (HImage.activeMenu && HImage.activeMenu != g && HImage.activeReq) {
            CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
            // Closing may have opened yet another field; this opening then gives up rather than
            // contend with it.
            if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)) || !g->text ||
                (HImage.activeMenu && HImage.activeMenu != g))
                return;
        }
    }
    g->text->openedAt = fCurrentTime();
    TextSavedString = g->text->text;
    g->text->cursor = CaretAt(g->text, x);
    HImage.activeMenu = g;
    HImage.activeReq = req;
    // A fresh opening selects from the start to the caret; a click into the open field drops the
    // selection.
    TextSelectionStart = wasOpen ? -1 : 0;
    TraceReqHMenuScreen(g, req);
}

void OpenTMenu(HMenu* g, HReq* req)
{
    OpenTMenuPos(g, req, 1000000);
}

void OpenTMenuPosDrag(HMenu* g, HReq* req)
{
    if (!g || !req || !g->text)
        return;
    if (HImage.activeMenu != g) {
        OpenTMenuPos(g, req, 1000000);
        // The opening press does not count as the first half of a double click. g is not used
        // again here, as the opening may have replaced it.
        sgLastTime = 0;
        return;
    }
    int const reqId = req->id, uniqueId = g->uniqueId;
    double const pressed = fCurrentTime();
    int const pressX = ReelX, pressY = ReelY;
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    // The field is already open, so this call closes nothing and sends no message, and g stays
    // usable.
    OpenTMenuPos(g, req, x - g->left);
    TextSelectionStart = g->text->cursor;
    while ((BoutonG || BoutonD) && !Final) {
        PointerInReq(req, &x, &y);
        g->text->cursor = CaretAt(g->text, x - g->left);
        TraceReqHMenuScreen(g, req);
        WaitMove(1);
        if (!IsValidReq(req, reqId) || !(g = ReqFindUniqueID(req, uniqueId)) || !g->text || HImage.activeMenu != g)
            return;
    }
    // The release may come with the last moves: the caret follows them.
    PointerInReq(req, &x, &y);
    g->text->cursor = CaretAt(g->text, x - g->left);
    TraceReqHMenuScreen(g, req);
    // Measured from press to press in time, and from this release to the former press in place; up
    // to 3 pixels each way pass.
    if (pressed - sgLastTime <= VLDoubleClickTime() && std::abs(ReelX - sgLastX) < kDoubleClickReach &&
        std::abs(ReelY - sgLastY) < kDoubleClickReach) {
        TextSelectionStart = 0;
        g->text->cursor = g->text->text.Length();
        TraceReqHMenuScreen(g, req);
    }
    sgLastTime = pressed;
    sgLastX = pressX;
    sgLastY = pressY;
}

int AIActivateTextButton(HReq* req, int id)
{
    HMenu* g = req && IsValidReq(req) ? ChercheBoutonReq(req, id) : nullptr;
    if (!g || !g->text)
        return 0;
    // The opening can still give up on the way; 1 only says that the field was found.
    OpenTMenu(g, req);
    return 1;
}

HMenu* FindNextTextMenu(HReq* req, HMenu* g)
{
    return Neighbour(req, g, 1);
}

HMenu* FindPrevTextMenu(HReq* req, HMenu* g)
{
    return Neighbour(req, g, -1);
}
