/*
 * Runs a script through the plug-in bundle, opens any other target with GoDos, and turns script
 * paths into display names. ExecQuorvelScript chooses by the presence of ".qrv", puts the script
 * path in quotes ahead of the arguments and passes that line to RunQuorvel, which prepares the
 * current project, mounts the bundle and runs it.
 */
#include "pluginhost/runquorvel.h"

#include "platform/launch.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/plugins.h"
#include "pluginhost/scriptdir.h"
#include "project/layerchange.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/displaylock.h"
#include "requester/mouselock.h"
#include "tools/tooldry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The script plug-in's bundle.
char const kQuorvel[] = "quorvel.bundle";

std::string Lower(char const* text)
{
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

} // namespace

int RunQuorvel(char* line)
{
    if (cMultiProject* project = cMultiProject::Current()) {
        MultiProject_SetCurrentField(project, 0);
        project->RefreshDisplay();
        PUFixCurrentImage();
    }
    if (!MountDLL(kQuorvel))
        return 0;
    cHostPage const page = nHost::Page();
    // The corners are inclusive: a page of 640 by 480 passes 639 and 479.
    int const result = RunDLL(kQuorvel, 0, 0, page.width - 1, page.height - 1, line);
    LockDisplayOff();
    UnlockUser();
    ForceUnlockMouse();
    return result;
}

void ExecQuorvelScript(char const* target, char const* arguments)
{
    if (!target)
        return;
    bool const script = Lower(target).find(".qrv") != std::string::npos;
    ToolDry(0);
    if (script) {
        std::string line = "\"";
        line += target;
        line += "\" ";
        line += arguments ? arguments : "";
        // RunQuorvel takes a writable line, so the text goes into a buffer of its own, with the
        // terminator added by hand.
        std::vector<char> text(line.begin(), line.end());
        text.push_back(0);
        RunQuorvel(text.data());
    } else {
        // The file or folder itself: arguments are no part of its name.
        std::vector<char> path(target, target + std::char_traits<char>::length(target));
        path.push_back(0);
        GoDos(path.data());
    }
    ToolDry(0);
}

cWString GetQuorvelPath()
{
    return cWString(QuorvelDir(), cWString::eUTF8);
}

char* RemoveQuorvelPath(char* out, std::size_t size, char const* path)
{
    if (!out || size == 0)
        return out;
    out[0] = 0;
    if (!path)
        return out;
    std::string text = path;
    // Lowering keeps the byte positions, so the index found also fits text: "quorvel/Fire.QRV 5"
    // is cut at 12, and what follows the last separator is "Fire".
    std::size_t const qrv = Lower(path).find(".qrv");
    if (qrv != std::string::npos)
        text.resize(qrv);
    if (text.empty() || text.back() == '/' || text.back() == ':' || text.back() == '\\')
        return out;
    std::size_t const cut = text.find_last_of("/:\\");
    std::string const name = cut == std::string::npos ? text : text.substr(cut + 1);
    std::snprintf(out, size, "%s", name.c_str());
    return out;
}
