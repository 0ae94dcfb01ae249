#include "tools/zoomtool.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "requester/reqsyscalls.h"
#include "tools/passivetool.h"
#include "tools/toolsettings.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace nZoomTool {

Zoom16Tool* AsZoom(NewTool* tool)
{
    return static_cast<Zoom16Tool*>(tool);
}

void DeleteZoom(NewTool* tool, int)
{
    Zoom16Tool* t = AsZoom(tool);
    if (t->Panel)
        AICloseReq(t->Panel);
    std::free(t->Name);
    std::free(t->PresetPath);
    t->~Zoom16Tool();
    std::free(t);
}

int ZoomPanelMessage(HReq* req, int message, void*)
{
    auto* ctx = static_cast<ToolContext*>(req ? req->userData : nullptr);
    if (message == kAIMsgAskClose && ctx && ctx->Tool && ctx->Tool->Edit == EditZoomTool &&
        AsZoom(ctx->Tool)->Panel == req)
        AsZoom(ctx->Tool)->Panel = nullptr;
    return 1;
}

} // namespace nZoomTool

void EditZoomTool(ToolContext* ctx)
{
    using namespace nZoomTool;
    if (!ctx || !ctx->Tool || ctx->Tool->Edit != EditZoomTool)
        return;
    Zoom16Tool* t = AsZoom(ctx->Tool);
    if (t->Panel) {
        AIReqToFront(t->Panel, 1);
        return;
    }
    HReq* r = AIOpenToolEmptyReq(25, ZoomPanelMessage);
    t->Panel = r;
    if (!r)
        return;
    r->userData = ctx;
    AIAddFlatButton(r, 10, 9, 5, 167, 0, GetLocalString(24710));
    AISetButtonInfo(r, 10, GetLocalString(24720));
    TitleToolPanel(r, t->Name);
}

NewTool* GetZoom16Tool()
{
    using namespace nZoomTool;
    void* memory = std::calloc(1, sizeof(Zoom16Tool));
    if (!memory)
        return nullptr;
    auto* t = new (memory) Zoom16Tool{};
    FillDefaultTool(t);
    t->Name = ToolStrDup(GetLocalString(24700));
    t->DeleteTool = DeleteZoom;
    t->Edit = EditZoomTool;
    t->SaveParam = KeepNoSettings;
    t->LoadParam = KeepNoSettings;
    t->Duplicate = [](NewTool*) { return GetZoom16Tool(); };
    MakePassiveTool(t);
    return t;
}
