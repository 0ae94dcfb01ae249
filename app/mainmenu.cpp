/*
 * Builds the main window's menu bar and runs what is chosen in it. AIMainFonc receives the bar's
 * messages; a pressed title goes to GereMenu, which fills a fresh popup through FillMenu, waits
 * for a choice and hands the line's id to RunMenuLine. A menu is a pair of Fill and Run functions
 * that share line ids as bare numbers, so a line added to one needs handling in the other. Greyed
 * and ticked states are read from the program each time a menu is filled. The effect menu goes its
 * own way through GereEffectMenu.
 */
#include "app/mainmenu.h"

#include "app/acquiremode.h"
#include "app/actiontargets.h"
#include "app/bookmarks.h"
#include "app/filehisto.h"
#include "app/helpdocument.h"
#include "app/imagecapture.h"
#include "app/keygeneral.h"
#include "app/keypanels.h"
#include "app/mainbar.h"
#include "app/menuactions.h"
#include "app/pageview.h"
#include "app/prefs.h"
#include "app/settingspanel.h"
#include "app/sparepage.h"
#include "app/startmenu.h"
#include "core/array.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "custompanels/panellists.h"
#include "display/maxizoom.h"
#include "display/navzoom.h"
#include "filterstack/gui/stackgui.h"
#include "layerpanel/dependencies.h"
#include "layerpanel/lpcurrentlayer.h"
#include "colour/spare/sparemixer.h"
#include "layerpanel/lpdelete.h"
#include "layerpanel/lpselection.h"
#include "layerpanel/lpsound.h"
#include "tools/mainpanel.h"
#include "platform/clipboard.h"
#include "platform/screen.h"
#include "platform/videoinputs.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "project/clipboard.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "project/projectname.h"
#include "project/undolist.h"
#include "projectfile/projectload.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/helpbubble.h"
#include "requester/popup.h"
#include "requester/popupdir.h"
#include "requester/poptool.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include <memory>

// Set and cleared by AIMainFonc as the bar opens and closes, not by the functions that ask for it.
HReq* MenuReq = nullptr;

namespace {

// The bar's gadget id within its requester; a menu message with another id opens nothing.
constexpr int kMenuBarId = 1;

// The index of a title here comes back in the menu message and is used as the kTitle value, so the
// order must match that enumeration. 28809 belongs in sixth place although its number is out of
// sequence.
int const kTitleTexts[kTitleCount] = {28800, 28801, 28802, 28803, 28804, 28809, 28806, 28807, 28808};

char const* Local(int id)
{
    return GetLocalString(id);
}

// The action only labels the line; a choice is handled by id in the Run functions. Null is for a
// line that names no action.
void Line(PopTool& pop, int text, int id, char const* action, int flags = 0)
{
    pop.AddLine(Local(text), id, flags, action);
}

// Gives a flag to be joined with others by |; 0 leaves the line usable.
int Greyed(bool greyed)
{
    return greyed ? kPopDisabled : 0;
}

int Ticked(bool ticked)
{
    return ticked ? kPopChecked : 0;
}

// A toggle's action, named only on the line its key leads to, so that one
// key shows on one line.
char const* KeyOn(bool leadsHere, char const* action)
{
    return leadsHere ? action : nullptr;
}

// Starts a submenu: the lines that follow go into it until PopPath, so each call needs its own
// PopPath.
void Sub(PopTool& pop, int text)
{
    pop.PushPath(Local(text));
}

// Whether several images are selected in the layer panel.
bool SeveralImages()
{
    // A single selected image gives first equal to last and so does not count as several.
    int first = 0, last = 0;
    LPGetImageSelection(2, &first, &last);
    return ReturnISel() && first != last;
}

// The background mode of the current project: 1 plain colour, 2 checkerboard, 0 none.
int BackgroundMode()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    // The colour flag is tested first, so it wins if both are set.
    if (project->mBackgroundFlags & cMultiProject::kBackgroundColour)
        return 1;
    return project->mBackgroundFlags & cMultiProject::kBackgroundChecker ? 2 : 0;
}

// The file name part of a path.
cWString FileName(cWString const& path)
{
    // Ends as the place of the last slash: for /work/cat.tga it is 5 and the rest is cat.tga.
    // Without a slash the path comes back whole, and a path ending in one gives an empty name.
    int slash = -1;
    for (int i = 0; i < path.Length(); ++i)
        if (path[i] == L'/')
            slash = i;
    return slash < 0 ? path : cWString(path.From(slash + 1));
}

// File menu.

