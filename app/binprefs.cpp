/*
 * Creates the tool bins' file browser from the stored folder and, on saving, writes the folder
 * back and destroys the browser.
 */
#include "app/binprefs.h"

#include "app/prefs.h"
#include "projectfile/filebrowser.h"
#include "projectfile/filebrowsercalls.h"

cFileBrowser* BinFileReqStruct = nullptr;

void LoadBinPrefs()
{
    cWString path = LoadPrefString(L"ToolsBin", L"Path", cWString());
    if (path.Length() > 1023)
        path = cWString(path.Chars(), 1023);
    // A repeated load replaces the browser; on the first one the pointer is null and delete does
    // nothing.
    delete BinFileReqStruct;
    BinFileReqStruct = new cFileBrowser(path);
    FileBrowser_SetFileExtension(BinFileReqStruct, L"*.*");
}

void SaveBinPrefs()
{
    if (!BinFileReqStruct)
        return;
    SavePrefString(L"ToolsBin", L"Path", BinFileReqStruct->Path());
    delete BinFileReqStruct;
    BinFileReqStruct = nullptr;
}
