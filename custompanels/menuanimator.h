// A custom panel: a requester of items that the user builds, floating or
// docked to the top of the screen, kept in the configuration file.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/couple.h"
#include "core/wstring.h"
#include "custompanels/autobutton.h"

class cFileConfig;
class cFileSystemPath;
struct HReq;

class cMenuAnimator {
public:
    // A panel with the defaults and a new identifier, appended to smList.
    cMenuAnimator();
    cMenuAnimator(cMenuAnimator const&) = delete;
    cMenuAnimator& operator=(cMenuAnimator const&) = delete;

    // Closes the requester, leaves smList and frees the panel.
    static void End(cMenuAnimator* panel);

    // The panel's keys and its items' keys under prefix in section; Load reads
    // no "_id" and appends the items it reads.
    void Save(cFileConfig* file, cWString const& section, cWString const& prefix);
    void Load(cFileConfig* file, cWString const& section, cWString const& prefix);
    // Every panel in section "ToolBoxList" of the current configuration file.
    static void SaveAll();
    static void LoadAll();
    // The panel files of the plug-ins folder that are not loaded yet.
    static void AutoLoad();
    // Removes the brush presets and generated icons that no panel names.
    static void CleanAll();

    // The index of the panel bin, read once.
    static void LoadBin();
    // Writes the panel file (extension "bin") and its data folder ("data") for path.
    void Export(cFileSystemPath const& path);
    // Loads a panel file's section "ToolBox" with its data folder into this panel.
    void LoadFile(cFileSystemPath const& path);

    // The requester: opened or brought to the front; the items laid out in it.
    void OpenReq();
    void AddButtons();
    // Index before which something put at (x, y) is inserted.
    int FindPos(int x, int y) const;
    void DrawSelection();
    // Whether item i lies in the rubber band.
    bool InSelection(int i) const;
    int Msg(HReq* req, int message, void* data);
    static int AIMsg(HReq* req, int message, void* data);

    // Runs the commands of item index, finding it again before each command.
    void RunButton(int index);

    // The menus of a right press on item k or on free space, and of a rubber
    // band that touched items, at the requester point (x, y); each acts on
    // the chosen line.
    void ItemMenu(int k, int x, int y);
    void PanelMenu(int x, int y);
    void SelectionMenu(int x, int y);
    // What each line of those menus does.
    void ItemAction(int k, int result);
    void PanelAction(int result, int x, int y);
    void SelectionAction(int result, int x, int y);
    // The clipboard: the selected items copied (and removed when cut); pasted
    // at the insertion position of (x, y), replacing a selection being drawn.
    void CopySelection(bool cut);
    void Paste(int x, int y);
    // A new panel like this one, its items with new keyboard identifiers.
    cMenuAnimator* Duplicate();
    // The name of a copy: the name without a closing "(digits)", followed by
    // the first "(n)" no panel bears.
    static cWString CopyName(cWString const& name);
    // Removes every gadget and lays the items out again, when open.
    void Relayout();

    cWString mName;
    HReq* mReq = nullptr;
    bool mHideText = false;
    int mX = 100, mY = 100, mW = 185, mH = 100;
    cArray<cAutoButton> mButtons;
    cAuid mID;
    bool mDocking = false;
    bool mSelecting = false;
    int mSelection[4] = {-1, -1, -1, -1};
    bool mHidden = false;

    // Every panel, in creation order.
    static cArrayPtr<cMenuAnimator> smList;
    // The stored panels of the panel bin: identifier and name.
    static cArray<cCouple<cAuid, cWString>> smBin;

private:
    ~cMenuAnimator() = default;
};

// The identifier of the panel made when none exists.
extern cAuid const sgAnimatorID;

// The key prefix of panel i in "ToolBoxList": two digits below 100; above, a
// form that no item key of a lower panel can take.
cWString PanelPrefix(int i);