void FillFile(PopTool& pop)
{
    Line(pop, 28400, 1, "NewProject");
    Line(pop, 28401, 2, "LoadProject");
    Line(pop, 28402, 4, "CloseProject");
    pop.AddSeparator();
    Line(pop, 28403, 3, "SaveProject");
    Line(pop, 28404, 5, "SaveAsProject");
    Line(pop, 28406, 7, "SaveAsProjectTemplate");
    Line(pop, 28410, 21, "SaveSequence");
    pop.AddSeparator();
    // Scanners and cameras come through SANE, which every build has.
    Sub(pop, 28433);
    Line(pop, 28414, 2000, "TWainAcquire");
    pop.AddSeparator();
    // Without an argument AcquireMode reads the mode, which decides the tick; RunFile calls it
    // with a mode to set it.
    Line(pop, 28430, 43, nullptr, Ticked(AcquireMode() == kAcquireNewProject));
    Line(pop, 28431, 44, nullptr, Ticked(AcquireMode() == kAcquireNewLayer));
    Line(pop, 28432, 45, nullptr, Ticked(AcquireMode() == kAcquireNewImage));
    pop.PopPath();
    pop.AddSeparator();
    Line(pop, 28415, 50, "ConfigPrinter");
    Line(pop, 28416, 51, "Print");
    pop.AddSeparator();
    // A line shows the file's name, or its whole path where two lines would
    // look the same.
    cWString paths[kMenuHistoryLines];
    // The history is read up to its first empty entry, so lines counts the used ones and later
    // entries are not looked at.
    int lines = 0;
    for (; lines < kMenuHistoryLines; ++lines) {
        paths[lines] = FileHistoEnum(lines);
        if (paths[lines].IsEmpty())
            break;
    }
    for (int i = 0; i < lines; ++i) {
        bool shared = false;
        // Compares each name with the others, j != i keeping an entry from matching itself. Two
        // files named cat.tga in different folders are both shown by their paths.
        for (int j = 0; j < lines && !shared; ++j)
            shared = j != i && ICompare(FileName(paths[i]), FileName(paths[j])) == 0;
        pop.AddLine(shared ? paths[i] : FileName(paths[i]), kMenuHistoryFirst + i, kPopNotPath, nullptr);
    }
    if (lines > 0)
        pop.AddSeparator();
    Line(pop, 28417, 666, "Quit");
}

// Most lines run their keyboard action by name, so that menu and key do the same; the others call
// a function directly. An unknown id also answers 1.
int RunFile(int id)
{
    switch (id) {
    case 1:
        RunKeyAction("NewProject");
        break;
    case 2:
        RunKeyAction("LoadProject");
        break;
    case 4:
        RunKeyAction("CloseProject");
        break;
    case 3:
        RunKeyAction("SaveProject");
        break;
    case 5:
        RunKeyAction("SaveAsProject");
        break;
    case 7:
        Key_SaveProjectAsTemplate();
        break;
    case 21:
        RunKeyAction("SaveSequence");
        break;
    case 2000:
        MacOSXImageCapture();
        break;
    case 43:
        AcquireMode(kAcquireNewProject);
        break;
    case 44:
        AcquireMode(kAcquireNewLayer);
        break;
    case 45:
        AcquireMode(kAcquireNewImage);
        break;
    case 50:
        RunKeyAction("ConfigPrinter");
        break;
    case 51:
        RunKeyAction("Print");
        break;
    case 666:
        RunKeyAction("Quit");
        break;
    default:
        if (id >= 1000 && id <= 1999) {
            // Read again from the history, as the popup kept only the shown text. The UTF-8 copy
            // made below lives until Project_Load has returned.
            cWString const path = FileHistoEnum(id - 1000);
            // A file of the history the load refuses says why; the menu stays.
            if (!path.IsEmpty())
                (void)Project_Load(cMBString(path, cWString::eUTF8).Chars());
        }
        break;
    }
    return 1;
}

// Edit menu.

void FillEdit(PopTool& pop)
{
    int w = 0, h = 0;
    // A result other than 0 greys the two load lines; the size itself is not used.
    bool const noImage = GetClipboardSize(&w, &h) != 0;
    // Only the last two lines of the spare submenu depend on this; swapping and copying stay
    // available without a spare page.
    bool const noSpare = HImage.spare == nullptr;
    Line(pop, 28450, 1000, "Undo", Greyed(!IsUndoPresent()));
    Line(pop, 28451, 1003, "MultiRedo", Greyed(!IsRedoPresent()));
    Line(pop, 28452, 1002, "Clear");
    pop.AddSeparator();
    // Moves between bookmarks are greyed out where there is none to go to.
    cMultiProject const* project = cMultiProject::Current();
    int target = 0;
    // The call fills target, which is read only after it succeeds, by the order of the && terms. A
    // bookmark on the current frame is no move, so it greys the line as well.
    bool const prev = project && BookmarkPrevFrame(project->mMarks, project->CurrentFrame(), &target) &&
                      target != project->CurrentFrame();
    bool const next = project && BookmarkNextFrame(project->mMarks, project->CurrentFrame(), &target) &&
                      target != project->CurrentFrame();
    Line(pop, 28467, 1005, "BookmarkToggle", kPopNotPath);
    Line(pop, 28469, 1007, "BookmarkPrev", kPopNotPath | Greyed(!prev));
    Line(pop, 28468, 1006, "BookmarkNext", kPopNotPath | Greyed(!next));
    pop.AddSeparator();
    Line(pop, 28453, 1010, "ShapeApply");
    pop.AddSeparator();
    Sub(pop, 28455);
    Line(pop, 28456, 10, "SaveBrushToClipBoard");
    Line(pop, 28457, 11, "LoadBrushFromClipBoard", Greyed(noImage));
    Line(pop, 28458, 12, "SaveImageToClipBoard");
    Line(pop, 28459, 13, "LoadImageFromClipBoard", Greyed(noImage));
    pop.PopPath();
    Sub(pop, 28460);
    Line(pop, 28461, 301, "SwapSpare");
    Line(pop, 28462, 302, "CopyToSpare");
    Line(pop, 28463, 303, nullptr, Greyed(noSpare));
    Line(pop, 28464, 304, nullptr, Greyed(noSpare));
    pop.PopPath();
    pop.AddSeparator();
    Line(pop, 28465, 100, "OpenSettingsPanel");
}

