// Building button commands from the command menu and grabbing the current tool.
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "custompanels/asktext.h"
#include "custompanels/commandtype.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelfiles.h"
#include "custompanels/panelhooks.h"
#include "custompanels/toolicon.h"
#include "filterstack/bin.h"
#include "filterstack/stack.h"
#include "pluginhost/filteralias.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/plugins.h"
#include "pluginhost/runquorvel.h"
#include "project/himage.h"
#include "projectfile/filebrowser.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tools/brushes/apen.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"


namespace {

std::string MenuLine(int number)
{
    return GetLocalString(number);
}

constexpr int kCustomBrushType = 5;
constexpr int kLineBytes = 8192;

enum : int {
    kLineRemove = 0,
    kLineCmd = 1,
    kLineAPen = 2,
    kLineBPen = 3,
    kLineTool = 4,
    kLineScript = 5,
    kLineGrab = 6, // to 9
    kLineNop = 10,
    kBandStack = 400,
    kBandKey = 1000,
    kBandPlugin = 5000,
    kBandAlias = 8000,
    kBandBin = 10000,
    kBandPanel = 20000,
};

cWString PenCommand(bool aPen)
{
    Pixel const p = aPen ? HGetAPen() : HGetBPen();
    return cPrintf(aPen ? L"ColorA: %d %d %d" : L"ColorB: %d %d %d", int(nPixel::Red(p)), int(nPixel::Green(p)),
                   int(nPixel::Blue(p)));
}

// The command that makes tool current again: its custom brush saved as a
// preset, or its tool line.
cWString ToolCommand(NewTool* tool)
{
    if (ToolTypeNumber(tool) == kCustomBrushType)
        return cWString(L"CBTool:") + SaveCustomBrushToBin(tool).WString();
    char line[kLineBytes] = {};
    if (tool && tool->ToolCMD)
        tool->ToolCMD(tool, "backup", line, int(sizeof line));
    line[sizeof line - 1] = 0;
    return cWString(L"Tool:") + cWString(line, cWString::eDefault);
}

} // namespace

bool cAutoButton::GrabTool(bool aPen, bool bPen)
{
    NewTool* tool = HImage.CurrentTool;
    if (!ToolCanBeGrabbed(tool))
        return false;
    if (RGBABlock* icon = ToolIcon(tool)) {
        cWString const name = WriteGeneratedIcon(icon);
        if (!name.IsEmpty())
            mFile = name;
    }
    mCmd.Append(ToolCommand(tool));
    if (aPen)
        mCmd.Append(PenCommand(true));
    if (bPen)
        mCmd.Append(PenCommand(false));
    return true;
}

