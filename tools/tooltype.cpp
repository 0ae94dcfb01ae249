/*
 * Keeps one registry of tool types and, for each, the default tool in use and a linked list of
 * saved tools. Types register themselves when constructed, and default tools are made on first
 * need. Installing, swapping or replacing a tool ends in ChangeToolType, which points the shared
 * HImage state (current tool, tool context, current shape) at the type's default tool. Loading
 * fills defaults and bins from numbered configuration sections and preset files, then selects the
 * stored type. Saving also deletes the tools, so a load must follow before the bins are used
 * again.
 */
#include "tools/tooltype.h"

#include "blend/drawmode.h"
#include "blend/toolcontext.h"
#include "colour/gradient.h"
#include "core/array.h"
#include "core/auid.h"
#include "core/fileconfig.h"
#include "core/fileutils.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "project/himage.h"
#include "tools/brushes/factories.h"
#include "tools/custombrush/factories.h"
#include "tools/drawmodes.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"
#include "tools/specialtools.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"
#include "tools/toolsettings.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

// Null until a type numbered 999 or less is first installed; SaveAllTools writes 0 in that case.
ToolType* CurrentToolType = nullptr;
int KeepToolBinMode = 0;

namespace {

// The vector is built on the first call, so its use does not depend on the order of static
// initialisation. It holds the pointers that FreeAllToolType deletes. Do not create a type inside
// a loop over it: push_back may move the storage and invalidate the iterators.
std::vector<ToolType*>& AllTools()
{
    static std::vector<ToolType*> sgAllTools;
    return sgAllTools;
}

struct TypeInfo {
    int number;
    NewTool* (*factory)();
    int name;
};

// A number absent here still yields a type: 7, for instance, keeps the airbrush factory and text
// 23350 set at the start of the ToolType constructor.
constexpr TypeInfo kTypes[] = {
    {0, GetAirbrush16Tool, 23350},     {1, GetOilbrush16Tool, 23352},     {2, GetPenbrush16Tool, 23353},
    {3, GetWetbrush16Tool, 23355},     {4, GetPropbrush16Tool, 23354},    {5, GetCustombrush16Tool, 23351},
    {6, GetPencilbrush16Tool, 23361},  {9, GetTextbrush16Tool, 23357},    {10, GetWarpbrush16Tool, 23356},
    {11, GetSpecialbrush16Tool, 23358}, {1001, GetFillbrush16Tool, 24000}, {1002, GetPanbrush16Tool, 23900},
    {1003, GetPosbrush16Tool, 23920},  {1004, GetCutbrush16Tool, 23749},  {1005, GetSelectbrush16Tool, 23359},
    {1006, GetWrapbrush16Tool, 23360}, {1007, GetCrop16Tool, 24600},      {1008, GetZoom16Tool, 24700},
};

// Sets Type at once because the bin functions and ChangeToolType read it. The tool belongs to the
// caller until it is linked into a bin or stored as the default.
NewTool* Make(ToolType* type)
{
    NewTool* tool = type->Factory ? type->Factory() : nullptr;
    if (tool)
        tool->Type = type;
    return tool;
}

// A null from the factory is not remembered as a failure: the next call tries again. Callers must
// therefore accept null.
NewTool* Default(ToolType* type)
{
    if (!type->DefaultTool)
        type->DefaultTool = Make(type);
    return type->DefaultTool;
}

// The cast holds only while Links sits at the very start of NewTool, so that both addresses are
// the same. Keep it the first member.
NewTool* FromEntry(VLListEntry* e)
{
    return reinterpret_cast<NewTool*>(e);
}

// Passes 1 for discarded when a single tool is dropped or replaced, and 0 when the tools are torn
// down as a whole. The tool must already be out of its bin.
void Delete(NewTool* tool, int discarded)
{
    if (tool && tool->DeleteTool)
        tool->DeleteTool(tool, discarded);
}

cWString TypeSection(int number)
{
    return cPrintf(L"tooltype %d", number);
}

// Section n = 0 holds the default tool and n from 1 up the bin: type 3 gives "tooltype 3-0", then
// "tooltype 3-1".
cWString ToolSection(int number, int n)
{
    return cPrintf(L"tooltype %d-%d", number, n);
}

int ReadNum(cConfigPrefs* prefs, int number)
{
    char text[512];
    nToolHooks::LoadConfigPrefsString(prefs, TypeSection(number), L"num", text, L"-1", sizeof text);
    return TextInt(text);
}

// The numbers of a type's bin tool sections present ("tooltype 3-1" ...), from 1
// up, at most nLimits::kBinTools: the tools are those, whatever "num" says.
std::vector<int> BinSections(cConfigPrefs* prefs, int number)
{
    cFileConfig* file = nToolHooks::FileConfig(prefs);
    std::vector<int> numbers = file ? file->SectionNumbers(cPrintf(L"tooltype %d-", number).Chars()) : std::vector<int>();
    // upper_bound needs ascending numbers. With 0, 1, 2, 5 it drops the 0, which is the default
    // tool's section, and leaves 1, 2, 5; gaps do no harm.
    numbers.erase(numbers.begin(), std::upper_bound(numbers.begin(), numbers.end(), 0));
    if (numbers.size() > std::size_t(nLimits::kBinTools))
        numbers.resize(std::size_t(nLimits::kBinTools));
    return numbers;
}

} // namespace