int RunEdit(int id)
{
    switch (id) {
    case 1000:
        RunKeyAction("Undo");
        break;
    case 1003:
        RunKeyAction("MultiRedo");
        break;
    case 1002:
        RunKeyAction("Clear");
        break;
    case 1005:
        RunKeyAction("BookmarkToggle");
        break;
    case 1007:
        RunKeyAction("BookmarkPrev");
        break;
    case 1006:
        RunKeyAction("BookmarkNext");
        break;
    case 1010:
        RunKeyAction("ShapeApply");
        break;
    case 10:
        RunKeyAction("SaveBrushToClipboard");
        break;
    case 11:
        RunKeyAction("LoadBrushFromClipboard");
        break;
    case 12:
        RunKeyAction("SaveImageToClipboard");
        break;
    case 13:
        RunKeyAction("LoadImageFromClipboard");
        break;
    case 301:
        RunKeyAction("SwapSpare");
        break;
    case 302:
        RunKeyAction("CopyToSpare");
        break;
    case 303:
        GereSKILL();
        break;
    case 304:
        Key_ToggleSparePanel();
        break;
    case 100:
        OpenMenuSettings();
        break;
    default:
        break;
    }
    return 1;
}

// Project menu.

void FillProject(PopTool& pop)
{
    cMultiProject* project = cMultiProject::Current();
    Line(pop, 28503, 10, nullptr);
    pop.AddSeparator();
    Line(pop, 28504, 9, "ProjectDuplicate");
    Line(pop, 28500, 11, "OpenProjectSize");
    Line(pop, 28502, 12, nullptr);
    Sub(pop, 28505);
    // The list numbers its lines from 1001, which leaves 1000 for the line above it. It is this
    // function's to free once its lines have been added; a null list is replaced by one greyed
    // line.
    if (Pop* dependencies = GetDependenciesPopup(project, 1001)) {
        Line(pop, 28507, 1000, nullptr);
        pop.AddSeparator();
        pop.AddPopList(dependencies, 0);
        FreePopDir(dependencies);
    } else {
        Line(pop, 28506, 1000, nullptr, kPopDisabled);
    }
    pop.PopPath();
    pop.AddSeparator();
    Line(pop, 28590, 315, "UserInsertImageProject");
    Line(pop, 28591, 316, "UserAppendImageProject");
    Line(pop, 28592, 317, "DuplicateImageProject");
    // RunProject makes the same test before deleting, so the wording and the deed agree.
    Line(pop, SeveralImages() ? 28593 : 28594, 318, "DeleteImageProject");
    pop.AddSeparator();
    int const mode = BackgroundMode();
    Sub(pop, 28501);
    // The toggle's key shows on the line it leads to.
    int const next = (mode + 1) % 3;
    Line(pop, 25095, 101, KeyOn(next == 0, "ToggleBackgroundMode"), Ticked(mode == 0));
    Line(pop, 25096, 102, KeyOn(next == 1, "ToggleBackgroundMode"), Ticked(mode == 1));
    Line(pop, 25097, 103, KeyOn(next == 2, "ToggleBackgroundMode"), Ticked(mode == 2));
    pop.PopPath();
    pop.AddSeparator();
    Sub(pop, 28510);
    Line(pop, 28512, 200, "LoadSound");
    // The project is tested first, so mSound is not read through a null pointer.
    Line(pop, 28511, 201, "DeleteSound", Greyed(!project || !project->mSound));
    pop.PopPath();
}

int RunProject(int id)
{
    cMultiProject* project = cMultiProject::Current();
    switch (id) {
    case 10:
        Key_ProjectRename();
        break;
    case 9:
        RunKeyAction("ProjectDuplicate");
        break;
    case 11:
        RunKeyAction("OpenProjectSize");
        break;
    case 12:
        ChangeStartingFrames();
        break;
    case 315:
        RunKeyAction("UserInsertImageProject");
        break;
    case 316:
        RunKeyAction("UserAppendImageProject");
        break;
    case 317:
        RunKeyAction("UserDuplicateImageProject");
        break;
    case 318:
        if (SeveralImages())
            LPDeleteSelectedImagesProject();
        else
            LPDeleteCurrentImagesProject();
        break;
    case 101:
    case 102:
    case 103:
        PUChangeBGMode(id - 101);
        break;
    case 200:
        LPLoadSound();
        break;
    case 201:
        LPDeleteSound();
        break;
    case 1000:
        LoadProjectDependencies(project);
        break;
    default:
        // Id 1001 is position 0 in the dependency list and 1003 is position 2. Every id above 1000
        // without a case lands here, so a new line of this menu needs a lower number or a case of
        // its own.
        if (id > 1000)
            LoadProjectDependenciesPos(project, id - 1001);
        break;
    }
    return 1;
}

