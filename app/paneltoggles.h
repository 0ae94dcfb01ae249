// Open flags of the floating panels (1 while the panel is open), the toggles
// that open or close each panel, and the markers each panel calls as it opens
// and closes. Panels with a main bar button keep it in step with the flag.
// Interface thread only.
#pragma once

extern int Toggle_Panel_ToolBox;
extern int Toggle_Panel_Tools;
extern int Toggle_Panel_Effect;
extern int Toggle_Panel_LT;
extern int Toggle_Panel_Palette;
extern int Toggle_Panel_Navigator;
extern int Toggle_Panel_Remote;
extern int Toggle_Panel_Layer;
extern int Toggle_Panel_Gradient;
extern int Toggle_Panel_Coordinates;
extern int Toggle_Panel_Grid;
extern int Toggle_Panel_Guide;
extern int Toggle_Panel_Paper;
extern int Toggle_Panel_Main;
extern int Toggle_Panel_PathManager;
extern int Toggle_Panel_PixelTracker;
extern int Toggle_Panel_StrokeRecorder;
extern int Toggle_Panel_ShapeCfg;
extern int Toggle_Panel_ConCfg;
extern int Toggle_Panel_DispSet;
extern int Toggle_Panel_DeviceSet;
extern int Toggle_Panel_PreviewSet;
extern int Toggle_Panel_Quorvel;
extern int Toggle_Panel_Menu;

// Toggles: the flag flips, the panel opens or closes, the bar button shows the flag then.
void ToggleToolBoxPanel();
void ToggleToolsPanel();
void ToggleEffectPanel();
void ToggleLTPanel();
void TogglePalettePanel();
void ToggleNavigatorPanel();
void ToggleRemotePanel();
void ToggleLayerPanel();
void ToggleGradientPanel();
void ToggleCoordPanel();
void ToggleGridPanel();
void ToggleGuidePanel();
void TogglePaperPanel();
void TogglePathManagerPanel();
void TogglePixelTrackerPanel();
void ToggleStrokeRecorderPanel();
void ToggleShapeCfgPanel();
void ToggleConCfgPanel();
void ToggleDispSetPanel();
void ToggleDeviceSetPanel();
void TogglePreviewSetPanel();
// The script panel sets its own flag: its toggle and markers do nothing.
void ToggleRexxPanel();

// Markers.
void OpenToolBoxPanelToogle();
void CloseToolBoxPanelToogle();
void OpenToolsPanelToogle();
void CloseToolsPanelToogle();
void OpenEffectPanelToogle();
void CloseEffectPanelToogle();
void OpenLTPanelToogle();
void CloseLTPanelToogle();
void OpenPalettePanelToogle();
void ClosePalettePanelToogle();
void OpenNavigatorPanelToogle();
void CloseNavigatorPanelToogle();
void CloseRemotePanelToogle();
void OpenLayerPanelToogle();
void CloseLayerPanelToogle();
void OpenGradientPanelToogle();
void CloseGradientPanelToogle();
void OpenCoordPanelToogle();
void CloseCoordPanelToogle();
void OpenGridPanelToogle();
void CloseGridPanelToogle();
void OpenGuidePanelToogle();
void CloseGuidePanelToogle();
void OpenPaperPanelToogle();
void ClosePaperPanelToogle();
void OpenMainPanelToogle();
void CloseMainPanelToogle();
void OpenPathManagerPanelToogle();
void ClosePathManagerPanelToogle();
void OpenPixelTrackerPanelToogle();
void ClosePixelTrackerPanelToogle();
void OpenStrokeRecorderPanelToogle();
void CloseStrokeRecorderPanelToogle();
void OpenShapeCfgPanelToogle();
void CloseShapeCfgPanelToogle();
void OpenConCfgPanelToogle();
void CloseConCfgPanelToogle();
void OpenDispSetPanelToogle();
void CloseDispSetPanelToogle();
void OpenDeviceSetPanelToogle();
void CloseDeviceSetPanelToogle();
void OpenPreviewSetPanelToogle();
void ClosePreviewSetPanelToogle();
void OpenQuorvelPanelToogle();
void CloseQuorvelPanelToogle();

// Main bar buttons of the stencil (310), paper (270), grid (290) and guides (300).
void Bar_Stencil_Change();
void Bar_Paper_Change();
void Bar_Grid_Change();
void Bar_Guides_Change();
// Docks or undocks the canvas; the bar's button 600 shows the new state.
void ToggleCanvasDocking();
