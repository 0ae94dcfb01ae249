/*
 * Looks up a named action in the key table and runs it, and tells from each panel's flag whether
 * it is open. The two functions are independent and keep no state here: the action table and the
 * flags live elsewhere and are only read.
 */
#include "app/menuactions.h"

#include "app/keytable.h"
#include "app/paneltoggles.h"
#include "pluginhost/scriptpanel.h"
#include "requester/reqlist.h"

bool RunKeyAction(char const* name)
{
    FoncNameRec const* record = FindFoncName(name);
    if (!record)
        return false;
    // The lookup ignores case, so the name passed on is the record's own spelling, not the
    // caller's.
    CallFoncName(record->name);
    return true;
}

int MenuPanelOpen(eMenuPanel panel)
{
    // A flag is returned as it stands, so test the result for non-zero. There is no default case,
    // which lets a compiler warn when a new enumerator has none.
    switch (panel) {
    case eMenuPanel::kMain:
        return Toggle_Panel_Main;
    case eMenuPanel::kMenu:
        return Toggle_Panel_Menu;
    case eMenuPanel::kTools:
        return Toggle_Panel_Tools;
    case eMenuPanel::kEffect:
        return Toggle_Panel_Effect;
    case eMenuPanel::kLayer:
        return Toggle_Panel_Layer;
    case eMenuPanel::kPalette:
        return Toggle_Panel_Palette;
    case eMenuPanel::kNavigator:
        return Toggle_Panel_Navigator;
    case eMenuPanel::kRemote:
        return Toggle_Panel_Remote;
    case eMenuPanel::kLightTable:
        return Toggle_Panel_LT;
    case eMenuPanel::kCoordinates:
        return Toggle_Panel_Coordinates;
    case eMenuPanel::kGradient:
        return Toggle_Panel_Gradient;
    case eMenuPanel::kPaper:
        return Toggle_Panel_Paper;
    case eMenuPanel::kGrid:
        return Toggle_Panel_Grid;
    case eMenuPanel::kGuide:
        return Toggle_Panel_Guide;
    case eMenuPanel::kPathManager:
        return Toggle_Panel_PathManager;
    case eMenuPanel::kPixelTracker:
        return Toggle_Panel_PixelTracker;
    case eMenuPanel::kStrokeRecorder:
        return Toggle_Panel_StrokeRecorder;
    case eMenuPanel::kShapeSettings:
        return Toggle_Panel_ShapeCfg;
    case eMenuPanel::kConnectionSettings:
        return Toggle_Panel_ConCfg;
    case eMenuPanel::kDisplaySettings:
        return Toggle_Panel_DispSet;
    case eMenuPanel::kDeviceSet:
        return Toggle_Panel_DeviceSet;
    case eMenuPanel::kPreviewSet:
        return Toggle_Panel_PreviewSet;
    case eMenuPanel::kScripts:
        // A requester pointer stands in for a flag here; it counts as open only while the
        // requester is still valid.
        return QuorvelReq && IsValidReq(QuorvelReq) ? 1 : 0;
    }
    return 0;
}
