// One item of a custom panel: a command button, a separator, a gap or a line
// break, with its label, comment, icon, keyboard identity and command strings.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/wstring.h"

class cFileConfig;
class cFileSystemPath;
class cMenuAnimator;
struct HReq;
struct NewTool;
struct RGBABlock;

class cAutoButton {
public:
    enum eType : int { eNone = 0, eButton = 1, eHSeparator = 2, eVSeparator = 3, eNewLine = 4, eSpace = 5 };

    // A new item with a new keyboard identifier; a gap unless told otherwise.
    explicit cAutoButton(eType type = eSpace);
    cAutoButton(cAutoButton const& other) : cAutoButton() { *this = other; }
    // Copies every field, the keyboard identifier included.
    cAutoButton& operator=(cAutoButton const& other);

    // Whether the item takes a place in its panel (types 1 to 5).
    bool Placed() const { return mType >= eButton && mType <= eSpace; }

    // The item's keys under prefix in section.
    void Save(cFileConfig* file, cWString const& section, cWString const& prefix) const;
    void Load(cFileConfig* file, cWString const& section, cWString const& prefix);

    // Copies the icon and presets the item needs into a panel file's data
    // folder, and back into the configuration (item index j names tool presets).
    void SaveBinary(cFileSystemPath const& folder, int j) const;
    void LoadBinary(cFileSystemPath const& folder, int j);

    // Rescans the icons folder: the names of its ".dip" files, no image loaded.
    static void ScanIcons();
    // Frees the icon images and empties both lists.
    static void ClearIcons();
    // A new block showing the icon of name (the caller's); null when there is none.
    static RGBABlock* IconPicture(cWString const& name);

    // The display name of a command; reads no field of this item.
    cWString GetCmdName(cWString const& cmd) const;
    // Runs one command for this item of panel.
    void ExecuteCmd(cMenuAnimator* panel, cWString const& cmd);
    // The command menu of row index (the command count for a new command); 0
    // when closed without a choice, else 1.
    [[nodiscard]] int SetCmd(int index);
    // Makes the icon from the current tool and appends the commands that bring
    // it back, with the pen colours asked for; false for a tool that cannot be
    // grabbed.
    bool GrabTool(bool aPen, bool bPen);

    // The button editor, modal; 1 when accepted, 0 when cancelled (the item is
    // then as before) or when it cannot open.
    int Edit();
    int Msg(HReq* req, int message, void* data);
    static int AIMsg(HReq* req, int message, void* data);
    // The editor's command rows, built again after every change.
    void BuildCommandRows(HReq* req);

    eType mType;
    cWString mText;
    cWString mComment;
    cAuid mKeyboardShortcut;
    cWString mFile;
    cArray<cWString> mCmd;
    int mX = 0, mY = 0, mW = 0, mH = 0;
    int mEditTop = 0;

    // The names of the icon files and their images once loaded (same order).
    static cArray<cWString> smIconsList;
    static cVoidArrayPtr smIcons;
    // Items cut or copied in any panel.
    static cArray<cAutoButton> smClipBoard;
    static bool smClipBoardWasCut;
};

// The name an item's icon file takes in the icons folder: the last component
// of name; empty (no icon) for "", "." and "..".
cWString IconFileName(cWString const& name);
