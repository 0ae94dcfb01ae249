#include "filterstack/gui/fieldnumber.h"

#include "core/printf.h"
#include "platform/textdrawing.h"
#include "requester/aitextbutton.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"

namespace nFilterStack {

namespace {

// The columns a closed field shows its text in: from 3 pixels inside its left
// edge to 2 inside its right.
constexpr int kFieldMargins = 4;
// "%g" writes six significant digits.
constexpr int kMostDigits = 6;

} // namespace

cWString FitNumber(double v, cWString const& unit, int room)
{
    cWString text;
    for (int digits = kMostDigits; digits >= 1; --digits) {
        text = cPrintf(L"%.*g", digits, v);
        cWString shown = text;
        shown += unit;
        if (StringLength(shown) <= room)
            break;
    }
    return text;
}

cWString FieldNumber(HReq* req, int field, double v)
{
    HMenu const* g = req ? ChercheBoutonReq(req, field) : nullptr;
    if (!g || !g->text)
        return cPrintf(L"%g", v);
    return FitNumber(v, g->text->unit, g->right - g->left - kFieldMargins);
}

void SetFieldNumber(HReq* req, int field, double v)
{
    AISetTextButton(req, field, FieldNumber(req, field, v));
}

} // namespace nFilterStack
