/*
 * Keeps the current project's name in its fixed-size field and derives the window title, the shown
 * name and the folder from it. SetProjectName fills the field before it notifies the displays, the
 * layer panel and the main window, so that they find the new name. Names and title are cut by
 * CutAtCharacter, while the shown name and the folder both split at the last slash.
 */
#include "project/projectname.h"

#include "core/localstring.h"
#include "platform/hostname.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "project/projecthooks.h"

#include <cstring>
#include <string>

// When the count stops at max, text[max] is read as well to see whether anything follows, so the
// text must be terminated or hold max + 1 bytes.
int CutAtCharacter(char const* text, int max)
{
    if (!text || max <= 0)
        return 0;
    int n = 0;
    while (n < max && text[n])
        ++n;
    if (n < max || !text[n])
        return n;
    // text goes on past max: step back over a sequence that the cut splits.
    auto const byte = [&](int i) { return static_cast<unsigned char>(text[i]); };
    // For the bytes 61 C3 A9 and max 2, the last byte kept is C3, which leads a sequence of 2;
    // only 1 byte of it fits, so the result is 1.
    for (int back = 1; back <= 3 && n - back >= 0; ++back) {
        unsigned char const c = byte(n - back);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        int const length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    // Three continuation bytes in a row end a complete four-byte sequence or malformed text;
    // either way the cut stays at max.
    return n;
}

void SetProjectName(char const* name)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    if (!name)
        name = "";
    // MultiProject_Change passes the project's own field, which then needs no copy.
    if (name != project->mName) {
        int const n = CutAtCharacter(name, cMultiProject::kNameSize - 1);
        std::memmove(project->mName, name, std::size_t(n));
        project->mName[n] = 0;
    }
    MultiProject_MultiDisplayRename(project);
    nProjectHooks::LPRedrawLayerChanged(true); // the layer panel's header names the project

    std::string title = std::string(GetHostSmallName()) + " " + GetLocalString(9) + " " + GetLocalString(2);
    if (project->mName[0])
        title += std::string(" - ") + project->mName;
    title.resize(std::size_t(CutAtCharacter(title.c_str(), kWindowTitleSize - 1)));
    VLChangeWindowName(HImage.screen, title.c_str());
}

char* GetProjectName(char* dst)
{
    if (!dst)
        return dst;
    cMultiProject* project = cMultiProject::Current();
    std::strcpy(dst, project ? project->mName : "");
    return dst;
}

char const* ProjectShownName(cMultiProject const* project)
{
    if (!project)
        return "";
    // The result points into the project's field, so it lasts no longer than the project and a
    // rename alters it.
    char const* slash = std::strrchr(project->mName, '/');
    return slash ? slash + 1 : project->mName;
}

std::string ProjectFolder(cMultiProject const* project)
{
    if (!project || project->mName[0] != '/')
        return std::string();
    char const* slash = std::strrchr(project->mName, '/');
    if (!slash[1])
        return std::string();
    // "/a" gives "/" and "/d/a" gives "/d".
    return slash == project->mName ? std::string("/") : std::string(project->mName, slash);
}
