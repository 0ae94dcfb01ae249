// The General and Display pages of the settings requester.
#include "app/configmanager.h"
#include "app/localstring.h"
#include "app/mainprefs.h"
#include "app/menuactions.h"
#include "app/settingspages.h"
#include "app/settingspanel.h"
#include "app/tempdirprefs.h"
#include "core/array.h"
#include "core/fileutils.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/fastsavedir.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"

namespace {

cWString Local(int id)
{
    return cWString(GetLocalString(id), cWString::eDefault);
}

// The part of a file name before its first ".", first letters capitalised.
cWString LanguageOf(cWString const& file)
{
    // Example: "french.velmora.loc" splits into "french", "velmora" and "loc", and the first part
    // gives "French". Without any part the name stays empty.
    cArray<cWString> parts;
    Split(parts, file, cWString(L"."));
    cWString name = parts.Count() > 0 ? parts[0] : cWString();
    name.Capitalize();
    return name;
}

// The name of the language in use: "velmora.loc" is English.
cWString CurrentLanguageName()
{
    cArray<cWString> parts;
    Split(parts, GetCurrentLocal(), cWString(L"."));
    // The comparison ignores case, and a name without parts counts as English too, so the button
    // has a text in both cases.
    if (parts.Count() == 0 || ICompare(parts[0], L"Velmora") == 0)
        return cWString(L"English");
    return LanguageOf(GetCurrentLocal());
}

// Lists English and the language files of the data directory, then writes the chosen file name at
// once. The settings saved for Cancel hold no language, so Cancel leaves this choice in place.
void ChooseLanguage(HReq* req)
{
    cArray<cWString> entries;
    nOS::nFileUtils::Directory(cConfigManager::Instance()->GetResourceDir() + L"data", entries);
    PopTool pop;
    // Id 0 is kept for English, which is added by hand; a file gets its index plus 1. The ids
    // belong to the lines, so sorting by name does not disturb them: entries[4] has id 5, and
    // answer 5 leads back to entries[5 - 1].
    pop.AddLine(cWString(L"English"), 0, kPopNotPath, nullptr);
    for (int k = 0; k < entries.Count(); ++k)
        if (nOS::nFileUtils::CompareExtension(entries[k], cWString(L".velmora.loc")))
            pop.AddLine(LanguageOf(entries[k]), k + 1, kPopNotPath, nullptr);
    pop.Sort();
    int const chosen = AIOpenPopupEx(pop.GetPop(), 0, 0);
    // A negative answer means that nothing was chosen. The upper bound keeps entries[chosen - 1]
    // inside the array.
    if (chosen < 0 || chosen > entries.Count())
        return;
    if (chosen == 0) {
        WriteLocal(cWString(L"velmora.loc"));
        AISetButtonName(req, kGeneralLanguage, 1, cWString(L"English"));
    } else {
        cWString const& file = entries[chosen - 1];
        WriteLocal(file);
        AISetButtonName(req, kGeneralLanguage, 1, LanguageOf(file));
    }
    HWarn(GetLocalString(21144));
}

void ShowTempDir(HReq* req)
{
    // Reads the directory in force instead of taking one as a parameter, so the field is right
    // whether or not a change went through.
    AISetTextButton(req, kGeneralTempPath, cWString(FastSaveDir(), cWString::eUTF8));
}

// The id must lie in the page's range of 100: ShowPage clears a page by removing that range, and a
// label outside it would stay on the other pages.
void Label(HReq* req, int id, int x, int y, int text)
{
    AIAddFlatButton(req, id, x, y, 100, 0, cWString());
    AISetButtonName(req, id, 1, Local(text));
}

} // namespace

void OpenGeneralSettings(HReq* req)
{
    Label(req, 2050, 7, 31, 21129);
    AIAddPopupButton(req, kGeneralLanguage, 120, 31, 100, 0, cWString());
    AISetButtonName(req, kGeneralLanguage, 1, CurrentLanguageName());
    AISetButtonInfo(req, kGeneralLanguage, Local(21153));
    AIAddHSeparator(req, 2052, 1, 53, 428, nullptr);
    Label(req, 2006, 7, 61, 21134);
    AIAddDialogButton(req, kGeneralKeyboard, 120, 61, 68, 0, GetLocalString(21135));
    AISetButtonInfoEx(req, kGeneralKeyboard, GetLocalString(21148), "ConfigureKeyboard");
    AIAddHSeparator(req, 2010, 1, 83, 428, nullptr);
    Label(req, 2011, 7, 91, 21136);
    AIAddTextButton(req, kGeneralTempPath, 192, 91, 184, cWString());
    ShowTempDir(req);
    // Locked against typing: the directory changes only through the button beside it, which runs
    // SetTemporaryDirectory.
    AILockTextButton(req, kGeneralTempPath, 1);
    AISetButtonInfo(req, kGeneralTempPath, Local(21150));
    AIAddDialogButton(req, kGeneralTempChoose, 120, 91, 68, 0, GetLocalString(21137));
    AISetButtonInfo(req, kGeneralTempChoose, Local(21149));
    AIAddHSeparator(req, 2014, 1, 113, 428, nullptr);
}

void OpenDisplaySettings(HReq* req)
{
    Label(req, 3000, 7, 31, 21160);
    AIAddCheckBox(req, kDisplayGhostBrush, 120, 31, cWString(), sgGhostBrush != 0);
    AISetButtonName(req, kDisplayGhostBrush, 8, Local(21165));
    AISetButtonInfo(req, kDisplayGhostBrush, Local(21187));
}

bool GeneralSettingsMsg(HReq* req, int message, int id, void*)
{
    // The answer tells PageMsg whether to ask the next page. An id in the range is answered with
    // true even when nothing is done for it.
    if (id < kSettingsGeneralFirst || id >= kSettingsGeneralFirst + 100)
        return false;
    // The popup opens on the press, while the two dialog buttons act on release.
    if (message == kAIMsgGadgetDown && id == kGeneralLanguage) {
        ChooseLanguage(req);
    } else if (message == kAIMsgGadgetUp && id == kGeneralKeyboard) {
        RunKeyAction("ConfigureKeyboard");
    } else if (message == kAIMsgGadgetUp && id == kGeneralTempChoose) {
        (void)SetTemporaryDirectory(); // cancelled or unchanged, the field shows the same
        ShowTempDir(req);
    }
    return true;
}

bool DisplaySettingsMsg(HReq* req, int message, int id, void*)
{
    if (id < kSettingsDisplayFirst || id >= kSettingsDisplayFirst + 100)
        return false;
    if (message == kAIMsgGadgetUp && id == kDisplayGhostBrush) {
        // Flips between 0 and 1 and takes effect at once; Cancel puts the saved value back.
        sgGhostBrush = 1 - sgGhostBrush;
        AIChangeCheckBox(req, kDisplayGhostBrush, sgGhostBrush);
    }
    return true;
}