int cAutoButton::SetCmd(int index)
{
    int const count = mCmd.Count();
    if (index < 0 || index > count)
        return 0;
    NewTool* tool = HImage.CurrentTool;
    PopTool pop;
    pop.AddLine(MenuLine(51040).c_str(), kLineRemove, 0, nullptr);
    if (index != count)
        pop.AddLine(MenuLine(51058).c_str(), kLineNop, 0, nullptr);
    pop.AddLine(MenuLine(51060).c_str(), kLineCmd, 0, nullptr);
    pop.AddLine(MenuLine(51061).c_str(), kLineAPen, 0, nullptr);
    pop.AddLine(MenuLine(51080).c_str(), kLineBPen, 0, nullptr);
    if (ToolCanBeGrabbed(tool))
        pop.AddLine(MenuLine(51062).c_str(), kLineTool, 0, nullptr);
    pop.AddLine(MenuLine(51065).c_str(), kLineScript, 0, nullptr);

    pop.PushPath(MenuLine(51090).c_str());
    for (int i = 0; i < 4; ++i)
        pop.AddLine(MenuLine(51091 + i).c_str(), kLineGrab + i, 0, nullptr);
    pop.PopPath();

    pop.PushPath(MenuLine(51063).c_str());
    nCustomPanelHooks::GetKeyPopTool(&pop, kBandKey, true);
    pop.PopPath();

    pop.PushPath(MenuLine(51066).c_str());
    cMenuAnimator::LoadBin();
    for (int i = 0; i < cMenuAnimator::smBin.Count(); ++i)
        pop.AddLine(cMenuAnimator::smBin[i].mSecond, kBandBin + i, kPopNotPath, nullptr);
    pop.PopPath();

    pop.PushPath(MenuLine(51064).c_str());
    if (cBin* bin = nFilterStack::cStack::AcquireBin()) {
        // Entries past the band's 600 are not listed.
        for (int i = 0; i < bin->Count() && kBandStack + i < kBandKey; ++i)
            pop.AddLine(bin->Item(i)->Name(), kBandStack + i, kPopNotPath, nullptr);
        nFilterStack::cStack::ReleaseBin(bin);
    }
    pop.PopPath();

    std::vector<cWString> const plugins = PluginsList();
    std::vector<cWString> const aliases = PluginsAliasNames();
    PopTool plugs;
    for (std::size_t i = 0; i < plugins.size(); ++i)
        plugs.AddLine(plugins[i], kBandPlugin + int(i), 0, nullptr);
    for (std::size_t i = 0; i < aliases.size(); ++i)
        plugs.AddLine(aliases[i], kBandAlias + int(i), 0, nullptr);
    plugs.Sort();
    pop.PushPath(MenuLine(51068).c_str());
    if (Pop const* list = plugs.GetPop())
        pop.AddPopList(list, 0);
    pop.PopPath();

    pop.PushPath(MenuLine(51067).c_str());
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i)
        pop.AddLine(cMenuAnimator::smList[i]->mName, kBandPanel + i, kPopNotPath, nullptr);
    pop.PopPath();

    int const choice = AIOpenPopup(pop.GetPop(), 0);
    if (choice < 0)
        return 0;

    cWString made;
    switch (choice) {
    case kLineRemove:
        if (index < count)
            mCmd.Remove(index);
        return 1;
    case kLineNop:
        mCmd.Insert(index, cWString(L"Nop:"));
        return 1;
    case kLineCmd: {
        cWString const start = index < count && IsCmdType(mCmd[index], L"Cmd:") ? CmdArgument(mCmd[index], L"Cmd:") : cWString();
        cWString typed;
        if (!AskText(MenuLine(51060).c_str(), start, typed))
            return 1;
        made = cWString(L"Cmd:") + typed;
        break;
    }
    case kLineAPen:
    case kLineBPen:
        made = PenCommand(choice == kLineAPen);
        break;
    case kLineTool:
        if (!ToolCanBeGrabbed(tool))
            return 1;
        made = ToolCommand(tool);
        break;
    case kLineScript: {
        cFileBrowser browser(GetQuorvelPath());
        browser.Pattern(cWString(L"*.qrv"));
        char path[cFileBrowser::kPathBytes];
        nHost::LoadPrefString(L"ToolBox", L"QrvPath", path, GetQuorvelPath(), int(sizeof path));
        browser.Path(cWString(path, cWString::eUTF8));
        if (!browser.Open(true))
            return 1;
        nHost::SavePrefString(L"ToolBox", L"QrvPath", browser.Path());
        made = cWString(L"Qrv:") + browser.Path();
        break;
    }
    case kLineGrab:
        made = L"Grab:";
        break;
    case kLineGrab + 1:
        made = L"Grab:APen";
        break;
    case kLineGrab + 2:
        made = L"Grab:BPen";
        break;
    case kLineGrab + 3:
        made = L"Grab:ABPen";
        break;
    default:
        if (choice >= kBandPanel) {
            if (choice - kBandPanel >= cMenuAnimator::smList.Count())
                return 1;
            made = cWString(L"Panel:") + cMenuAnimator::smList[choice - kBandPanel]->mID.WString();
        } else if (choice >= kBandBin) {
            if (choice - kBandBin >= cMenuAnimator::smBin.Count())
                return 1;
            made = cWString(L"CustomBox:") + cMenuAnimator::smBin[choice - kBandBin].mFirst.WString();
        } else if (choice >= kBandAlias) {
            std::vector<cFileSystemPath> files = PluginsAliasFiles();
            std::vector<cWString> const cmds = PluginsAliasCmds();
            std::size_t const i = std::size_t(choice - kBandAlias);
            if (i >= files.size() || i >= cmds.size())
                return 1;
            files[i].DotExtension(cWString());
            made = cWString(L"Alias:\"") + files[i].LastComponent() + L"\" " + cmds[i];
        } else if (choice >= kBandPlugin) {
            std::size_t const i = std::size_t(choice - kBandPlugin);
            if (i >= plugins.size())
                return 1;
            cFileSystemPath file = PluginsFilename(plugins[i]);
            file.DotExtension(cWString());
            made = cWString(L"Plugin:") + file.LastComponent();
        } else if (choice >= kBandKey) {
            cWString const name = nCustomPanelHooks::GetFuncKey(choice - kBandKey);
            if (name.IsEmpty())
                return 1;
            made = cWString(L"Key:") + name;
        } else if (choice >= kBandStack) {
            cBin* bin = nFilterStack::cStack::AcquireBin();
            int const i = choice - kBandStack;
            if (bin && i < bin->Count())
                made = cWString(L"Stack:") + bin->Item(i)->InstanceAUID().WString();
            nFilterStack::cStack::ReleaseBin(bin);
            if (made.IsEmpty())
                return 1;
        } else {
            return 1;
        }
        break;
    }
    if (index == mCmd.Count())
        mCmd.Append(made);
    else
        mCmd[index] = made;
    return 1;
}