// Layer menu.

void FillLayer(PopTool& pop)
{
    cMultiProject* project = cMultiProject::Current();
    bool const layers = ReturnLSel();
    bool const several = SeveralImages();
    // Merging what is visible or displayed takes two layers; having no project counts as too few.
    bool const fewLayers = !project || project->mLayerCount < 2;
    // Guards the reads by order: mType is reached only through a project that has a current layer.
    // A layer of another type greys the line that makes it animated.
    bool const still = project && project->mCurrentLayer && project->mCurrentLayer->mType == kLayerStill;
    Line(pop, 25197, 1, "NewLayer");
    Line(pop, 25198, 2, "NewLayer+LayerMakeAnim");
    Line(pop, layers ? 28551 : 28552, 10, "LayerDuplicate");
    Line(pop, several ? 25173 : 25174, 12, "NewLayerFromSelectedImages");
    Line(pop, 28553, 11, "LayerRename");
    Line(pop, layers ? 28554 : 28555, 20, "LayerDelete");
    pop.AddSeparator();
    Line(pop, 25188, 21, "LayersAlignLeft");
    Line(pop, 25189, 22, "LayersAlignRight");
    pop.AddSeparator();
    Line(pop, 28600, 25, "UserInsertImage");
    Line(pop, 28595, 26, "UserAppendImage");
    Line(pop, 28603, 27, "DuplicateImage");
    Line(pop, several ? 28601 : 28602, 28, "DeleteImage");
    pop.AddSeparator();
    Sub(pop, 28560);
    Line(pop, 28561, 30, "LayerMergeSelected", Greyed(!layers));
    Line(pop, 28562, 31, "LayerMergeVisible", Greyed(fewLayers));
    Line(pop, 28563, 32, "LayerMergeDisplay", Greyed(fewLayers));
    pop.PopPath();
    pop.AddSeparator();
    int const display = project ? project->mDisplayMode : 0;
    Line(pop, 28565, 40, KeyOn(display == 0, "DisplayAllLayer"), Ticked(display != 0));
    Line(pop, 28566, 41, KeyOn(display != 0, "DisplayAllLayer"), Ticked(display == 0));
    pop.AddSeparator();
    Line(pop, 28570, 50, "LayerMakeAnim", Greyed(!still));
    pop.AddSeparator();
    Line(pop, 28571, 60, "LayerSelectAll");
    pop.AddSeparator();
    Line(pop, layers ? 28575 : 28578, 61, "Cut", Greyed(!layers));
    Line(pop, layers ? 28576 : 28577, 62, "Copy", Greyed(!layers));
    // Pasting layers takes a clipboard of type 2, while the frame menu asks for type 1.
    Line(pop, 28579, 63, "Paste", Greyed(ACBGetType() != 2));
}

int RunLayer(int id)
{
    // Lines that come down to one action. Ids 2, 28, 40 and 41 are left out because they need more
    // than a name: two actions, a choice by selection, or a mode.
    static struct {
        int id;
        char const* action;
    } const kActions[] = {
        {1, "NewLayer"},           {10, "LayerDuplicate"},     {12, "NewLayerFromSelectedImages"},
        {11, "LayerRename"},       {20, "LayerDelete"},        {21, "LayersAlignLeft"},
        {22, "LayersAlignRight"},  {25, "UserInsertImage"},    {26, "UserAppendImage"},
        {27, "DuplicateImage"},    {30, "LayerMergeSelected"}, {31, "LayerMergeVisible"},
        {32, "LayerMergeDisplay"}, {50, "LayerMakeAnim"},      {60, "LayerSelectAll"},
        {61, "Cut"},               {62, "Copy"},               {63, "Paste"},
    };
    // The loop runs on after a match, so the ids in the table must be unique or a line would run
    // twice.
    for (auto const& a : kActions)
        if (a.id == id)
            RunKeyAction(a.action);
    // Runs the two halves of the name the line shows, in that order: the layer has to exist before
    // it can be made animated.
    if (id == 2) {
        RunKeyAction("NewLayer");
        RunKeyAction("LayerMakeAnim");
    } else if (id == 28) {
        // Asked again when the line runs, by the test that chose its wording in FillLayer.
        if (SeveralImages())
            LPDeleteSelectedImages();
        else
            LPDeleteCurrentImages();
    } else if (id == 40 || id == 41) {
        PUChangeDisplayMode(id == 40 ? 1 : 0);
    }
    return 1;
}

