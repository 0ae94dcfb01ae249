/*
 * Gives a tool slots that do nothing, apart from drying, which calls the context's DryCB when one
 * is set. MakePassiveTool writes just the slots it names and leaves the tool's other members as
 * they were.
 */
#include "tools/passivetool.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "requester/reqsyscalls.h"
#include "tools/newtool.h"

#include <cstdio>

namespace {

void PassDry(ToolContext* ctx, int)
{
    if (ctx && ctx->DryCB)
        ctx->DryCB(ctx);
}

void NoSize(ToolContext*, int) {}
void NoBlend(ToolContext*, int, int, int, int) {}
void NoSample(ToolContext*, cPointDevice*, int) {}

} // namespace

void MakePassiveTool(NewTool* t)
{
    t->Dry = PassDry;
    t->IncreaseTool = NoSize;
    t->DecreaseTool = NoSize;
    t->Blend = NoBlend;
    t->Preview = NoSample;
    t->Down = NoSample;
    t->Up = NoSample;
    t->Dot = NoSample;
    t->Reach = ReachNothing;
}

int KeepNoSettings(NewTool*, cConfigPrefs*, char const*)
{
    return 1;
}

void TitleToolPanel(HReq* r, char const* name)
{
    // A title beyond 511 bytes is cut; a null name leaves nothing after the colon.
    char title[512];
    std::snprintf(title, sizeof title, "%s : %s", GetLocalString(23200), name ? name : "");
    AIRenameReq(r, title);
}
