#include "requester/aitextbutton.h"

#include "core/wstring.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"

#include <algorithm>

namespace {

HMenuText* Field(HReq* req, int id, HMenu** g)
{
    *g = req ? ChercheBoutonReq(req, id) : nullptr;
    return *g ? (*g)->text : nullptr;
}

} // namespace

cWString AIGetTextButton(HReq* req, int id)
{
    HMenu* g;
    HMenuText* t = Field(req, id, &g);
    return t ? t->text : cWString();
}

int AISetTextButton(HReq* req, int id, cWString const& text)
{
    HMenu* g;
    HMenuText* t = Field(req, id, &g);
    if (!t)
        return 0;
    t->text = text;
    int const length = t->text.Length();
    if (t->cursor > length)
        t->cursor = length;
    t->firstVisible = std::clamp(int(t->firstVisible), 0, length);
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AILockTextButton(HReq* req, int id, int locked)
{
    if (!IsValidReq(req))
        return 0;
    HMenu* g;
    HMenuText* t = Field(req, id, &g);
    if (!t)
        return 0;
    std::uint32_t const options = locked ? (t->options | kTextReadOnly) : (t->options & ~kTextReadOnly);
    if (options != t->options) {
        t->options = options;
        TraceReqHMenuScreen(g, req);
    }
    return 1;
}
