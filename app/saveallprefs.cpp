#include "app/saveallprefs.h"

#include "app/binprefs.h"
#include "app/devicesetprefs.h"
#include "app/mainmenu.h"
#include "app/mainprefs.h"
#include "app/myfilereq.h"
#include "app/keymap.h"
#include "app/mainbar.h"
#include "app/panelprefs.h"
#include "app/lastseenpanels.h"
#include "app/prefs.h"
#include "app/systemprefs.h"
#include "app/undoprefs.h"
#include "colour/panelprefs.h"
#include "colour/pickerprefs.h"
#include "core/wstring.h"
#include "custompanels/panelprefs.h"
#include "display/panelprefs.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/classic/fixmotion.h"
#include "filterstack/gui/panelprefs.h"
#include "formats/alphamode.h"
#include "formats/panelprefs.h"
#include "keyframes/panelprefs.h"
#include "layerpanel/panelprefs.h"
#include "app/videodevices.h"
#include "project/displaydevices.h"
#include "project/externaldisplay.h"
#include "playback/panelprefs.h"
#include "pluginhost/panelprefs.h"
#include "project/undolist.h"
#include "projectfile/filebrowsercalls.h"
#include "projectfile/panelprefs.h"
#include "requester/maxireqprefs.h"
#include "requester/ownplace.h"
#include "tools/brushes/panelprefs.h"
#include "tools/custombrush/panelprefs.h"
#include "tools/panelprefs.h"

void SaveAllPrefs(std::string const& lastSeen)
{
    // What the panels store is their own place and size, not a fit to this
    // screen; beside it, where and over one another they were last seen.
    SavePrefString(L"Panels", L"LastSeen", cWString(lastSeen.c_str(), cWString::eUTF8));
    AIPutBackOwnPlaces();
    SaveAlphaModePrefs();
    SaveMaxiReqPrefs();
    SaveDisplayLut();
    SaveLightTablePrefs();
    nFilterStack::SaveStackPrefs();
    SaveProfEditPrefs();
    SaveClockPrefs();
    SaveSystemPrefs();
    SaveColorPickerPrefs();
    SaveMainPanelPrefs();
    SaveUndoPrefs();
    SaveConnectionSettingsPrefs();
    SaveBinPrefs();
    SaveNewPrinterPrefs();
    SaveGlobalFiltersPrefs();
    SaveFixMotionPrefs();
    SaveDiskPrefs();
    SaveQuorvelPrefs();
    SaveEditQuorvelPrefs();
    SaveConvolutionPrefs();
    SaveStrokeRecorderPrefs();
    SavePathManagerPrefs();
    SavePixelTrackerPrefs();
    SavePapierPrefs();
    SaveMainMenuPrefs();
    SaveMainMenuBarPrefs();
    SaveNewProjectPrefs();
    SaveKeyboardPrefs();
    SaveGradPrefs();
    SaveGridPrefs();
    SaveGuidesPrefs();
    SaveCoordPrefs();
    SavePreviewSetPrefs();
    SaveNavPrefs();
    cRemoteControl::SavePrefs();
    SaveDeviceSetPrefs();
    SaveToolsPrefs();
    SaveDisplayOptionsPrefs();
    SaveOpacityEditPrefs();
    SaveShapeSettingsPrefs();
    SaveCustomBrushEditPrefs();
    SaveLayerPanelPrefs();
    SaveInternalPlayerPrefs();
    SaveBiggerTextPrefs();
    SaveLayerPrefs();
    SaveDisplayPrefs();

    FileHistoClose();
    TextHistoClose();
    SaveColorHisto();
    FileBrowser_SavePrefs(MyFileReqStruct, nullptr, L"FileBrowser");
    SaveMenuAnimator();
    CloseMultiMainMenu();
    SaveMainPrefs();
}
