// What the filter stack needs of the folders above: loading a project file,
// finding a data file moved since it was saved, and the main bar's effects
// toggle that follows the stack panel. The shell installs the real bodies at
// start-up; until it does nothing loads, nothing is found, no toggle moves
// and no file is chosen.
#pragma once

#include "core/wstring.h"

struct RGBABlock;

struct cFilterStackHooks {
    // Loads a file as a project and makes it current; non-zero on success.
    int (*projectLoad)(char const* path) = nullptr;
    // Loads a file as a project (made current); non-zero on success.
    int (*loadProject)(char const* path) = nullptr;
    // The path found for a file by its name in the program's search places;
    // empty when there is none.
    cWString (*locateFile)(cWString const& name) = nullptr;
    // Sets and clears the main bar's effects-panel toggle.
    void (*openEffectPanelToogle)() = nullptr;
    void (*closeEffectPanelToogle)() = nullptr;

    // Makes key selection the layer panel's active selection.
    void (*initSelectionKey)() = nullptr;
    // The program's file browser under a title, starting at path; true with
    // the chosen path written back, false (path unchanged) when cancelled.
    bool (*browseFile)(cWString const& title, cWString& path) = nullptr;

    // The program's file browser for loading (save false) or saving a file of
    // a pattern ("*.acv") under a title, starting in folder: true with the
    // chosen file in path and its folder in folder; false (both unchanged)
    // when cancelled.
    bool (*chooseFile)(cWString const& title, cWString const& pattern, bool save, cWString& folder,
                       cWString& path) = nullptr;
    // Lays a filter panel's preview icon over what the display shows around
    // the page (the transparency checkerboard or the background colour).
    void (*mergePreviewIcon)(RGBABlock* icon) = nullptr;
};

void SetFilterStackHooks(cFilterStackHooks const& hooks);

namespace nFilterStackHooks {
int ProjectLoad(char const* path);
[[nodiscard]] int LoadProject(char const* path);
cWString LocateFile(cWString const& name);
void OpenEffectPanelToogle();
void CloseEffectPanelToogle();
void InitSelectionKey();
// False, path unchanged, before the shell installs the browser.
bool BrowseFile(cWString const& title, cWString& path);
// False, both unchanged, before the shell installs the browser.
bool ChooseFile(cWString const& title, cWString const& pattern, bool save, cWString& folder, cWString& path);
// Nothing before the shell installs it: the icon keeps its own pixels.
void MergePreviewIcon(RGBABlock* icon);
} // namespace nFilterStackHooks
