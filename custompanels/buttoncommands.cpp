// Naming and running the command strings of custom panel buttons.
#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/fileutils.h"
#include "custompanels/commandtype.h"
#include "custompanels/menuanimator.h"
#include "custompanels/panelhooks.h"
#include "custompanels/panellists.h"
#include "filterstack/bin.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/stack.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptinput.h"
#include "requester/aibuttoncalls.h"
#include "requester/reqpos.h"
#include "tools/custombrush/brushpresets.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <strings.h>

#include <vector>

namespace {

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// The keyboard identifiers of the buttons running now: a button never runs
// itself again through its own commands.
std::vector<cAuid> sgRunning;

// The "name" value of a tool line, or empty.
cWString ToolLineName(cWString const& line)
{
    cMBString const bytes(line);
    char key[4096];
    char value[4096];
    char const* p = ParseToolCMD(bytes.Chars(), key, int(sizeof key)); // the command word
    while (p && *p) {
        p = ParseToolCMD(p, key, int(sizeof key));
        if (!p || !*key)
            break;
        char const* next = ParseToolCMD(p, value, int(sizeof value));
        if (!next)
            break;
        if (strcasecmp(key, "name") == 0)
            return cWString(value, cWString::eDefault);
        p = next;
    }
    return cWString();
}

cMenuAnimator* PanelOf(cAuid const& id)
{
    if (!id.Valid())
        return nullptr;
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i)
        if (cMenuAnimator::smList[i]->mID == id)
            return cMenuAnimator::smList[i];
    return nullptr;
}

int BinEntry(cAuid const& id)
{
    if (!id.Valid())
        return -1;
    cMenuAnimator::LoadBin();
    for (int i = 0; i < cMenuAnimator::smBin.Count(); ++i)
        if (cMenuAnimator::smBin[i].mFirst == id)
            return i;
    return -1;
}

void Send(cWString const& line)
{
    SendRexxCmd(line);
}

// The filter-stack bin's first entry of that identifier, or null.
cBinable* StackEntry(cBin const* bin, cAuid const& id)
{
    return bin && id.Valid() ? bin->FindInstance(id) : nullptr;
}

} // namespace

cWString cAutoButton::GetCmdName(cWString const& cmd) const
{
    if (IsCmdType(cmd, L"Panel:")) {
        cMenuAnimator const* panel = PanelOf(CmdIdentifier(CmdArgument(cmd, L"Panel:")));
        return panel ? Text(51051) + panel->mName : Text(51051);
    }
    if (IsCmdType(cmd, L"Key:"))
        return Text(51042) + nCustomPanelHooks::GetFoncKeyName(CmdArgument(cmd, L"Key:"));
    if (IsCmdType(cmd, L"Grab:")) {
        cWString const arg = CmdArgument(cmd, L"Grab:");
        if (ICompare(arg, L"APen") == 0)
            return Text(51055);
        if (ICompare(arg, L"BPen") == 0)
            return Text(51056);
        if (ICompare(arg, L"ABPen") == 0)
            return Text(51057);
        return Text(51054);
    }
    if (IsCmdType(cmd, L"Plugin:"))
        return Text(51052) + L" " + CmdArgument(cmd, L"Plugin:");
    if (IsCmdType(cmd, L"Alias:"))
        return Text(51052) + L" " + CmdArgument(cmd, L"Alias:");
    if (IsCmdType(cmd, L"Color:"))
        return Text(51043) + CmdArgument(cmd, L"Color:");
    if (IsCmdType(cmd, L"Cmd:"))
        return Text(51044) + CmdArgument(cmd, L"Cmd:");
    if (IsCmdType(cmd, L"Tool:"))
        return Text(51045) + ToolLineName(CmdArgument(cmd, L"Tool:"));
    if (IsCmdType(cmd, L"CTool:")) {
        cAuid const id = CmdIdentifier(CmdArgument(cmd, L"CTool:"));
        NewTool const* tool = id.Valid() ? BinFindTool(id) : nullptr;
        return tool && tool->Name ? Text(51046) + cWString(tool->Name, cWString::eDefault) : Text(51046);
    }
    if (IsCmdType(cmd, L"CBTool:"))
        return cWString(L"@Custom Brush");
    if (IsCmdType(cmd, L"Qrv:"))
        return Text(51049) + cFileSystemPath(CmdArgument(cmd, L"Qrv:")).LastComponent();
    if (IsCmdType(cmd, L"CustomBox:")) {
        int const entry = BinEntry(CmdIdentifier(CmdArgument(cmd, L"CustomBox:")));
        return entry >= 0 ? Text(51050) + cMenuAnimator::smBin[entry].mSecond : Text(51050);
    }
    if (IsCmdType(cmd, L"Stack:")) {
        cBin* bin = nFilterStack::cStack::AcquireBin();
        cBinable const* entry = StackEntry(bin, CmdIdentifier(CmdArgument(cmd, L"Stack:")));
        cWString const name = entry ? Text(51048) + entry->Name() : Text(51048);
        nFilterStack::cStack::ReleaseBin(bin);
        return name;
    }
    if (IsCmdType(cmd, L"Nop:"))
        return cWString();
    return cmd;
}