ToolType::ToolType(int number) : Bin{nullptr, nullptr}, Name(nullptr), DefaultTool(nullptr), Factory(nullptr), Number(number)
{
    Factory = GetAirbrush16Tool;
    Name = GetLocalString(23350);
    for (const TypeInfo& info : kTypes)
        if (info.number == number) {
            Factory = info.factory;
            Name = GetLocalString(info.name);
        }
    AllTools().push_back(this);
}

std::vector<int> ToolTypeTable()
{
    std::vector<int> numbers;
    for (TypeInfo const& info : kTypes)
        numbers.push_back(info.number);
    return numbers;
}

// Asking for an unregistered number has a side effect: the new type joins the registry and is then
// saved and freed with the others.
ToolType* FindToolType(int number)
{
    for (ToolType* t : AllTools())
        if (t->Number == number)
            return t;
    return new ToolType(number);
}

int ToolTypeCount()
{
    return int(AllTools().size());
}

ToolType* ToolTypeAt(int index)
{
    return index >= 0 && index < ToolTypeCount() ? AllTools()[std::size_t(index)] : nullptr;
}

NewTool* GetTool16(int number)
{
    return Default(FindToolType(number));
}

// The tool is obtained before anything is closed or changed, so a failing factory leaves the
// current tool in place.
void ChangeToolType(int number, int how)
{
    NewTool* current = HImage.CurrentTool;
    // Fill, cut and select go on even when already current, because their Install functions have
    // just altered the mode of the same default tool and the panel must be rebuilt to match.
    if (how == 0 && current && current->Type && current->Type->Number == number && number != 1001 &&
        number != 1004 && number != 1005)
        return;
    ToolType* type = FindToolType(number);
    NewTool* tool = Default(type);
    if (!tool)
        return;
    CloseEditProfile();
    bool reopen = false;
    if (how == 0 || how == 2) {
        if (ToolReqIsOpen()) {
            FreeToolReq();
            reopen = true;
        }
    }
    ToolContext* ctx = &HImage.ToolCtx;
    // ToolDry(9) runs while HImage.CurrentTool is still the outgoing tool; ToolDry(8) below runs
    // once the new one is installed.
    if (!HImage.CurrentShape)
        HImage.CurrentShape = InitNewDraw();
    else
        ToolDry(9);
    // The general defaults go in first, so that the blend function and tool set below are not
    // overwritten. The context is complete before the tool's own Dry receives it.
    FillDefaultToolContext(ctx);
    HImage.CurrentTool = tool;
    ctx->BlendMI = GetFoncBlendMI(tool->DrawMode);
    HImage.CurrentShape->Context = ctx;
    ctx->Tool = tool;
    if (tool->Dry)
        tool->Dry(ctx, 0);
    // Special tools leave the brush type alone: going from type 2 to 1008 keeps CurrentToolType at
    // 2.
    if (number <= 999)
        CurrentToolType = type;
    ToolDry(8);
    // Serves mainly how 1, where the panel was left open and needs refreshing instead of
    // refilling.
    if (ToolReqIsOpen())
        UpdateMainPanelMode();
    if ((how == 0 || how == 2) && reopen) {
        // Special tools get their settings even when the bin tab was the last one shown; only the
        // lower numbers return to the bin.
        if (ToolReqTab == 0 || number >= 1001)
            ToolConfig();
        else
            OpenBrushBin();
    }
}

