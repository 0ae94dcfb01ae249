/*
 * Carries out the general keyboard commands: undo, clipboard, spare page, project files, import,
 * export and printing. Most are thin calls behind a test for a current project, so a key pressed
 * with no project open does nothing. Closing and renaming do more, since they ask the user first
 * and act only on the answer.
 */
#include "app/keygeneral.h"

#include "app/actiontargets.h"
#include "tools/mainpanel.h"
#include "app/confirmquit.h"
#include "app/configmanager.h"
#include "app/helpdocument.h"
#include "app/imagestack.h"
#include "app/magicnumber.h"
#include "app/sparepage.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "app/clipboardimage.h"
#include "app/holdfetch.h"
#include "formats/filemode.h"
#include "layerpanel/projectpanels.h"
#include "platform/pointerstate.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectname.h"
#include "project/undolist.h"
#include "projectfile/exportpanel.h"
#include "projectfile/importpanel.h"
#include "projectfile/printerpanel.h"
#include "projectfile/projectcommands.h"
#include "requester/textrequest.h"
#include "tools/brushes/apen.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Counts characters without the closing zero, so buffers for the name need one more.
constexpr int kProjectNameField = 4000;

cMultiProject* Current()
{
    return cMultiProject::Current();
}

} // namespace

// Acts only while a key is held down, so a call from elsewhere with no key pressed changes
// nothing.
void Key_RightClick()
{
    if (IsKeyboardDown())
        SetInvertMouseClick();
}

void Key_MultiRedo()
{
    if (Current())
        ULRedo();
}

void Key_Undo()
{
    if (Current())
        ULUndo();
}

void Key_PicColor()
{
    PickABColor();
}

void Key_PicBColor()
{
    GerePICGround();
}

void Key_MagicNumber()
{
    GereCtrlD();
}

void Key_Help()
{
    OpenHelpDocument();
}

void Key_Hold()
{
    if (Current())
        GereDHOLD();
}

void Key_Fetch()
{
    if (Current())
        GereDFETCH();
}

void Key_CopyToSpare()
{
    if (Current())
        GereCopyToSwap();
}

void Key_SwapSpare()
{
    if (Current())
        GereSwap();
}

void Key_SaveImageToClipboard()
{
    if (Current())
        GereSaveImageClipboard();
}

void Key_LoadImageFromClipboard()
{
    if (Current())
        GereNewLayerClipboard();
}

// The two brush commands run without a project, unlike the two image commands above.
void Key_SaveBrushToClipboard()
{
    GereSaveClipboard();
}

void Key_LoadBrushFromClipboard()
{
    GereLoadClipboard();
}

void Key_NewProject()
{
    OpenNewProjectMenu();
}

void Key_LoadProject()
{
    // The plug-ins are initialised before the load starts.
    Disk_InitializePlugIns();
    GereLoadProject();
}

void Key_SaveProject()
{
    if (Current())
        GereSaveCurrentProject();
}

void Key_SaveAsProject()
{
    if (Current())
        GereSaveProject();
}

void Key_CloseProject()
{
    cMultiProject* project = Current();
    if (!project)
        return;
    // Differing counts mean changes since the last save. With 12 against 10 the question is asked,
    // and a refusal keeps the project; with equal counts it closes at once.
    if (project->mChangeCount != project->mSavedChangeCount && !HDemande(GetLocalString(25401), nullptr, nullptr))
        return;
    MultiProject_Delete_Current();
}

void Key_Quit()
{
    InitQUIT();
}

void Key_ConfigPrint()
{
    ConfigNewPrinter();
}

void Key_Print()
{
    if (Current())
        OpenMultiNewPrinter();
}

// Footage and brushes use the same import panel, opened with an empty path; only the last argument
// tells it what to make of the file.
void Key_ImportSequence()
{
    if (cMultiProject* project = Current())
        OpenImportFootagePanel(cWString(), project, kImportLayer);
}

void Key_ImportBrush()
{
    if (cMultiProject* project = Current())
        OpenImportFootagePanel(cWString(), project, kImportBrush);
}

void Key_SaveSequence()
{
    if (cMultiProject* project = Current())
        OpenExportFootagePanel("", project, ExportProject);
}

void Key_SaveBrush()
{
    if (cMultiProject* project = Current())
        OpenExportFootagePanel("", project, ExportBrush);
}

void Key_ProjectRename()
{
    cMultiProject* project = Current();
    if (!project)
        return;
    // The user edits a copy, so the project keeps its name until the request is accepted. The
    // buffer holds 4001 zeroed characters and at most 4000 are copied in, so the text always ends
    // with a zero.
    std::vector<char> name(kProjectNameField + 1, 0);
    std::size_t const length = strnlen(project->mName, kProjectNameField);
    std::memcpy(name.data(), project->mName, length);
    // A negative result leaves the name alone; zero or more applies the edited text.
    if (HTextRequest(GetLocalString(28503), name.data(), kProjectNameField + 1) >= 0)
        SetProjectName(name.data());
}

void Key_SaveProjectAsTemplate()
{
    if (Current())
        SaveProjectAsTemplate();
}

// Opens the same export panel with the same arguments as Key_SaveSequence, so a change to one
// probably concerns the other.
void Key_SaveImage()
{
    if (cMultiProject* project = Current())
        OpenExportFootagePanel("", project, ExportProject);
}

void Key_ImagePop()
{
    ImageStackPop();
}

void Key_ImagePush()
{
    ImageStackPush();
}
