/*
 * Binds the special brush to the shared mask panel by passing KindOf with the calls that open the
 * panel and handle its messages; SpecialPanelMessage is the handler given at opening.
 */
#include "tools/brushes/specialpanel.h"

#include "tools/brushes/maskpanel.h"
#include "tools/brushes/special.h"

namespace {

MaskPanelKind<Specialbrush16Tool> KindOf(Specialbrush16Tool const&)
{
    MaskPanelKind<Specialbrush16Tool> kind;
    kind.changeProfile = SpecialChangeProfile;
    return kind;
}

} // namespace

RGBABlock* SpecialMaskImage(Specialbrush16Tool* tool, int size, int* scale)
{
    return MaskImage(tool, size, scale);
}

void EditSpecialTool(ToolContext* ctx)
{
    MaskEditTool(ctx, SpecialPanelMessage, KindOf);
}

int SpecialPanelMessage(HReq* req, int message, void* data)
{
    return MaskPanelMessage(req, message, data, KindOf);
}