// Frame menu.

void FillFrame(PopTool& pop)
{
    bool const several = SeveralImages();
    // Cut and copy need at least one selected image, whereas reversing needs more than one and so
    // goes by several.
    bool const none = !ReturnISel();
    Line(pop, 28605, 20, "LayerSelectAllImage");
    pop.AddSeparator();
    Line(pop, several ? 28606 : 28608, 30, "Cut", Greyed(none));
    Line(pop, several ? 28607 : 28609, 31, "Copy", Greyed(none));
    Line(pop, 28610, 32, "Paste", Greyed(ACBGetType() != 1));
    pop.AddSeparator();
    Sub(pop, 28611);
    Line(pop, 28612, 46, "FlipPageX");
    Line(pop, 28613, 47, "FlipPageY");
    Line(pop, 28614, 48, "FlipPageXY");
    pop.PopPath();
    pop.AddSeparator();
    Line(pop, 28615, 50, "LayerReverseSelection", Greyed(!several));
}

// Maps ids to action names and nothing else. Cut, Copy and Paste are the same actions the layer
// menu runs, so what they act on is settled by the action, not by the menu.
int RunFrame(int id)
{
    switch (id) {
    case 20:
        RunKeyAction("LayerSelectAllImage");
        break;
    case 30:
        RunKeyAction("Cut");
        break;
    case 31:
        RunKeyAction("Copy");
        break;
    case 32:
        RunKeyAction("Paste");
        break;
    case 46:
        RunKeyAction("FlipPageX");
        break;
    case 47:
        RunKeyAction("FlipPageY");
        break;
    case 48:
        RunKeyAction("FlipPageXY");
        break;
    case 50:
        RunKeyAction("LayerReverseSelection");
        break;
    default:
        break;
    }
    return 1;
}

// View menu.

void FillView(PopTool& pop)
{
    // The view lines act on the display window the navigator follows.
    int const none = Greyed(!NavZoomHasDisplay());
    Line(pop, 28650, 10, "OpenZoom");
    pop.AddSeparator();
    Line(pop, 28651, 20, "ZoomIn", none);
    Line(pop, 28652, 21, "ZoomOut", none);
    Line(pop, 28653, 22, "ZoomFit", none);
    Line(pop, 28654, 23, "ZoomOneOne", none);
    pop.AddSeparator();
    Line(pop, 22304, 25, "ZoomRotateAdd15", none);
    Line(pop, 22305, 26, "ZoomRotateSub15", none);
    // An unturned view has nothing to reset, so either reason greys the line. none is already a
    // flag word and can be joined with |.
    Line(pop, 22301, 27, "ZoomRotateReset", none | Greyed(NavZoomAngle() == 0.0));
    pop.AddSeparator();
    Line(pop, 28655, 30, "ToggleAspect", Ticked(WhatAspectRatioOnOFF() != 0) | none);
    // Without a video device the view has nothing to show.
    bool const video = NavZoomIsVideoOn() != 0;
    // While video is on the line stays usable, so that it can be switched off; the device and the
    // display matter only while it is off.
    Line(pop, 28659, 31, "ToggleVideo", Ticked(video) | Greyed(!video && (!GetCurrentVideoDevice() || none)));
    pop.AddSeparator();
    bool const docked = StateCanvasDocking() != 0;
    // The tick marks the present state and the key sits on the other line.
    Line(pop, 28656, 35, KeyOn(docked, "ToggleCanvasDocking"), Ticked(!docked));
    Line(pop, 28657, 36, KeyOn(!docked, "ToggleCanvasDocking"), Ticked(docked));
    pop.AddSeparator();
    Line(pop, 28658, 50, "ShowPage");
}

int RunView(int id)
{
    switch (id) {
    case 10:
        OpenMultiMaxiZoom();
        break;
    case 20:
        RunKeyAction("ZoomIn");
        break;
    case 21:
        RunKeyAction("ZoomOut");
        break;
    case 22:
        RunKeyAction("ZoomFit");
        break;
    case 23:
        RunKeyAction("ZoomOneOne");
        break;
    case 25:
        RunKeyAction("ZoomRotateAdd15");
        break;
    case 26:
        RunKeyAction("ZoomRotateSub15");
        break;
    case 27:
        RunKeyAction("ZoomRotateReset");
        break;
    case 30:
        RunKeyAction("ToggleAspect");
        break;
    case 31:
        RunKeyAction("ToggleVideo");
        break;
    case 35:
    case 36:
        RunKeyAction("ToggleCanvasDocking");
        break;
    case 50:
        AfficheAll();
        break;
    default:
        break;
    }
    return 1;
}

// Window menu.

// A panel line runs its keyboard action, or its function where it stands for
// no action.
struct cPanelLine {
    int text, id;
    // Labels the line and may differ from what runs: the tools line shows OpenToolPanel but runs
    // ToggleToolPanel.
    char const* name;
    // Passed to MenuPanelOpen to decide the tick.
    eMenuPanel panel;
    // Used only when run is null, so each row must fill one of the two.
    char const* action;
    void (*run)();
};

