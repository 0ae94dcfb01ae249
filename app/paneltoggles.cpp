/*
 * Keeps one 0 or 1 flag per panel and the matching main bar button in step, whichever side starts
 * the change. A toggle flips the flag and then opens or closes the panel through its Key_
 * function; a panel that opens or closes by another way reports it through its markers, which set
 * the flag outright. Both paths end in MainBarSetButton when the panel has a gadget. The stencil,
 * paper, grid, guides and docking buttons show a state read from its owner instead of one of these
 * flags.
 */
#include "app/paneltoggles.h"

#include "app/actiontargets.h"
#include "keyframes/pathmanager.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"
#include "app/keypanels.h"
#include "app/mainbar.h"
#include "display/canvasdocking.h"
#include "display/gridguides.h"
#include "pluginhost/scriptpanel.h"
#include "project/himage.h"
#include "requester/aiclosereq.h"
#include "requester/reqlist.h"
#include "tools/stencil.h"

// The flags must hold 0 or 1 and nothing else, because the toggles flip them with 1 - flag: a 2
// would become -1, which still counts as open.
int Toggle_Panel_ToolBox = 0;
int Toggle_Panel_Tools = 0;
int Toggle_Panel_Effect = 0;
int Toggle_Panel_LT = 0;
int Toggle_Panel_Palette = 0;
int Toggle_Panel_Navigator = 0;
int Toggle_Panel_Remote = 0;
int Toggle_Panel_Layer = 0;
int Toggle_Panel_Gradient = 0;
int Toggle_Panel_Coordinates = 0;
int Toggle_Panel_Grid = 0;
int Toggle_Panel_Guide = 0;
int Toggle_Panel_Paper = 0;
int Toggle_Panel_Main = 0;
int Toggle_Panel_PathManager = 0;
int Toggle_Panel_PixelTracker = 0;
int Toggle_Panel_StrokeRecorder = 0;
int Toggle_Panel_ShapeCfg = 0;
int Toggle_Panel_ConCfg = 0;
int Toggle_Panel_DispSet = 0;
int Toggle_Panel_DeviceSet = 0;
int Toggle_Panel_PreviewSet = 0;
// Written by the scriptPanelShown hook set in InstallPlugInHooks; ToggleRexxPanel neither reads
// nor changes it.
int Toggle_Panel_Quorvel = 0;
int Toggle_Panel_Menu = 0;

namespace {

// Sets the state instead of flipping it, so a marker may run twice, or inside a toggle that has
// already changed the flag, with the same result. Gadget 0 means that the panel has no bar button
// to update.
void Mark(int& flag, int gadget, int on)
{
    flag = on;
    if (gadget)
        MainBarSetButton(gadget, on);
}

// The flag is taken by reference so that changes made during open or close are seen here. If it
// goes from 0 to 1 and the panel's closing marker runs inside open, the flag is 0 again and the
// button is drawn as 0. A copy of the flag taken before the call would show the wrong state.
void Toggle(int& flag, int gadget, void (*open)(), void (*close)())
{
    flag = 1 - flag;
    if (flag)
        open();
    else
        close();
    // The panel's own markers may have changed the flag meanwhile.
    if (gadget)
        MainBarSetButton(gadget, flag);
}

} // namespace

// The gadget number, here 500, is repeated in the toggle and in both markers of a panel. The three
// must agree, or the button shown after a toggle and the one shown after a marker would differ.
void ToggleToolBoxPanel()
{
    Toggle(Toggle_Panel_ToolBox, 500, Key_OpenAnimatorToolBox, Key_CloseAnimatorToolBox);
}

void OpenToolBoxPanelToogle()
{
    Mark(Toggle_Panel_ToolBox, 500, 1);
}

void CloseToolBoxPanelToogle()
{
    Mark(Toggle_Panel_ToolBox, 500, 0);
}

void ToggleToolsPanel()
{
    Toggle(Toggle_Panel_Tools, 460, Key_OpenToolPanel, Key_CloseToolPanel);
}

void OpenToolsPanelToogle()
{
    Mark(Toggle_Panel_Tools, 460, 1);
}

void CloseToolsPanelToogle()
{
    Mark(Toggle_Panel_Tools, 460, 0);
}

void ToggleEffectPanel()
{
    Toggle(Toggle_Panel_Effect, 480, Key_OpenEffectPanel, Key_CloseEffectPanel);
}

void OpenEffectPanelToogle()
{
    Mark(Toggle_Panel_Effect, 480, 1);
}

void CloseEffectPanelToogle()
{
    Mark(Toggle_Panel_Effect, 480, 0);
}

void ToggleLTPanel()
{
    Toggle(Toggle_Panel_LT, 490, Key_OpenLTPanel, Key_CloseLTPanel);
}

void OpenLTPanelToogle()
{
    Mark(Toggle_Panel_LT, 490, 1);
}

