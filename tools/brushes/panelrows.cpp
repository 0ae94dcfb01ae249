/*
 * Builds the rows of a brush edit panel from left to right: label at 10, connection button at 62,
 * number field at 84, slider at 155. The caller picks id and y, and the same id and y family lines
 * a row up.
 */
#include "tools/brushes/panelrows.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "tools/penconnection.h"

namespace nBrushPanel {

ToolContext* Context(HReq* req)
{
    // Whatever a panel stores in userData must be a ToolContext, since the cast is unchecked.
    if (req && req->userData)
        return static_cast<ToolContext*>(req->userData);
    return &HImage.ToolCtx;
}

void Info(HReq* r, int id, int text)
{
    AISetButtonInfo(r, id, GetLocalString(text));
}

void Flat(HReq* r, int id, int y, int label)
{
    AIAddFlatButton(r, id, 10, y, 50, 0, "");
    AISetButtonName(r, id, 2, "%s", GetLocalString(label));
}

void Connection(HReq* r, int id, int y, int code)
{
    AIAddDragButton(r, id, 62, y, 19, 0, "");
    SetTConnectionButton(r, id, code);
    Info(r, id, 23402);
}

void Field(HReq* r, int id, int y, int info, int unit)
{
    AIAddTextButton(r, id, 84, y, 68, "");
    // A unit of 0 means the field shows none.
    if (unit)
        AISetTextButtonUnit(r, id, cWString(GetLocalString(unit), cWString::eDefault));
    Info(r, id, info);
}

void Slider(HReq* r, int id, int y)
{
    AIAddMiniSlider(r, id, 155, y, "");
}

void Check(HReq* r, int id, int y, int label, int info, int on)
{
    // Check boxes start in the connection column, so a row takes one or the other.
    AIAddCheckBox(r, id, 62, y, GetLocalString(label), on);
    Info(r, id, info);
}

} // namespace nBrushPanel