// The two bars close as the other panels do, from the line that ticks them.
void ToggleMainPanelLine()
{
    if (MenuPanelOpen(eMenuPanel::kMain))
        CloseMainPanel();
    else
        RunKeyAction("OpenMainPanel");
}

void ToggleMenuPanelLine()
{
    // This is the bar of icon buttons, which CloseBar closes; the menu bar itself is closed by
    // CloseMultiMainMenu.
    if (MenuPanelOpen(eMenuPanel::kMenu))
        CloseBar();
    else
        RunKeyAction("OpenMenuPanel");
}

// The groups are separate tables because FillWindow puts separators between them. Ids must be
// unique across them all, as RunWindow stops at the first table that knows the id.
cPanelLine const kPanelsTop[] = {
    {28700, 20, "OpenMainPanel", eMenuPanel::kMain, nullptr, ToggleMainPanelLine},
    {28701, 27, "OpenMenuPanel", eMenuPanel::kMenu, nullptr, ToggleMenuPanelLine},
};
// The last row names no action, so its function does the work.
cPanelLine const kPanelsMain[] = {
    {28702, 21, "OpenToolPanel", eMenuPanel::kTools, "ToggleToolPanel", nullptr},
    {28736, 40, "OpenEffectPanel", eMenuPanel::kEffect, "ToggleEffectPanel", nullptr},
    {28703, 22, "OpenMixer", eMenuPanel::kLayer, "ToggleMixer", nullptr},
    {28705, 24, "OpenPalettePanel", eMenuPanel::kPalette, "TogglePalettePanel", nullptr},
    {28706, 25, "OpenNavigatorPanel", eMenuPanel::kNavigator, "ToggleNavigatorPanel", nullptr},
    {28709, 28, "OpenRemotePanel", eMenuPanel::kRemote, "ToggleRemotePanel", nullptr},
    {28735, 29, "OpenLTPanel", eMenuPanel::kLightTable, "ToggleLTPanel", nullptr},
    {28707, 26, "OpenCoordinates", eMenuPanel::kCoordinates, "ToggleCoordinates", nullptr},
    {28708, 30, "OpenGradient", eMenuPanel::kGradient, "ToggleGradient", nullptr},
    {28737, 41, nullptr, eMenuPanel::kScripts, nullptr, Key_ToggleQuorvel},
};
cPanelLine const kPanelsPage[] = {
    {28710, 32, "OpenPaper", eMenuPanel::kPaper, "ToggleMenuPaper", nullptr},
    {28711, 33, "OpenGrid", eMenuPanel::kGrid, "ToggleGrid", nullptr},
    {28712, 34, "OpenGuides", eMenuPanel::kGuide, "ToggleGuides", nullptr},
};
cPanelLine const kPanelsPaths[] = {
    {28730, 50, "OpenPathManagerPanel", eMenuPanel::kPathManager, nullptr, Key_TogglePathManagerPanel},
    {28731, 51, "OpenPixelTrackerPanel", eMenuPanel::kPixelTracker, nullptr, Key_TogglePixelTrackerPanel},
    {28732, 52, "OpenStrokeRecorderPanel", eMenuPanel::kStrokeRecorder, nullptr, Key_ToggleStrokeRecorderPanel},
};
cPanelLine const kPanelsSettings[] = {
    {28715, 35, "OpenShapeSettingsPanel", eMenuPanel::kShapeSettings, nullptr, Key_ToggleShapeSettingsPanel},
    {28716, 36, "OpenConnectionSettingsPanel", eMenuPanel::kConnectionSettings, nullptr,
     Key_ToggleConnectionSettingsPanel},
    {28466, 37, "OpenDisplayOptionPanel", eMenuPanel::kDisplaySettings, nullptr, Key_ToggleDisplayOptionPanel},
    {28718, 38, "OpenDeviceSetPanel", eMenuPanel::kDeviceSet, nullptr, Key_ToggleDeviceSetPanel},
    {28719, 39, "OpenPreviewSetPanel", eMenuPanel::kPreviewSet, nullptr, Key_TogglePreviewSetPanel},
};

// Taking the array by reference brings its length along, so a table can grow without a change
// here.
template <std::size_t N>
void PanelLines(PopTool& pop, cPanelLine const (&lines)[N])
{
    for (cPanelLine const& l : lines)
        Line(pop, l.text, l.id, l.name, Ticked(MenuPanelOpen(l.panel) != 0));
}

template <std::size_t N>
bool RunPanelLine(int id, cPanelLine const (&lines)[N])
{
    // Runs the first row with this id; false tells RunWindow to try the next table.
    for (cPanelLine const& l : lines) {
        if (l.id == id) {
            if (l.run)
                l.run();
            else
                RunKeyAction(l.action);
            return true;
        }
    }
    return false;
}