void InstallZoomTool() { ChangeToolType(1008, 0); }
void InstallCropTool() { ChangeToolType(1007, 0); }
void InstallWrapTool() { ChangeToolType(1006, 0); }
void InstallPositionTool() { ChangeToolType(1003, 0); }
void InstallPanningTool() { ChangeToolType(1002, 0); }

// Fill and flood share the default tool of type 1001 and differ by the mode set here, 0 or 2. It
// is set before ChangeToolType so that the reopened panel shows it. The cut and select pairs work
// the same way.
void InstallFillTool()
{
    ToolFillSetFloodMode(GetTool16(1001), 0);
    ChangeToolType(1001, 0);
}

void InstallFloodTool()
{
    ToolFillSetFloodMode(GetTool16(1001), 2);
    ChangeToolType(1001, 0);
}

void InstallCutBrushTool()
{
    ToolCutSetGapCloser(GetTool16(1004), false);
    ChangeToolType(1004, 0);
}

void InstallFloodBrushTool()
{
    ToolCutSetGapCloser(GetTool16(1004), true);
    ChangeToolType(1004, 0);
}

void InstallSelectTool()
{
    ToolSelectSetGapCloser(GetTool16(1005), false);
    ChangeToolType(1005, 0);
}

void InstallSelectFloodTool()
{
    ToolSelectSetGapCloser(GetTool16(1005), true);
    ChangeToolType(1005, 0);
}

// Looks through the bins alone: a tool serving as a type's default is not found. The first match
// wins.
NewTool* BinFindTool(cAuid const& id)
{
    for (ToolType* t : AllTools())
        for (VLListEntry* e = t->Bin.mFirst; e; e = e->mNext)
            if (FromEntry(e)->Id == id)
                return FromEntry(e);
    return nullptr;
}

// The copy goes to the end of the bin, which then owns it; the returned pointer is for use, not
// for deletion.
NewTool* BinCopyTool16(NewTool* tool)
{
    if (!tool || !tool->Duplicate || !tool->Type)
        return nullptr;
    NewTool* copy = tool->Duplicate(tool);
    if (!copy)
        return nullptr;
    copy->Type = tool->Type;
    VLListInsertFin(&tool->Type->Bin, &copy->Links);
    return copy;
}

// The tool must be linked in its type's bin, not be the default. It is unlinked first, since
// deletion would take its links with it.
void BinDeleteTool16(NewTool* tool)
{
    if (!tool || !tool->Type)
        return;
    VLListRemoveEntry(&tool->Type->Bin, &tool->Links);
    Delete(tool, 1);
}

// Exchanges a bin tool with the default, without copying. With bin A, B, C and default D, swapping
// B gives A, D, C and default B.
void BinSwapTool16(NewTool* tool)
{
    if (!tool || !tool->Type)
        return;
    ToolType* type = tool->Type;
    // The old default goes in while the chosen tool is still linked, as that tool marks the
    // position.
    if (type->DefaultTool)
        VLListInsertEntry(&type->Bin, &tool->Links, &type->DefaultTool->Links);
    VLListRemoveEntry(&type->Bin, &tool->Links);
    type->DefaultTool = tool;
    ChangeToolType(type->Number, 1);
}

