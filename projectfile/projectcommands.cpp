#include "projectfile/projectcommands.h"

#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "formats/imagefilename.h"
#include "project/multiproject.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectsave.h"

#include <string>

namespace {

// Whether the project's name is the path of a project file.
bool HasFileName(cMultiProject const* project)
{
    char const* name = project->mName;
    return name[0] == '/' && (test_ext(name, ".vlm") == 0 || test_ext(name, ".qen") == 0);
}

} // namespace

void GereLoadProject()
{
    cFileBrowser* browser = nProjectFileHooks::FileBrowser();
    if (!browser)
        return;
    FileBrowser_SetFileExtension(browser, L"*.vlm;*.qen");
    cMultiProject* const current = cMultiProject::Current();
    cWString path = current && HasFileName(current) ? cWString(current->mName, cWString::eUTF8) : cWString();
    if (FileBrowser_OpenLoad(browser, path, cWString()) && !path.IsEmpty())
        LoadProject(cMBString(path, cWString::eUTF8).Chars());
}

void GereSaveProject()
{
    cMultiProject* const project = cMultiProject::Current();
    cFileBrowser* browser = nProjectFileHooks::FileBrowser();
    if (!project || !browser)
        return;
    FileBrowser_SetFileExtension(browser, L"*.vlm;*.qen");
    cWString path(project->mName, cWString::eUTF8);
    if (!FileBrowser_OpenSave(browser, path, cWString()) || path.IsEmpty())
        return;
    std::string name = cMBString(path, cWString::eUTF8).Chars();
    if (test_ext(name.c_str(), ".vlm") != 0 && test_ext(name.c_str(), ".qen") != 0)
        name += ".vlm";
    cFileSystemPath const target(cWString(name.c_str(), cWString::eUTF8));
    if (zorro(target))
        return;
    SaveProject(target);
}

void GereSaveCurrentProject()
{
    cMultiProject* const project = cMultiProject::Current();
    if (!project)
        return;
    if (!HasFileName(project)) {
        GereSaveProject();
        return;
    }
    SaveProject(cFileSystemPath(cWString(project->mName, cWString::eUTF8)));
}