void CustomPanelLines(PopTool& pop)
{
    cArray<cWString> const names = MenuAnimatorList();
    if (names.Count() == 0)
        return;
    pop.AddSeparator();
    PopTool panels;
    // Panels beyond the reserved id range get no line. The id keeps the place n in the unsorted
    // list, which RunWindow recovers by subtraction: the third name gives 2 whatever line it ends
    // up on.
    int const count = names.Count() < kMenuCustomPanelLines ? names.Count() : kMenuCustomPanelLines;
    for (int n = 0; n < count; ++n)
        panels.AddLine(names[n], kMenuCustomPanelFirst + n, kPopNotPath | Ticked(MenuAnimatorIsOpen(n) != 0),
                       nullptr);
    // Sorted in a popup of its own, so that the panel lines already in pop keep their order.
    panels.Sort();
    pop.AddPopList(panels.GetPop(), 0);
}

void FillWindow(PopTool& pop)
{
    PanelLines(pop, kPanelsTop);
    pop.AddSeparator();
    PanelLines(pop, kPanelsMain);
    CustomPanelLines(pop);
    pop.AddSeparator();
    PanelLines(pop, kPanelsPage);
    pop.AddSeparator();
    PanelLines(pop, kPanelsPaths);
    pop.AddSeparator();
    PanelLines(pop, kPanelsSettings);
    pop.AddSeparator();
    cMultiProject* current = cMultiProject::Current();
    for (int i = 0; i < cMultiProject::ProjectCount(); ++i) {
        cMultiProject* project = cMultiProject::Project(i);
        // Named as its display window names it.
        char const* name = ProjectShownName(project);
        // An empty name would leave a blank line, so text 28720 takes its place. The first
        // character is read unchecked: name must not be null.
        if (!name[0])
            name = Local(28720);
        // Built from mID rather than from i, so the line still finds its project if the list has
        // changed by the time it runs.
        pop.AddLine(name, kMenuProjectFirst + project->mID, kPopNotPath | Ticked(project == current), nullptr);
    }
}

int RunWindow(int id)
{
    // This bounded range is tested before the open-ended one below, so a custom panel's id cannot
    // be taken for a project's.
    if (id >= kMenuCustomPanelFirst && id < kMenuCustomPanelFirst + kMenuCustomPanelLines) {
        MenuAnimatorOpen(id - kMenuCustomPanelFirst);
        // Custom panel lines answer 0, the other lines of this menu 1.
        return 0;
    }
    if (id >= kMenuProjectFirst) {
        cMultiProject* project = PUFindProjectFromID(id - kMenuProjectFirst);
        // A project that is gone, or is already the current one, is passed over. Current is read
        // again after the change, so the display brought to the front is the new project's.
        if (project && project != cMultiProject::Current() && MultiProject_Change(project->mID))
            MultiProject_MultiDisplayFront(cMultiProject::Current());
        return 1;
    }
    if (RunPanelLine(id, kPanelsTop) || RunPanelLine(id, kPanelsMain) || RunPanelLine(id, kPanelsPage) ||
        RunPanelLine(id, kPanelsPaths))
        return 1;
    RunPanelLine(id, kPanelsSettings);
    return 1;
}

// Help menu.

void FillHelp(PopTool& pop)
{
    int const mode = GetBulleMode();
    Sub(pop, 28750);
    // Modes 0 to 2 have the ids 11 to 13, and RunHelp takes the 11 off again.
    Line(pop, 28751, 11, nullptr, Ticked(mode == 0));
    Line(pop, 28752, 12, nullptr, Ticked(mode == 1));
    Line(pop, 28753, 13, nullptr, Ticked(mode == 2));
    pop.PopPath();
    Line(pop, 28758, 14, nullptr);
    // The address comes from text 66667; the line is greyed when HasWebAddress rejects that text.
    Line(pop, 28754, 15, nullptr, Greyed(!HasWebAddress(Local(66667))));
    pop.AddSeparator();
    Line(pop, 28756, 100, "About");
}

int RunHelp(int id)
{
    switch (id) {
    case 11:
    case 12:
    case 13:
        ChangeBulleMode(id - 11);
        break;
    case 14:
        RunKeyAction("Help");
        break;
    case 15:
        OpenWebAddress(Local(66667));
        break;
    case 100:
        RunKeyAction("About");
        break;
    default:
        break;
    }
    return 1;
}

// Effect menu: the effect list of the stack panel.
int GereEffectMenu(HReq* req)
{
    nFilterStack::cStackGUI* stack = nFilterStack::GetCurrentStackGUI();
    // The popup comes ready filled from the stack and is deleted here after use. Without a stack
    // or a popup no menu opens.
    PopTool* pop = stack ? stack->GetEffectPopup() : nullptr;
    if (!pop)
        return 0;
    int const id = AIPopMenuBar(req, kMenuBarId, pop->GetPop());
    delete pop;
    if (id < 0)
        return 0;
    stack->ManageAddFilter(id);
    // Ids above 9999 have gone to ManageAddFilter like the rest, but they do not open the stack
    // panel.
    if (id > 9999)
        return 0;
    nFilterStack::OpenEffectStackPanel(true);
    return 1;
}

