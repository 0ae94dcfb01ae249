/*
 * Records the tool and colour in use under the tablet pen last seen, giving each pen a section of
 * its own.
 */
#include "app/tabletid.h"

#include "app/mainprefs.h"
#include "app/prefs.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include <cstdio>

int CurrentTabletID = -1;
int CurrentTabletType = 0;

void SaveTabletID()
{
    NewTool* tool = HImage.CurrentTool;
    // Nothing is stored before a pen is seen, without a tool, or for tool types numbered 1000 and
    // up.
    if (CurrentTabletID == -1 || !tool || ToolTypeNumber(tool) >= 1000)
        return;
    // Type 2 with id 17 gives "[ToolID 2 17]", brackets included; the tool's parameters and the
    // two keys below go under this same name.
    char section[64];
    std::snprintf(section, sizeof section, "[ToolID %d %d]", CurrentTabletType, CurrentTabletID);
    if (tool->SaveParam)
        tool->SaveParam(tool, nullptr, section);
    const cWString name(section, cWString::eUTF8);
    char text[64];
    std::snprintf(text, sizeof text, "%d", ToolTypeNumber(tool));
    SavePrefString(name, L"tooltype", cWString(text, cWString::eUTF8));
    std::snprintf(text, sizeof text, "%u %u %u", nPixel::Red(APen), nPixel::Green(APen), nPixel::Blue(APen));
    SavePrefString(name, L"color", cWString(text, cWString::eUTF8));
}
