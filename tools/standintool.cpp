// Stand-in: the least tool every unbuilt factory makes (tools/standintool.h).
#include "tools/standintool.h"

#include "core/localstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "tools/newtool.h"
#include "tools/toolhooks.h"

#include <cstdlib>

namespace {

// Uses free because NewStandIn takes the tool from malloc; delete would not match.
void DeleteStandIn(NewTool* tool, int)
{
    std::free(tool->Name);
    std::free(tool->PresetPath);
    std::free(tool);
}

int SaveStandIn(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    const cWString s(section, cWString::eDefault);
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Name", cWString(tool->Name ? tool->Name : "", cWString::eDefault));
    nToolHooks::SaveConfigPrefsString(prefs, s, L"Mode", cPrintf(L"%d", tool->DrawMode));
    return 1;
}

int LoadStandIn(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    const cWString s(section, cWString::eDefault);
    char name[256];
    if (nToolHooks::LoadConfigPrefsString(prefs, s, L"Name", name, L"", sizeof name) < 1)
        return 0;
    // The name is copied before the old one is freed, so a failed copy leaves the tool with its
    // old name.
    char* copy = ToolStrDup(name);
    if (!copy)
        return 0;
    std::free(tool->Name);
    tool->Name = copy;
    char mode[32];
    nToolHooks::LoadConfigPrefsString(prefs, s, L"Mode", mode, L"0", sizeof mode);
    // Text that is not a number gives mode 0, the same as a missing entry.
    tool->DrawMode = std::atoi(mode);
    return 1;
}

NewTool* DuplicateStandIn(NewTool* tool);

NewTool* NewStandIn(char const* name)
{
    NewTool* tool = static_cast<NewTool*>(std::malloc(sizeof(NewTool)));
    if (!tool)
        return nullptr;
    // The defaults must come first: set later, they could overwrite the name and the operations
    // below.
    FillDefaultTool(tool);
    tool->Name = ToolStrDup(name);
    tool->DeleteTool = DeleteStandIn;
    tool->SaveParam = SaveStandIn;
    tool->LoadParam = LoadStandIn;
    tool->Duplicate = DuplicateStandIn;
    return tool;
}

// Builds a new tool and carries over the name, draw mode and gradient flag. Other fields take
// their defaults, so a new setting must be added here to survive a copy.
NewTool* DuplicateStandIn(NewTool* tool)
{
    NewTool* copy = NewStandIn(tool->Name);
    if (copy) {
        copy->DrawMode = tool->DrawMode;
        copy->UseGradient = tool->UseGradient;
    }
    return copy;
}

} // namespace

NewTool* MakeStandInTool(int nameId)
{
    return NewStandIn(GetLocalString(nameId));
}