void cAutoButton::ExecuteCmd(cMenuAnimator* panel, cWString const& cmd)
{
    if (IsCmdType(cmd, L"Panel:")) {
        if (cMenuAnimator* target = PanelOf(CmdIdentifier(CmdArgument(cmd, L"Panel:"))))
            target->OpenReq();
    } else if (IsCmdType(cmd, L"Key:")) {
        nCustomPanelHooks::CallFoncName(cMBString(CmdArgument(cmd, L"Key:")).Chars());
    } else if (IsCmdType(cmd, L"Grab:")) {
        if (!panel)
            return;
        cWString const arg = CmdArgument(cmd, L"Grab:");
        bool const both = ICompare(arg, L"ABPen") == 0;
        cAutoButton grabbed(eButton);
        if (grabbed.GrabTool(both || ICompare(arg, L"APen") == 0, both || ICompare(arg, L"BPen") == 0))
            panel->mButtons.Append(grabbed);
        if (panel->mReq) {
            AIRemoveAllButtons(panel->mReq);
            panel->AddButtons();
        }
    } else if (IsCmdType(cmd, L"ColorA:")) {
        Send(cWString(L"vl_setapen") + CmdArgument(cmd, L"ColorA:"));
    } else if (IsCmdType(cmd, L"ColorB:")) {
        Send(cWString(L"vl_setbpen") + CmdArgument(cmd, L"ColorB:"));
    } else if (IsCmdType(cmd, L"Color:")) {
        Send(cWString(L"vl_setapen") + CmdArgument(cmd, L"Color:"));
    } else if (IsCmdType(cmd, L"Plugin:")) {
        Send(cWString(L"vl_plugin \"") + CmdArgument(cmd, L"Plugin:") + L"\" Open");
    } else if (IsCmdType(cmd, L"Alias:")) {
        cArray<cWString> const parts = ParseCMD(CmdArgument(cmd, L"Alias:"));
        if (parts.Count() == 2)
            Send(cWString(L"vl_plugin \"") + parts[0] + L"\" cmd " + parts[1]);
    } else if (IsCmdType(cmd, L"Cmd:")) {
        Send(CmdArgument(cmd, L"Cmd:"));
    } else if (IsCmdType(cmd, L"Tool:")) {
        Send(CmdArgument(cmd, L"Tool:"));
    } else if (IsCmdType(cmd, L"CTool:")) {
        cAuid const id = CmdIdentifier(CmdArgument(cmd, L"CTool:"));
        if (id.Valid())
            BinChangeTool(id);
    } else if (IsCmdType(cmd, L"CBTool:")) {
        cAuid const id = CmdIdentifier(CmdArgument(cmd, L"CBTool:"));
        cFileSystemPath folder;
        if (!id.Valid() || !nCustomPanelHooks::ConfigHome(L"CustomPanel", folder))
            return;
        SetDefaultCurrentTools();
        nOS::nFileUtils::MkDir(folder, false, 0777);
        folder += id.WString();
        CustomBrush_LoadCustomPanel(folder);
    } else if (IsCmdType(cmd, L"Qrv:")) {
        InstallQuorvelKey(cFileSystemPath(CmdArgument(cmd, L"Qrv:")));
    } else if (IsCmdType(cmd, L"Stack:")) {
        cBin* bin = nFilterStack::cStack::AcquireBin();
        if (cBinable* entry = StackEntry(bin, CmdIdentifier(CmdArgument(cmd, L"Stack:")))) {
            nFilterStack::OpenEffectStackPanel(entry);
            nFilterStack::cStack::ReleaseBin(bin);
        } else {
            nFilterStack::cStack::ReleaseBin(bin);
            nFilterStack::OpenEffectStackPanel(true);
        }
    } else if (IsCmdType(cmd, L"CustomBox:")) {
        cAuid const id = CmdIdentifier(CmdArgument(cmd, L"CustomBox:"));
        cFileSystemPath binPath;
        if (BinEntry(id) < 0 || !nCustomPanelHooks::ConfigHome(L"toolbox.bin", binPath))
            return;
        auto* made = new cMenuAnimator;
        {
            cFileConfig bin(binPath);
            made->Load(&bin, id.WString(), cWString());
        }
        if (made->mReq)
            AIResizeReq(made->mReq, made->mX, made->mY, made->mW, made->mH);
        made->OpenReq();
    }
}

void cMenuAnimator::RunButton(int index)
{
    if (index < 0 || index >= mButtons.Count())
        return;
    cAuid const key = mButtons[index].mKeyboardShortcut;
    for (cAuid const& running : sgRunning)
        if (running == key)
            return;
    sgRunning.push_back(key);
    // A command may add panels or items: the item is found again before each one.
    for (int k = 0; smList.Position(this) >= 0 && index < mButtons.Count() && k < mButtons[index].mCmd.Count(); ++k) {
        cWString const cmd = mButtons[index].mCmd[k];
        mButtons[index].ExecuteCmd(this, cmd);
    }
    std::erase(sgRunning, key);
}

void MenuAnimatorButtonExecute(cWString const& name)
{
    for (int i = 0; i < cMenuAnimator::smList.Count(); ++i) {
        cMenuAnimator* panel = cMenuAnimator::smList[i];
        for (int j = 0; j < panel->mButtons.Count(); ++j) {
            if (Compare(panel->mButtons[j].mKeyboardShortcut.WString(), name) == 0) {
                panel->RunButton(j);
                return;
            }
        }
    }
}