// Unlike BinSwapTool16, this leaves the bin tool where it is and puts a duplicate in use; the
// replaced default is deleted.
NewTool* BinChangeNewTool(NewTool* tool)
{
    if (!tool || !tool->Duplicate || !tool->Type)
        return nullptr;
    NewTool* copy = tool->Duplicate(tool);
    if (!copy)
        return nullptr;
    ToolType* type = tool->Type;
    copy->Type = type;
    NewTool* old = type->DefaultTool;
    if (old)
        type->DefaultTool = copy;
    ChangeToolType(type->Number, 1);
    // The old tool is deleted only after ChangeToolType has moved the HImage pointers off it. Its
    // draw mode is carried over at this point so that it applies to the new current tool.
    if (old) {
        if (!KeepToolBinMode && old->DrawMode != tool->DrawMode)
            ChangeCurrentDrawMode(old->DrawMode);
        Delete(old, 1);
    }
    return copy;
}

// Types survive this call but their tools do not: any NewTool pointer kept elsewhere is dangling
// afterwards.
void SaveAllTools()
{
    nToolHooks::SaveConfigPrefsString(nullptr, L"tools", L"current",
                                      cPrintf(L"%d", CurrentToolType ? CurrentToolType->Number : 0));
    for (ToolType* t : AllTools()) {
        if (NewTool* d = t->DefaultTool; d && d->SaveParam)
            d->SaveParam(d, nullptr, cMBString(ToolSection(t->Number, 0)).Chars());
        // The bin of type 5 is not written here, and LoadAllTools reads no sections for it; its
        // tools can come from the preset files.
        if (t->Number != 5) {
            int n = 0;
            for (VLListEntry* e = t->Bin.mFirst; e; e = e->mNext) {
                NewTool* tool = FromEntry(e);
                if (!tool->SaveParam)
                    continue;
                // Counts just the tools that can be saved, so the sections have no gaps: of three
                // tools with the second lacking SaveParam, the first and third become 1 and 2.
                ++n;
                tool->SaveParam(tool, nullptr, cMBString(ToolSection(t->Number, n)).Chars());
            }
            if (n > 0)
                nToolHooks::SaveConfigPrefsString(nullptr, TypeSection(t->Number), L"num", cPrintf(L"%d", n));
        }
        while (VLListEntry* e = t->Bin.mFirst) {
            VLListRemoveEntry(&t->Bin, e);
            Delete(FromEntry(e), 0);
        }
        Delete(t->DefaultTool, 0);
        t->DefaultTool = nullptr;
    }
    // Both pointed at a default tool deleted above. Clearing them also keeps ChangeToolType from
    // returning early on a later load.
    HImage.ToolCtx.Tool = nullptr;
    HImage.CurrentTool = nullptr;
}

void LoadTypeTools(ToolType* type)
{
    const int num = ReadNum(nullptr, type->Number);
    if (NewTool* d = Default(type); d && d->LoadParam)
        d->LoadParam(d, nullptr, cMBString(ToolSection(type->Number, 0)).Chars());
    // Sections are removed once read. Otherwise, after a bin shrinks from three tools to two, the
    // old third section would be found again at the next load.
    nToolHooks::DeleteConfigPrefsSection(nullptr, ToolSection(type->Number, 0));
    // "num" tells only whether the bin was ever saved: -1 (none) with no tool
    // stored lets the defaults fill it.
    std::vector<int> const present = BinSections(nullptr, type->Number);
    // With "num" at 3 and no sections the bin stays empty, as one emptied on purpose; with "num"
    // missing but sections present, those sections are loaded.
    if (num == -1 && present.empty()) {
        ToolLoadDefaultType(type);
        return;
    }
    for (int n : present) {
        const cWString section = ToolSection(type->Number, n);
        NewTool* tool = Make(type);
        if (!tool)
            break;
        // A tool that cannot load counts as failed here and is dropped, whereas
        // ToolLoadDefaultType keeps such a tool as the factory made it.
        const int ok = tool->LoadParam ? tool->LoadParam(tool, nullptr, cMBString(section).Chars()) : 0;
        nToolHooks::DeleteConfigPrefsSection(nullptr, section);
        if (ok)
            VLListInsertFin(&type->Bin, &tool->Links);
        else
            Delete(tool, 1);
    }
}