// Returns what the line's Run function answered, or 0 when nothing was chosen or the popup could
// not be made.
int GereMenu(HReq* req, int title)
{
    if (title == kTitleEffect)
        return GereEffectMenu(req);
    PopTool* pop = AllocPopTool();
    if (!pop)
        return 0;
    FillMenu(title, *pop);
    int const id = AIPopMenuBar(req, kMenuBarId, pop->GetPop());
    // Only the id is needed from here on, so the popup is freed before the line runs.
    FreePopTool(pop);
    // The menus leave the screen before the line runs, however long it takes.
    HScreenFlush();
    return id < 0 ? 0 : RunMenuLine(title, id);
}

} // namespace

// Can be called apart from GereMenu to fill a popup without showing it. The effect title and
// unknown titles leave pop as it was.
void FillMenu(int title, PopTool& pop)
{
    switch (title) {
    case kTitleFile:
        FillFile(pop);
        break;
    case kTitleEdit:
        FillEdit(pop);
        break;
    case kTitleProject:
        FillProject(pop);
        break;
    case kTitleLayer:
        FillLayer(pop);
        break;
    case kTitleFrame:
        FillFrame(pop);
        break;
    case kTitleView:
        FillView(pop);
        break;
    case kTitleWindow:
        FillWindow(pop);
        break;
    case kTitleHelp:
        FillHelp(pop);
        break;
    default:
        break;
    }
}

int RunMenuLine(int title, int id)
{
    // Stops the id of a dismissed menu for callers that do not test it first, as GereMenu does.
    if (id < 0)
        return 0;
    switch (title) {
    case kTitleFile:
        return RunFile(id);
    case kTitleEdit:
        return RunEdit(id);
    case kTitleProject:
        return RunProject(id);
    case kTitleLayer:
        return RunLayer(id);
    case kTitleFrame:
        return RunFrame(id);
    case kTitleView:
        return RunView(id);
    case kTitleWindow:
        return RunWindow(id);
    case kTitleHelp:
        return RunHelp(id);
    default:
        return 0;
    }
}

void CreateMenuBar(HReq* req)
{
    if (!req || !IsValidReq(req))
        return;
    // The bar is built anew at each resize, so the old gadget goes first; otherwise two would
    // share one id.
    AIRemoveButton(req, kMenuBarId);
    cArray<cWString> titles;
    int width = 0;
    for (int text : kTitleTexts) {
        cWString const title(Local(text), cWString::eDefault);
        // Each title takes its drawn width plus 16 pixels: titles of 30 and 42 make 46 + 58 = 104.
        width += StringLength(title) + 16;
        titles.Append(title);
    }
    AIAddMenuBar(req, kMenuBarId, 0, 1, width, 15, titles, 0);
}

// Answers 1 to everything except a press on a title, which returns the result of GereMenu.
std::uint32_t AIMainFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        MenuReq = req;
        return 1;
    case kAIMsgAskClose:
        MenuReq = nullptr;
        return 1;
    case kAIMsgTakeRect:
    case kAIMsgDockResized:
        // Without a rectangle neither the size nor the titles change.
        if (data) {
            auto const* r = static_cast<AIReqRectMsg const*>(data);
            AIResizeReq(req, r->x, r->y, r->w, r->h);
            CreateMenuBar(req);
        }
        return 1;
    case kAIMsgMenuBar:
        // The index becomes the title GereMenu works with, so it must lie within the title table.
        // A message that fails the test opens nothing and still answers 1.
        if (auto const* m = static_cast<AIIndexMsg const*>(data);
            m && m->id == kMenuBarId && m->index >= 0 && m->index < kTitleCount)
            return std::uint32_t(GereMenu(req, m->index));
        return 1;
    default:
        return 1;
    }
}

namespace {

int MainFonc(HReq* req, int message, void* data)
{
    // Adapts the unsigned result to the int callback that AllocDockReq is given; the answers are 0
    // or 1, so nothing is lost.
    return int(AIMainFonc(req, message, data));
}

} // namespace

bool OpenMultiMainMenu()
{
    HReq* req = AllocDockReq(65536, kDockTop, 0, 18, MainFonc);
    // The titles are added here for the first time; later resizes go through AIMainFonc. If the
    // dock gives no requester, the caller gets false.
    if (req)
        CreateMenuBar(req);
    return req != nullptr;
}

std::uint32_t CloseMultiMainMenu()
{
    // A bar that has gone by another way only needs its pointer cleared, and 0 says there was
    // nothing to close.
    if (!MenuReq || !IsValidReq(MenuReq)) {
        MenuReq = nullptr;
        return 0;
    }
    // MenuReq is not cleared here; the ask-close case of AIMainFonc does that.
    AICloseReq(MenuReq);
    return 1;
}

void SaveMainMenuPrefs()
{
    // Without a screen the setting is stored as off.
    bool const full = HImage.screen && HImage.screen->fullScreen;
    SavePrefString(L"Main", L"FullScreen", full ? cWString(L"on") : cWString(L"off"));
}

void LoadMainMenuPrefs() {}
