// The main menu bar: a thin requester docked along the top of the main window
// with one menu-bar gadget of nine titles. Pressing a title builds its menu
// afresh from the program's state, shows it and runs the chosen line; a line
// that stands for a keyboard action shows the key bound to it.
#pragma once

#include <cstdint>

struct HReq;
class PopTool;

// The bar's requester, null while it is closed.
extern HReq* MenuReq;

// Titles of the bar, by their index.
enum : int {
    kTitleFile,
    kTitleEdit,
    kTitleProject,
    kTitleLayer,
    kTitleFrame,
    kTitleEffect,
    kTitleView,
    kTitleWindow,
    kTitleHelp,
    kTitleCount,
};

// Opens the bar as a docked requester; true when it exists.
bool OpenMultiMainMenu();
// Closes the bar: 1, or 0 when none was open.
std::uint32_t CloseMultiMainMenu();
// (Re)makes the menu-bar gadget of the requester.
void CreateMenuBar(HReq* req);
// The bar's message function.
std::uint32_t AIMainFonc(HReq* req, int message, void* data);

// [Main] "FullScreen": "on" while the main window fills the screen, else "off".
void SaveMainMenuPrefs();
// The key is read at start-up: nothing to do.
void LoadMainMenuPrefs();

// The lines of a title's menu as the program's state is now, and the work of
// a chosen line: the menu's result, 0 when nothing ran (the bar then keeps
// following the pointer), 1 when a line ran. The Effect menu has no fixed
// lines and is not among them.
void FillMenu(int title, PopTool& pop);
int RunMenuLine(int title, int id);

// Ids of the lines that lists fill.
enum : int {
    kMenuHistoryFirst = 1000,   // File menu: history entry n is 1000 + n
    kMenuHistoryLines = 10,
    kMenuCustomPanelFirst = 500, // Window menu: custom panel n is 500 + n
    kMenuCustomPanelLines = 500, // at most; the rest are reached from their chooser
    kMenuProjectFirst = 1000,   // Window menu: 1000 + the project's id
};
