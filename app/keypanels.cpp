/*
 * Gives panel operations the form of functions without argument or result, which is what a record
 * of the action table can hold and call. Nearly all of them forward to the panel's own open, close
 * or toggle function, so whether a panel is shown is known there and nothing is kept here. A few
 * first fetch what the panel works on, the current tool, project or remote control, and do nothing
 * when it is missing. Key_CloseWindow is the exception: it picks its target by position instead of
 * naming a panel.
 */
#include "app/keypanels.h"

#include "app/actiontargets.h"
#include "tools/custombrush/paperpanel.h"
#include "tools/brushes/connectionsettings.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"
#include "tools/toolsettings.h"
#include "app/aboutpanel.h"
#include "app/devicesetprefs.h"
#include "app/settingspanel.h"
#include "app/keyboardpanel.h"
#include "app/mainbar.h"
#include "app/paneltoggles.h"
#include "colour/colourpicker.h"
#include "colour/gradient/gradienteditor.h"
#include "colour/gradient/gradientlist.h"
#include "custompanels/panellists.h"
#include "display/displaypanels.h"
#include "filterstack/gui/stackgui.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/projectpanels.h"
#include "platform/pointerstate.h"
#include "playback/remotecontrol.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "tools/coordpanel.h"
#include "tools/shapesettings.h"
#include "tools/mainpanel.h"

namespace {

// Null both without a current project and for a project without a remote control, so callers need
// a single test. It is asked again at each key, because the remote belongs to the project that is
// current at that moment.
cRemoteControl* CurrentRemote()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mRemote : nullptr;
}

} // namespace

void Key_OpenMainPanel()
{
    OpenMainPanel();
}

void Key_OpenMenuPanel()
{
    OpenBar();
}

void Key_ToggleToolPanel()
{
    ToggleToolsPanel();
}

void Key_OpenToolPanel()
{
    // ToolConfig is reached only with a current tool; without one the key does nothing.
    if (HImage.CurrentTool)
        ToolConfig();
}

void Key_CloseToolPanel()
{
    CloseToolPanel();
}

void Key_ToggleEffectPanel()
{
    ToggleEffectPanel();
}

void Key_OpenEffectPanel()
{
    // Of the three effect panel actions only this one asks for a current project here; closing and
    // toggling go straight through.
    if (cMultiProject::Current())
        nFilterStack::OpenEffectStackPanel(true);
}

void Key_CloseEffectPanel()
{
    nFilterStack::CloseEffectStackPanel();
}

void Key_ToggleLTPanel()
{
    ToggleLTPanel();
}

void Key_OpenLTPanel()
{
    LightTableOpenUI();
}

void Key_CloseLTPanel()
{
    LightTableCloseUI();
}

void Key_TogglePalettePanel()
{
    TogglePalettePanel();
}

void Key_OpenPalettePanel()
{
    OpenMenuColorPicker();
}

void Key_ClosePalettePanel()
{
    CloseMenuColorPicker();
}

// The three Mixer actions work on the layer panel.
void Key_ToggleMixer()
{
    ToggleLayerPanel();
}

void Key_OpenMixer()
{
    LPOpenLayerPanel();
}

void Key_CloseMixer()
{
    LPCloseLayerPanel();
}

void Key_ToggleNavigatorPanel()
{
    ToggleNavigatorPanel();
}

void Key_OpenNavigatorPanel()
{
    OpenNav();
}

void Key_CloseNavigatorPanel()
{
    CloseNav();
}

void Key_ToggleRemotePanel()
{
    ToggleRemotePanel();
}

void Key_OpenRemotePanel()
{
    if (cRemoteControl* remote = CurrentRemote())
        remote->OpenMainUI();
}

void Key_CloseRemotePanel()
{
    // Without a project or a remote there is no main interface to close, and the key is ignored.
    if (cRemoteControl* remote = CurrentRemote())
        remote->CloseMainUI();
}

void Key_ToggleGradient()
{
    ToggleGradientPanel();
}

void Key_OpenGradient()
{
    OpenEditGrad();
}

void Key_CloseGradient()
{
    CloseEditGrad();
}

void Key_ToggleCoordinates()
{
    ToggleCoordPanel();
}

void Key_OpenCoordinates()
{
    OpenMenuCoord();
}

void Key_CloseCoordinates()
{
    CloseCoord();
}

