// Plain calls on a file browser for callers that hold paths in 8-bit buffers
// (UTF-8, kPathBytes bytes with the terminating zero) or as text.
#pragma once

#include "core/wstring.h"

class cConfigPrefs;
class cFileBrowser;

// Asks for a file to load (to save) starting at the path in the buffer, under
// a title; 1 with the chosen path copied over the buffer, 0 (buffer unchanged)
// when nothing was chosen or the path does not fit the buffer.
int FileBrowser_OpenLoad(cFileBrowser* browser, char* path, cWString const& title);
int FileBrowser_OpenSave(cFileBrowser* browser, char* path, cWString const& title);
// The same with the path as text.
bool FileBrowser_OpenLoad(cFileBrowser* browser, cWString& path, cWString const& title);
bool FileBrowser_OpenSave(cFileBrowser* browser, cWString& path, cWString const& title);
// Where the next run starts.
void FileBrowser_SetFileName(cFileBrowser* browser, cWString const& name);
// A pattern named by its own text ("*.pal").
void FileBrowser_SetFileExtension(cFileBrowser* browser, cWString const& text);
// 0 selects the desktop's file dialog, any other value the program's browser.
void FileBrowser_SetMode(int mode);
// 0 with the desktop's dialog, 1 with the program's browser.
int FileBrowser_GetMode();
// The browser's settings in a section (a null handle: the current configuration file).
void FileBrowser_LoadPrefs(cFileBrowser* browser, cConfigPrefs* prefs, cWString const& section);
void FileBrowser_SavePrefs(cFileBrowser* browser, cConfigPrefs* prefs, cWString const& section);
