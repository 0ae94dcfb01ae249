/*
 * Shows pop-up menus and turns the picked line into its id. Answer gives -1 for no line, a
 * disabled line or one that leads to a submenu.
 */
#include "requester/aipopup.h"

#include "project/himage.h"
#include "core/wstring.h"
#include "platform/screen.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menubargadget.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"

namespace {

int Answer(Pop const* line)
{
    return line && !line->sub && !(line->flags & kPopDisabled) ? line->id : -1;
}

} // namespace

int AIOpenPopupEx(Pop* pop, int initial, int viaPopTool)
{
    if (!pop)
        return -1;
    int chosen = -1;
    if (viaPopTool) {
        PopTool tool;
        tool.AddPopList(pop, 0);
        // The id is read while tool still exists, as the line may belong to its list.
        chosen = Answer(PopUp(tool.GetPop(), initial));
    } else {
        chosen = Answer(PopUp(pop, initial));
    }
    // Drops keys left over from the menu, so that the caller's loop does not take them as typed.
    GetKeyboardString();
    return chosen;
}

int AIOpenPopup(Pop* pop, int initial)
{
    return AIOpenPopupEx(pop, initial, 1);
}

int AIPopMenuBar(HReq* req, int id, Pop* pop)
{
    HMenu* g = req && IsValidReq(req) ? ChercheBoutonReq(req, id) : nullptr;
    if (!g || !g->menuBar || !pop)
        return -1;
    HMenuBar const* bar = g->menuBar;
    int const x = req->left + bar->openX, y = req->top + bar->openY;
    int const screenHeight = HImage.screen ? HImage.screen->height : 0;
    // Compares the middle of the bar item with the middle of the screen: on a height of 1000, an
    // item at y 700 and 40 high gives 720 > 500 and opens above.
    int const mode = y + bar->openHeight / 2 > screenHeight / 2 ? kPopAbove : kPopBelow;
    return Answer(PopUpEx(pop, -1, mode, x, y, bar->openWidth, bar->openHeight));
}
