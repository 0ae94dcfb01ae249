// Commands of the effect stack panel and its stacks, and "vl_filter", which
// runs a plug-in over a rectangle. The panel commands do nothing, without a
// reply, while the program has no effect stack panel; a save, which then
// writes nothing, says so and answers a failure.
#include "core/filesystempath.h"
#include "core/fileutils.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "filterstack/bin.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/stack.h"
#include "platform/fastsavedir.h"
#include "pluginhost/cmdformat.h"
#include "pluginhost/filtertable.h"
#include "pluginhost/metacancel.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "projectfile/locatefile.h"

#include <cstdlib>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace nStackCommands {

using nFilterStack::cStackGUI;

// "There is no effect stack: nothing was written."
constexpr int kNoStackText = 70672;

// A name or path argument: the rest of the text after its blanks, as written.
cWString RestOf(char* arguments)
{
    return cWString(RexxSkipBlanks(arguments), cWString::eUTF8);
}

// Opens the stack bin's first item of that name (case ignored) in the panel;
// false when the bin holds none or there is no panel to open it in.
bool OpenFromBin(cStackGUI* panel, cWString const& name)
{
    if (!panel)
        return false;
    cBin* bin = nFilterStack::cStack::AcquireBin();
    if (!bin)
        return false;
    cBinable* found = nullptr;
    for (int i = 0; i < bin->Count() && !found; ++i)
        if (ICompare(bin->Item(i)->Name(), name) == 0)
            found = bin->Item(i);
    if (found)
        nFilterStack::OpenEffectStackPanel(found);
    nFilterStack::cStack::ReleaseBin(bin);
    return found != nullptr;
}

// Runs a stored stack once over the current layer: the panel's own stack is
// parked in a temporary file meanwhile and comes back with its preview and the
// panel's open state. When the stack cannot be parked, or load cannot give
// the stored one, nothing is applied. Answers what load answered.
template <class Load>
bool RunOnce(cStackGUI* panel, Load&& load)
{
    std::string parked = std::string(FastSaveDir()) + "VelmoraStackXXXXXX";
    int const fd = ::mkstemp(parked.data());
    if (fd < 0) {
        WarnFile(2364, parked.c_str());
        return false;
    }
    ::close(fd);
    cFileSystemPath const path(cWString(parked.c_str(), cWString::eUTF8));
    bool const preview = panel->Preview();
    bool const open = panel->Requester() != nullptr;
    bool loaded = false;
    if (panel->Export(path)) {
        loaded = load();
        if (loaded) {
            panel->DoApply();
            panel->Import(path);
        }
        panel->Preview(preview);
        if (!open && panel->Requester())
            nFilterStack::CloseEffectStackPanel();
    }
    nOS::nFileUtils::Remove(path, false);
    return loaded;
}

void ReplyFound(RexxMsg* msg, bool found)
{
    replyRexxCmd(msg, 0, found ? "1" : "0");
}

} // namespace nStackCommands

int CMDstackopen(RexxMsg*, char*)
{
    if (nFilterStack::GetCurrentStackGUI())
        nFilterStack::OpenEffectStackPanel(true);
    return 0;
}

int CMDstackclose(RexxMsg*, char*)
{
    if (nFilterStack::GetCurrentStackGUI())
        nFilterStack::CloseEffectStackPanel();
    return 0;
}

int CMDstackloadbin(RexxMsg* msg, char* arguments)
{
    cWString const name = nStackCommands::RestOf(arguments);
    nStackCommands::ReplyFound(msg, nStackCommands::OpenFromBin(nFilterStack::GetCurrentStackGUI(), name));
    return 0;
}

int CMDstackload(RexxMsg* msg, char* arguments)
{
    // A stack file that cannot be taken (the load said why) answers a failure.
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    if (panel && !panel->Import(WorkingFolderPath(nStackCommands::RestOf(arguments))))
        ReplyFail(msg);
    return 0;
}

int CMDstacksavebin(RexxMsg*, char* arguments)
{
    if (nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI())
        panel->SaveToBin(nStackCommands::RestOf(arguments));
    return 0;
}

int CMDstacksave(RexxMsg* msg, char* arguments)
{
    // A stack that cannot be written (the save said why) answers a failure.
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    if (!panel)
        HWarn(GetLocalString(nStackCommands::kNoStackText));
    if (!panel || !panel->Export(WorkingFolderPath(nStackCommands::RestOf(arguments))))
        ReplyFail(msg);
    return 0;
}

int CMDstackapply(RexxMsg*, char*)
{
    if (nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI())
        panel->DoApply();
    return 0;
}

int CMDstackclear(RexxMsg*, char*)
{
    if (nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI())
        panel->DeleteAllFilters();
    return 0;
}

int CMDstackexecutebin(RexxMsg* msg, char* arguments)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    if (!panel)
        return 0;
    cWString const name = nStackCommands::RestOf(arguments);
    nStackCommands::ReplyFound(
        msg, nStackCommands::RunOnce(panel, [&] { return nStackCommands::OpenFromBin(panel, name); }));
    return 0;
}

int CMDstackexecute(RexxMsg*, char* arguments)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    if (!panel)
        return 0;
    cFileSystemPath const file = LocateFile(nStackCommands::RestOf(arguments));
    nStackCommands::RunOnce(panel, [&] { return panel->Import(file); });
    return 0;
}

int CMDstackpreview(RexxMsg*, char* arguments)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    if (!panel)
        return 0;
    bool const on = TextInt(arguments) != 0;
    if (on)
        QrvCancelMeta();
    panel->Preview(on);
    return 0;
}

int CMDfilter(RexxMsg* msg, char* arguments)
{
    char* p = RexxSkipBlanks(arguments);
    char const* start = p;
    while (*p && !RexxIsBlank(*p))
        ++p;
    std::string name(start, std::size_t(p - start));
    int corner[4];
    for (int& c : corner) {
        p = RexxSkipBlanks(p);
        c = TextInt(p);
        while (*p && !RexxIsBlank(*p))
            ++p;
    }
    char* line = RexxSkipBlanks(p);
    auto endsWith = [](std::string const& text, char const* end) {
        std::size_t const n = std::char_traits<char>::length(end);
        return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, end) == 0;
    };
    if (endsWith(name, ".dll"))
        name.resize(name.size() - 4);
    if (char const* file = FindPlugIn(name.c_str()))
        name = file;
    // A plug-in is a bundle of the plug-ins folder.
    if (!endsWith(name, ".bundle"))
        name += ".bundle";
    int const result = RunDLL(name.c_str(), corner[0], corner[1], corner[2], corner[3], line);
    replyRexxCmd(msg, 0, std::to_string(result).c_str());
    return 0;
}
