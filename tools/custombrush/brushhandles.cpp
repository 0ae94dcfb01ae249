#include "tools/custombrush/brushhandles.h"

#include "core/clocale.h"
#include "core/wstring.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/metafonction.h"

#include <cstdio>

// Stand-in: until the on-canvas size edit exists it ends at once, the size unchanged.
int AddMetaSize()
{
    CloseMetaFonction();
    return 0;
}

// Stand-in: until the on-canvas rotation edit exists it ends at once, the angle unchanged.
int AddMetaRotation()
{
    CloseMetaFonction();
    return 0;
}

void QuitMetaSize() {}

void QuitMetaRotation()
{
    Custombrush16Tool* t = GetCustombrushRecord();
    if (!t || !t->PanelReq)
        return;
    char b[64];
    {
        nOS::cCLocale c;
        std::snprintf(b, sizeof b, "%.02f", t->Angle);
    }
    AISetTextButton(t->PanelReq, 84, cWString(b, cWString::eDefault));
}