// Shows or hides the paper panel; the paper flag itself is switched by Key_TogglePaper.
void Key_ToggleMenuPaper()
{
    TogglePaperPanel();
}

void Key_OpenPaper()
{
    OpenEditPaper();
}

void Key_ClosePaper()
{
    CloseEditPaper();
}

void Key_ToggleGuides()
{
    ToggleGuidePanel();
}

void Key_OpenGuides()
{
    OpenMenuGuides();
}

void Key_CloseGuides()
{
    CloseMenuGuides();
}

void Key_ToggleGrid()
{
    ToggleGridPanel();
}

void Key_OpenGrid()
{
    OpenMenuGrid();
}

void Key_CloseGrid()
{
    CloseMenuGrid();
}

// From here on the open actions stand alone. The close and toggle forms, for the panels that have
// them, come after Key_CloseWindow.
void Key_OpenDeviceSetPanel()
{
    OpenVDeviceMenu();
}

void Key_OpenPreviewSetPanel()
{
    OpenPreviewSetMenu();
}

void Key_OpenSettingsPanel()
{
    OpenMenuSettings();
}

void Key_OpenDisplayOptionPanel()
{
    OpenDisplayPanel();
}

void Key_OpenShapeSettingsPanel()
{
    OpenShapeSettingsPanel();
}

void Key_OpenPathManagerPanel()
{
    OpenPathManagerPanel();
}

void Key_OpenPixelTrackerPanel()
{
    OpenPixelTrackerPanel();
}

void Key_OpenStrokeRecorderPanel()
{
    OpenStrokeRecorderPanel();
}

void Key_OpenConnectionSettingsPanel()
{
    OpenConnectionSettingsPanel();
}

void Key_OpenAnimatorToolBox()
{
    OpenMenuAnimator();
}

void Key_OpenProjectSize()
{
    // The panel is given the project that is current when the key is pressed.
    if (cMultiProject* project = cMultiProject::Current())
        OpenModifyProjectPanel(project);
}

void Key_ConfigureKeyboard()
{
    ShowKeyList();
}

void Key_About()
{
    OpenAboutPanel();
}

void Key_CloseWindow()
{
    // The target is the requester found at ReelX, ReelY, whichever panel was opened or used last.
    HReq* req = TestContactWindow(ReelX, ReelY);
    // A requester closes only if it has both a close function and a kSysClose button, so the key
    // cannot close one that offers no such button. The null test has to stay first, as the other
    // two read req. Nothing touches req after the call, which leaves the close function free to
    // destroy it.
    if (req && req->closeFunction && ChercheBoutonReq(req, kSysClose))
        req->closeFunction(req);
}

void Key_CloseAnimatorToolBox()
{
    CloseMenuAnimator();
}

void Key_ToggleAnimatorToolBox()
{
    ToggleToolBoxPanel();
}

void Key_CloseDisplayOptionPanel()
{
    CloseDisplayPanel();
}

void Key_ToggleDisplayOptionPanel()
{
    ToggleDispSetPanel();
}

void Key_CloseShapeSettingsPanel()
{
    CloseShapeSettingsPanel();
}

void Key_ToggleShapeSettingsPanel()
{
    ToggleShapeCfgPanel();
}

void Key_ClosePathManagerPanel()
{
    ClosePathManagerPanel();
}

void Key_TogglePathManagerPanel()
{
    TogglePathManagerPanel();
}

void Key_ClosePixelTrackerPanel()
{
    ClosePixelTrackerPanel();
}

void Key_TogglePixelTrackerPanel()
{
    TogglePixelTrackerPanel();
}

void Key_CloseStrokeRecorderPanel()
{
    CloseStrokeRecorderPanel();
}

void Key_ToggleStrokeRecorderPanel()
{
    ToggleStrokeRecorderPanel();
}

void Key_CloseConnectionSettingsPanel()
{
    CloseConnectionSettingsPanel();
}

void Key_ToggleConnectionSettingsPanel()
{
    ToggleConCfgPanel();
}

void Key_CloseDeviceSetPanel()
{
    CloseVDeviceMenu();
}

void Key_ToggleDeviceSetPanel()
{
    ToggleDeviceSetPanel();
}

void Key_ClosePreviewSetPanel()
{
    ClosePreviewSetMenu();
}

void Key_TogglePreviewSetPanel()
{
    TogglePreviewSetPanel();
}

void Key_ToggleQuorvel()
{
    ToggleRexxPanel();
}
