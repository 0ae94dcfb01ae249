#include "requester/aipopup.h"

#include "core/wstring.h"
#include "requester/hmenu.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"

int AIOpenPopupEx(Pop* pop, int, int)
{
    if (!pop)
        return -1;
    GetKeyboardString();
    return -1;
}

int AIPopMenuBar(HReq* req, int id, Pop* pop)
{
    HMenu* g = req ? ChercheBoutonReq(req, id) : nullptr;
    if (!g || !g->menuBar)
        return -1;
    return AIOpenPopupEx(pop, -1, 0);
}