void CloseLTPanelToogle()
{
    Mark(Toggle_Panel_LT, 490, 0);
}

void TogglePalettePanel()
{
    Toggle(Toggle_Panel_Palette, 430, Key_OpenPalettePanel, Key_ClosePalettePanel);
}

// Also reached from the colour picker panel, through the paletteToggle hook with a non-zero
// argument; zero leads to the closing marker.
void OpenPalettePanelToogle()
{
    Mark(Toggle_Panel_Palette, 430, 1);
}

void ClosePalettePanelToogle()
{
    Mark(Toggle_Panel_Palette, 430, 0);
}

void ToggleNavigatorPanel()
{
    Toggle(Toggle_Panel_Navigator, 410, Key_OpenNavigatorPanel, Key_CloseNavigatorPanel);
}

void OpenNavigatorPanelToogle()
{
    Mark(Toggle_Panel_Navigator, 410, 1);
}

void CloseNavigatorPanelToogle()
{
    Mark(Toggle_Panel_Navigator, 410, 0);
}

void ToggleRemotePanel()
{
    Toggle(Toggle_Panel_Remote, 470, Key_OpenRemotePanel, Key_CloseRemotePanel);
}

// Playback calls this through its remotePanelClosed hook, so a close that did not start from the
// bar still clears the flag and button 470. The flag becomes 1 in ToggleRemotePanel, before the
// panel is opened.
void CloseRemotePanelToogle()
{
    Mark(Toggle_Panel_Remote, 470, 0);
}

// The layer panel is opened and closed by the functions named after the mixer; the flag and button
// 420 belong to that same window.
void ToggleLayerPanel()
{
    Toggle(Toggle_Panel_Layer, 420, Key_OpenMixer, Key_CloseMixer);
}

void OpenLayerPanelToogle()
{
    Mark(Toggle_Panel_Layer, 420, 1);
}

void CloseLayerPanelToogle()
{
    Mark(Toggle_Panel_Layer, 420, 0);
}

void ToggleGradientPanel()
{
    Toggle(Toggle_Panel_Gradient, 260, Key_OpenGradient, Key_CloseGradient);
}

void OpenGradientPanelToogle()
{
    Mark(Toggle_Panel_Gradient, 260, 1);
}

void CloseGradientPanelToogle()
{
    Mark(Toggle_Panel_Gradient, 260, 0);
}

void ToggleCoordPanel()
{
    Toggle(Toggle_Panel_Coordinates, 450, Key_OpenCoordinates, Key_CloseCoordinates);
}

void OpenCoordPanelToogle()
{
    Mark(Toggle_Panel_Coordinates, 450, 1);
}

void CloseCoordPanelToogle()
{
    Mark(Toggle_Panel_Coordinates, 450, 0);
}

// Gadget 0: opening the grid panel changes no bar button. The bar's grid button follows SnapGrid
// instead, in Bar_Grid_Change, so the panel can be closed while the button is on.
void ToggleGridPanel()
{
    Toggle(Toggle_Panel_Grid, 0, Key_OpenGrid, Key_CloseGrid);
}

void OpenGridPanelToogle()
{
    Mark(Toggle_Panel_Grid, 0, 1);
}

void CloseGridPanelToogle()
{
    Mark(Toggle_Panel_Grid, 0, 0);
}

// As with the grid, the panel's flag is separate from the bar button, which shows SnapGuides.
void ToggleGuidePanel()
{
    Toggle(Toggle_Panel_Guide, 0, Key_OpenGuides, Key_CloseGuides);
}

void OpenGuidePanelToogle()
{
    Mark(Toggle_Panel_Guide, 0, 1);
}

void CloseGuidePanelToogle()
{
    Mark(Toggle_Panel_Guide, 0, 0);
}

// The bar's paper button shows whether the tool context has a paper, not whether this panel is
// open.
void TogglePaperPanel()
{
    Toggle(Toggle_Panel_Paper, 0, Key_OpenPaper, Key_ClosePaper);
}

void OpenPaperPanelToogle()
{
    Mark(Toggle_Panel_Paper, 0, 1);
}

void ClosePaperPanelToogle()
{
    Mark(Toggle_Panel_Paper, 0, 0);
}

// The main panel has markers but no toggle here, so its flag changes only when one of the two is
// called or other code writes it.
void OpenMainPanelToogle()
{
    Mark(Toggle_Panel_Main, 0, 1);
}

void CloseMainPanelToogle()
{
    Mark(Toggle_Panel_Main, 0, 0);
}

void TogglePathManagerPanel()
{
    Toggle(Toggle_Panel_PathManager, 0, Key_OpenPathManagerPanel, Key_ClosePathManagerPanel);
}

void OpenPathManagerPanelToogle()
{
    Mark(Toggle_Panel_PathManager, 0, 1);
}