// Appends to whatever the bin holds, so call it on an empty one. The sections are left in the
// file, which serves again later. A missing folder or file leaves the bin as it was.
void ToolLoadDefaultType(ToolType* type)
{
    const std::string home = nToolHooks::ConfigHome();
    if (home.empty())
        return;
    cConfigPrefs* prefs =
        nToolHooks::OpenConfigPrefs(cWString((home + "/defaulttools.conf").c_str(), cWString::eUTF8));
    if (!prefs)
        return;
    for (int n : BinSections(prefs, type->Number)) {
        const cWString section = ToolSection(type->Number, n);
        NewTool* tool = Make(type);
        if (!tool)
            break;
        if (!tool->LoadParam || tool->LoadParam(tool, prefs, cMBString(section).Chars()))
            VLListInsertFin(&type->Bin, &tool->Links);
        else
            Delete(tool, 1);
    }
    nToolHooks::CloseConfigPrefs(prefs);
}

// The order matters: for the first group of types, presets land after the configured bin tools;
// for the second group they come before them. On a fresh registry it also sets the order that
// ToolTypeAt reports.
void LoadAllTools()
{
    for (int n : {0, 1, 2, 3, 4, 10, 6})
        LoadTypeTools(FindToolType(n));
    const std::string dir = nToolHooks::BrushDir();
    if (!dir.empty()) {
        cArray<cWString> listing;
        nOS::nFileUtils::Directory(cFileSystemPath(cWString(dir.c_str(), cWString::eUTF8)), listing);
        for (int i = 0; i < listing.Count(); ++i) {
            const std::string name = cMBString(listing[i], cWString::eUTF8).Chars();
            // The length test comes first because the suffix pointer would otherwise start before
            // the name. Case is ignored, so "a.INI" passes.
            if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".ini") != 0)
                continue;
            const std::string path = dir + "/" + name;
            cConfigPrefs* prefs = nToolHooks::OpenConfigPrefs(cWString(path.c_str(), cWString::eUTF8));
            if (!prefs)
                continue;
            char text[512];
            nToolHooks::LoadConfigPrefsString(prefs, L"VLM Tool", L"ToolType", text, L"", sizeof text);
            if (text[0]) {
                ToolType* type = FindToolType(TextInt(text));
                if (NewTool* tool = Make(type)) {
                    nToolHooks::StartupScreen_Text(cWString(L"Tools ") + cPrintf(L"%d: ", int(i)) +
                                                   cWString(name.c_str(), cWString::eUTF8));
                    // The path is set before LoadParam runs. On failure it is freed and cleared
                    // here, so DeleteTool finds no preset path on the rejected tool.
                    tool->PresetPath = ToolStrDup(path.c_str());
                    if (tool->LoadParam && tool->LoadParam(tool, prefs, "VLM Tool")) {
                        VLListInsertFin(&type->Bin, &tool->Links);
                    } else {
                        std::free(tool->PresetPath);
                        tool->PresetPath = nullptr;
                        Delete(tool, 1);
                    }
                }
            }
            nToolHooks::CloseConfigPrefs(prefs);
        }
    }
    for (int n : {1001, 1002, 1003, 1004, 9, 1005, 1006, 11, 1007, 1008})
        LoadTypeTools(FindToolType(n));
    char text[64];
    nToolHooks::LoadConfigPrefsString(nullptr, L"tools", L"current", text, L"2", sizeof text);
    int current = TextInt(text);
    // Type 5 is not restored as the current type; type 2 takes its place, as it does when nothing
    // is stored.
    if (current == 5)
        current = 2;
    ChangeToolType(current, 0);
}

// Saves nothing, so SaveAllTools must come first if the tools are to be kept. ToolType pointers
// held elsewhere become invalid; a later FindToolType starts a new registry.
void FreeAllToolType()
{
    for (ToolType* t : AllTools()) {
        while (VLListEntry* e = t->Bin.mFirst) {
            VLListRemoveEntry(&t->Bin, e);
            Delete(FromEntry(e), 0);
        }
        // Cleared before the deletion so that HImage is not left with a freed tool.
        if (t->DefaultTool == HImage.CurrentTool) {
            HImage.CurrentTool = nullptr;
            HImage.ToolCtx.Tool = nullptr;
        }
        Delete(t->DefaultTool, 0);
        delete t;
    }
    AllTools().clear();
    CurrentToolType = nullptr;
}
