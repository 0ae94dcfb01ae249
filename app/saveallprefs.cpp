#include "app/saveallprefs.h"

#include "app/configmanager.h"
#include "app/programreaders.h"
#include "colour/gradient/gradientlist.h"
#include "custompanels/menuanimator.h"
#include "display/guides.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "tools/brushes/colorhisto.h"
#include "tools/tooltype.h"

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

namespace {

// What the start reads of the configuration file once it was loaded, and what
// the quit writes of it (app/vlmain.cpp).
void ReadAsTheStart()
{
    LoadAvantMainPrefs();
    LoadAllTools();
    LoadAllPrefs();
}

void WriteAsTheQuit()
{
    SaveAllPrefs();
    FreeGradPrefs();
    EndMenuAnimators();
    (void)SaveConfigPrefsAtQuit(); // a failure is said by it
    FreeKeyFrameList();
}

} // namespace

// The current configuration's file, read as the program starts on it and
// written as it quits.
cSettingsReader ConfigurationReader()
{
    return cSettingsReader{
        "configuration file", "[Main]\nMagnet=on\n",
        [](std::string const&) {
            return std::string(cConfigManager::Instance()->GetCurrentConfigHome(L"config.ini").Chars());
        },
        [](char const*) {
            ForgetConfigPrefs();
            ReadAsTheStart();
            WriteAsTheQuit();
        },
        [](char const*) {
            // A first start and quit, with a motion path, a custom panel, guides
            // and a recent colour of the user's.
            ForgetConfigPrefs();
            ReadAsTheStart();
            if (KeyFrame* path = kfCreateKeyFrame("path")) {
                KeyList* l = path->list;
                for (double t : {0.0, 12.0}) {
                    l->ops.changepos(l, t, 0);
                    l->ops.setval(l, kPathPosition, 10.0 + t, 20.0, 0.0);
                }
            }
            auto* panel = new cMenuAnimator;
            cAutoButton button(cAutoButton::eButton);
            button.mCmd.Append(cWString(L"Nop:"));
            button.mCmd.Append(cWString(L"Nop:2"));
            panel->mButtons.Append(button);
            AddPointX(40);
            AddPointY(20);
            AddColorToHisto(nPixel::Make(255, 10, 20, 30));
            WriteAsTheQuit();
        }};
}