void ClosePathManagerPanelToogle()
{
    Mark(Toggle_Panel_PathManager, 0, 0);
}

void TogglePixelTrackerPanel()
{
    Toggle(Toggle_Panel_PixelTracker, 0, Key_OpenPixelTrackerPanel, Key_ClosePixelTrackerPanel);
}

void OpenPixelTrackerPanelToogle()
{
    Mark(Toggle_Panel_PixelTracker, 0, 1);
}

void ClosePixelTrackerPanelToogle()
{
    Mark(Toggle_Panel_PixelTracker, 0, 0);
}

void ToggleStrokeRecorderPanel()
{
    Toggle(Toggle_Panel_StrokeRecorder, 0, Key_OpenStrokeRecorderPanel, Key_CloseStrokeRecorderPanel);
}

void OpenStrokeRecorderPanelToogle()
{
    Mark(Toggle_Panel_StrokeRecorder, 0, 1);
}

void CloseStrokeRecorderPanelToogle()
{
    Mark(Toggle_Panel_StrokeRecorder, 0, 0);
}

void ToggleShapeCfgPanel()
{
    Toggle(Toggle_Panel_ShapeCfg, 0, Key_OpenShapeSettingsPanel, Key_CloseShapeSettingsPanel);
}

void OpenShapeCfgPanelToogle()
{
    Mark(Toggle_Panel_ShapeCfg, 0, 1);
}

void CloseShapeCfgPanelToogle()
{
    Mark(Toggle_Panel_ShapeCfg, 0, 0);
}

void ToggleConCfgPanel()
{
    Toggle(Toggle_Panel_ConCfg, 0, Key_OpenConnectionSettingsPanel, Key_CloseConnectionSettingsPanel);
}

void OpenConCfgPanelToogle()
{
    Mark(Toggle_Panel_ConCfg, 0, 1);
}

void CloseConCfgPanelToogle()
{
    Mark(Toggle_Panel_ConCfg, 0, 0);
}

void ToggleDispSetPanel()
{
    Toggle(Toggle_Panel_DispSet, 0, Key_OpenDisplayOptionPanel, Key_CloseDisplayOptionPanel);
}

void OpenDispSetPanelToogle()
{
    Mark(Toggle_Panel_DispSet, 0, 1);
}

void CloseDispSetPanelToogle()
{
    Mark(Toggle_Panel_DispSet, 0, 0);
}

void ToggleDeviceSetPanel()
{
    Toggle(Toggle_Panel_DeviceSet, 0, Key_OpenDeviceSetPanel, Key_CloseDeviceSetPanel);
}

void OpenDeviceSetPanelToogle()
{
    Mark(Toggle_Panel_DeviceSet, 0, 1);
}

void CloseDeviceSetPanelToogle()
{
    Mark(Toggle_Panel_DeviceSet, 0, 0);
}

void TogglePreviewSetPanel()
{
    Toggle(Toggle_Panel_PreviewSet, 0, Key_OpenPreviewSetPanel, Key_ClosePreviewSetPanel);
}

void OpenPreviewSetPanelToogle()
{
    Mark(Toggle_Panel_PreviewSet, 0, 1);
}

void ClosePreviewSetPanelToogle()
{
    Mark(Toggle_Panel_PreviewSet, 0, 0);
}

// Decides by the window itself and not by a flag. A QuorvelReq that is null, or that IsValidReq
// refuses, leads to opening the panel; only a valid one is closed. The null test comes first, so
// IsValidReq is never asked about a null pointer.
void ToggleRexxPanel()
{
    if (QuorvelReq && IsValidReq(QuorvelReq))
        AICloseReq(QuorvelReq);
    else
        OpenQuorvelPanel();
}

// Empty, because the flag of this panel is set through the plug-in host's hook.
void OpenQuorvelPanelToogle() {}

void CloseQuorvelPanelToogle() {}

// This and the three functions after it only copy a state to the bar, so they are to be called
// after that state has changed. Each reduces its value to 0 or 1 for the button.
void Bar_Stencil_Change()
{
    MainBarSetButton(kBarStencil, IsStencilShown() ? 1 : 0);
}

void Bar_Paper_Change()
{
    MainBarSetButton(kBarPaper, HImage.ToolCtx.Paper ? 1 : 0);
}

void Bar_Grid_Change()
{
    MainBarSetButton(kBarGrid, SnapGrid ? 1 : 0);
}

void Bar_Guides_Change()
{
    MainBarSetButton(kBarGuides, SnapGuides ? 1 : 0);
}

void ToggleCanvasDocking()
{
    if (StateCanvasDocking())
        DisableCanvasDocking();
    else
        EnableCanvasDocking();
    // The state is asked for again instead of being assumed, so a docking change that did not take
    // effect leaves the button showing what really holds.
    MainBarSetButton(kBarCanvasDocking, StateCanvasDocking() ? 1 : 0);
}
