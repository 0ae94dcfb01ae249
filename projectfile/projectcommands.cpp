/*
 * Turns the user's open and save commands into calls of Project_Load and SaveProject, with the
 * shared file browser supplying the path. Saving the current project goes straight to the file
 * when its name allows, and otherwise falls through to the dialog. Names are UTF-8 strings here
 * and wide strings in the browser, so they are converted on each crossing. ProjectFileName is
 * applied both to the name offered and to the name chosen, before any test is made on it.
 */
#include "projectfile/projectcommands.h"

#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "formats/imagefilename.h"
#include "project/multiproject.h"
#include "project/projectname.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectload.h"
#include "projectfile/projectsave.h"
#include "projectfile/saveblock.h"
#include "requester/busypointer.h"

#include <strings.h>
#include <unistd.h>

namespace {

cWString FromUTF8(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

std::string ToUTF8(cWString const& text)
{
    // The characters belong to the temporary cMBString, so they are copied into the returned
    // string before it goes.
    return cMBString(text, cWString::eUTF8).Chars();
}

cWString Title(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// The extension of the last component, without its dot; empty when none.
std::string Extension(std::string const& name)
{
    std::size_t const slash = name.rfind('/');
    std::size_t const dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/shot" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return name.substr(dot + 1);
}

bool IsProjectExtension(std::string const& ext)
{
    return strcasecmp(ext.c_str(), "plx") == 0 || strcasecmp(ext.c_str(), "vlm") == 0 ||
           strcasecmp(ext.c_str(), "qen") == 0;
}

} // namespace

// test_ext gives 0 for a match. "scene.tga" becomes "scene.vlm" and "/a.b/shot" becomes
// "/a.b/shot.vlm".
std::string ProjectFileName(std::string const& name)
{
    if (name.empty() || test_ext(name.c_str(), ".plx") == 0 || test_ext(name.c_str(), ".vlm") == 0 ||
        test_ext(name.c_str(), ".qen") == 0)
        return name;
    std::size_t const slash = name.rfind('/');
    std::size_t const dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".vlm";
    return name.substr(0, dot) + ".vlm";
}

int GereLoadProject()
{
    cFileBrowser* browser = nProjectFileHooks::FileBrowser();
    if (!browser)
        return -1;
    cWString path;
    {
        // The busy pointer covers the browser alone; Project_Load sets up its own.
        cBusyPointer busy;
        if (!FileBrowser_OpenLoad(browser, path, Title(2736)) || path.IsEmpty())
            return -1;
    }
    return Project_Load(ToUTF8(path).c_str());
}

int GereSaveProject()
{
    cMultiProject* const project = cMultiProject::Current();
    cFileBrowser* browser = nProjectFileHooks::FileBrowser();
    if (!project || !browser)
        return 0;
    cBusyPointer busy;
    FileBrowser_SetFileExtension(browser, L"*.vlm;*.plx;*.qen");
    // A name of another open project asks again; the run ends when the browser
    // is cancelled.
    for (;;) {
        // Each round starts from the project's own name, not from the one just refused.
        std::string name = ProjectFileName(project->mName);
        FileBrowser_SetFileName(browser, FromUTF8(name));
        cWString chosen = FromUTF8(name);
        if (!FileBrowser_OpenSave(browser, chosen, Title(2735)) || chosen.IsEmpty())
            return 0;
        name = ProjectFileName(ToUTF8(chosen));
        FileBrowser_SetFileName(browser, FromUTF8(name));
        // The limit counts UTF-8 bytes, with the extension already added.
        if (name.size() > std::size_t(kSaveNameMax)) {
            WarnFile(2385, name.c_str());
            return 0;
        }
        if (MultiProject_TestName(name.c_str(), 0)) {
            HWarnEx("%s\n%s", name.c_str(), GetLocalString(8070));
            continue;
        }
        // A nonzero answer ends the command before the project's name is changed.
        if (zorro(name.c_str()))
            return 0;
        SetProjectName(name.c_str());
        return SaveProject(cFileSystemPath(FromUTF8(name)));
    }
}

int GereSaveCurrentProject()
{
    cMultiProject* const project = cMultiProject::Current();
    if (!project)
        return 0;
    std::string const name = project->mName;
    // The name must have a project extension and the file must exist, so a project never saved, or
    // one whose file has gone, asks for a name.
    if (!name.empty() && IsProjectExtension(Extension(name)) && ::access(name.c_str(), F_OK) == 0) {
        cBusyPointer busy;
        return SaveProject(cFileSystemPath(FromUTF8(name)));
    }
    return GereSaveProject();
}
