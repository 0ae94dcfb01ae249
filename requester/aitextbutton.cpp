/*
 * Reads and changes a requester's text fields on behalf of its panel, looking the field up by
 * gadget id at the time of the call. Setters alter the field's record first and then draw it.
 * ValideString hands an edit to the panel as a message and takes back the corrected text, and the
 * number readers parse an ASCII copy of the text.
 */
#include "requester/aitextbutton.h"

#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/aimessage.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetref.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The result is null for a requester that fails IsValidReq and for a gadget without a text record,
// so callers test it alone before using g.
HMenuText* Field(HReq* req, int id, HMenu** g)
{
    *g = req && IsValidReq(req) ? ChercheBoutonReq(req, id) : nullptr;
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
    ReplaceCurseurText(g);
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AISetTextButtonEx(HReq* req, int id, char const* format, ...)
{
    if (!req || !format)
        return 0;
    char text[8192];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AISetTextButton(req, id, cWString(text, cWString::eDefault));
}

int AISetTextButtonUnit(HReq* req, int id, cWString const& unit)
{
    HMenu* g;
    HMenuText* t = Field(req, id, &g);
    if (!t)
        return 0;
    t->unit = unit;
    TraceReqHMenuScreen(g, req);
    return 1;
}

int AILockTextButton(HReq* req, int id, int locked)
{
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

int ValideString(HMenu* g, HReq* req)
{
    if (!g || !g->text || !req || !IsValidReq(req))
        return 1;
    // The text goes in twice: m.text is the panel's to change, m.before stays as the reference for
    // the comparison below.
    AITextMsg m{g->id, g->text->text, g->text->cursor, 0, g->text->text};
    cGadgetRef ref(req, g);
    AISendMessage(req, kAIMsgValidateText, &m);
    // The panel may have closed the requester or rebuilt its gadgets.
    if (!(g = ref.Get()) || !g->text)
        return 1;
    HMenuText* t = g->text;
    // An unchanged field takes the panel's version: with "12a" in the field and "12" left in
    // m.text, it becomes "12". If the handler replaced the field's text meanwhile, the two differ
    // and the field's own text stays.
    if (Compare(t->text, m.before) == 0)
        t->text = m.text;
    // A cursor of -1 marks a field that is not open and must survive; otherwise the cursor is
    // clamped to whichever text was kept.
    if (t->cursor >= 0)
        t->cursor = std::clamp(int(m.cursor), 0, t->text.Length());
    return m.anchor ? 42 : 1;
}

void ReplaceCurseurText(HMenu* g)
{
    HMenuText* t = g ? g->text : nullptr;
    if (!t)
        return;
    int const n = t->text.Length();
    t->cursor = std::min(int(t->cursor), n);
    // With a cursor of -1 this gives -1 as well; the last test of the function turns it back into
    // 0.
    t->firstVisible = std::min({int(t->firstVisible), n, int(t->cursor)});
    int const room = (g->right - g->left) - 2 * t->leftMargin;
    // Characters are scrolled off the left until the stretch from firstVisible to the cursor fits;
    // a text that fits whole starts at 0.
    if (StringLength(t->text) > room) {
        while (t->firstVisible >= 0 && t->firstVisible < n &&
               TextLength(t->text.Chars() + t->firstVisible, t->cursor - t->firstVisible) > room)
            ++t->firstVisible;
    } else {
        t->firstVisible = 0;
    }
    if (t->firstVisible < 0)
        t->firstVisible = 0;
}

namespace {

// The field's text with every character beyond ASCII as '?'.
std::string AsciiText(HReq* req, int id)
{
    cWString const t = AIGetTextButton(req, id);
    std::string s;
    s.reserve(std::size_t(t.Length()));
    for (int i = 0; i < t.Length(); ++i)
        s += static_cast<char>(t[i] < 128 ? t[i] : '?');
    return s;
}

} // namespace

double AITextButtonReal(HReq* req, int id)
{
    return TextReal(AsciiText(req, id).c_str());
}

int AITextButtonInt(HReq* req, int id, int lowest, int highest)
{
    // std::clamp needs lowest <= highest.
    return std::clamp(TextInt(AsciiText(req, id).c_str()), lowest, highest);
}
