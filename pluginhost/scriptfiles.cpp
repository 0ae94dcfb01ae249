/*
 * Takes the UTF-8 names scripts give, a null one counting as empty, and turns them into paths. The
 * two savers refuse a null or empty path with -1 before ScriptPath could turn it into a working
 * folder path.
 */
#include "pluginhost/scriptfiles.h"

#include "core/filesystempath.h"
#include "core/wstring.h"
#include "projectfile/filecommands.h"
#include "projectfile/locatefile.h"
#include "projectfile/saveblock.h"

std::string ScriptLocateFile(char const* name)
{
    return std::string(LocateFile(cWString(name ? name : "", cWString::eUTF8)).Chars());
}

std::string ScriptPath(char const* name)
{
    return std::string(WorkingFolderPath(cWString(name ? name : "", cWString::eUTF8)).Chars());
}

int ScriptSaveBlock(char const* path, RGBABlock* image)
{
    if (!image || !path || !*path)
        return -1;
    return GereSaveBlock(ScriptPath(path).c_str(), image);
}

int ScriptSavePage(char const* path)
{
    if (!path || !*path)
        return -1;
    return GereRexxSavePic(ScriptPath(path).c_str(), 0);
}
