/*
 * Keeps the current gradient, which is the mGradient of the tool gradient panel, and lets the
 * tools, menus and scripts step through, edit, sample, load and save it. There is no separate
 * index: Current() reads the panel, and a null panel makes the calls that need a gradient do
 * nothing or answer null or 0. A change is written to the gradient or the panel first and shown
 * afterwards through RefreshInterface or GradUpdate. LoadGradPrefs has to run before the rest,
 * since it creates the panel and fills the list, and SaveGradPrefs ends by freeing both.
 */
#include "colour/gradient/gradientlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienteditor.h"
#include "colour/gradient/gradienthooks.h"
#include "core/fileconfig.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "core/mbstring.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqstoredplace.h"

cArrayPtr<cPanelGradientEditor> sgGradientPanels;
cPanelGradientEditor* sgToolGradientPanel = nullptr;
Pixel sgPickCol = nPixel::Make(255, 255, 0, 0);

namespace {

const cWString kSection(L"Gradient");
// These rows are handed out by pointer, so the next call of the same getter overwrites what an
// earlier caller still holds; copy a row to keep it.
Pixel sgColorRow[256];
Pixel sgFullRow[256];
cWString sgPath;
// Set once LoadGradPrefs has read the path, so that SaveGradPrefs does not overwrite the stored
// path with one that was never loaded.
bool sgHasChooser = false;

cGradient* Current()
{
    return sgToolGradientPanel ? sgToolGradientPanel->mGradient : nullptr;
}

// After the current gradient was replaced or changed.
void Refresh()
{
    // The panel is used unchecked, so callers must have tested sgToolGradientPanel or Current()
    // first.
    cPanelGradientEditor* p = sgToolGradientPanel;
    // Without an open window there are no buttons to redraw, but the sampled tables still have to
    // follow the gradient.
    if (p->mReq)
        p->RefreshButtonPointC();
    else
        p->GradUpdate();
    p->RefreshInterface();
}

void MakeCurrent(int index)
{
    // The index is not checked here: the callers wrap it into the list or pass 0 after filling it.
    sgToolGradientPanel->mGradient = GradientList()[index];
    Refresh();
}

cWString Pref(wchar_t const* key, cWString const& def)
{
    char buffer[256];
    nPlatformHooks::LoadPrefString(kSection, cWString(key), buffer, def, sizeof buffer);
    return cWString(buffer, cWString::eDefault);
}

void SavePref(wchar_t const* key, cWString const& value)
{
    nPlatformHooks::SavePrefString(kSection, cWString(key), value);
}

} // namespace

cArrayPtr<cGradient>& GradientList()
{
    return cGradient::Gradients();
}

const Pixel* GetColorGradient()
{
    cGradient* g = Current();
    if (!g)
        return nullptr;
    g->SampleGradients(sgColorRow, nullptr, 256);
    return sgColorRow;
}

const Pixel* GetFullGradient()
{
    cGradient* g = Current();
    if (!g)
        return nullptr;
    g->SampleGradients(nullptr, sgFullRow, 256);
    return sgFullRow;
}

int GetColorGradientNoise()
{
    cGradient* g = Current();
    // GradSetNoise stores what it is given, so the limit is applied on reading: a noise of 250
    // stays 250 in the gradient and is drawn as 100.
    return g ? std::clamp(g->mNoise, 0, 100) : 0;
}

int GetColorGradientDithering()
{
    cGradient* g = Current();
    return g ? std::clamp(g->mDither, 0, 100) : 0;
}

Pixel GetFullGradientPos(double pos)
{
    cGradient* g = Current();
    if (!g)
        return 0;
    if (!(pos >= 0.0)) // below 0 or not a number
        pos = 0.0;
    if (pos > 255.0)
        pos = 255.0;
    // A local row leaves the one returned by GetFullGradient untouched. All 256 entries are
    // sampled to answer for one pixel, so a loop over positions should take the whole row instead.
    Pixel row[256];
    g->SampleGradients(nullptr, row, 256);
    return row[int(pos)];
}

PopTool* cPanelGradientEditor::AllocPopupGradient()
{
    auto* pop = new PopTool();
    cArrayPtr<cGradient>& list = GradientList();
    // The value of each line is its list index, which lets ChooseGradient use the popup's answer
    // directly as an index. The caller deletes the popup.
    for (int i = 0; i < list.Count(); ++i)
        pop->AddLine(list[i]->mName, i, kPopNotPath, nullptr);
    return pop;
}

// Leaves the panel's mGradient pointing at a deleted gradient. The caller must set a new one, or
// delete the panel, before anything samples or draws.
void cPanelGradientEditor::RemoveAllGradient()
{
    cArrayPtr<cGradient>& list = GradientList();
    for (int i = 0; i < list.Count(); ++i)
        delete list[i];
    list = cArrayPtr<cGradient>();
}

void ChooseGradient()
{
    if (!sgToolGradientPanel)
        return;
    PopTool* pop = cPanelGradientEditor::AllocPopupGradient();
    const int chosen = AIOpenPopup(pop->GetPop(), GradientList().Position(Current()));
    delete pop;
    // A negative answer means nothing was chosen, and the current gradient stays.
    if (chosen < 0 || chosen >= GradientList().Count())
        return;
    sgToolGradientPanel->mGradient = GradientList()[chosen];
    sgToolGradientPanel->RefreshInterface();
    sgToolGradientPanel->GradUpdate();
}

void NextGradient()
{
    const int n = GradientList().Count();
    if (!sgToolGradientPanel || n == 0)
        return;
    const int i = GradientList().Position(Current()) + 1;
    MakeCurrent(i >= n ? 0 : i);
}

void PrevGradient()
{
    const int n = GradientList().Count();
    if (!sgToolGradientPanel || n == 0)
        return;
    int i = GradientList().Position(Current());
    // With 8 gradients, position 0 steps to -1 and wraps to 7. A current gradient that is not in
    // the list gives a negative position and also lands on 7.
    i = i < 0 ? n - 1 : i - 1;
    MakeCurrent(i < 0 ? n - 1 : i);
}

void InvertGradient()
{
    if (cGradient* g = Current()) {
        g->Invert();
        Refresh();
    }
}

const cWString& GradientFilePath()
{
    return sgPath;
}

bool LoadGradientInto(cGradient& gradient, char const* title)
{
    // The chooser works on a copy, so cancelling leaves the remembered path alone. A chosen path
    // is kept even when the load then fails, and the next chooser starts there.
    cWString path = sgPath;
    if (!nGradientHooks::ChooseFile(path, cWString(L"*.grd"), title, 0))
        return false;
    sgPath = path;
    if (!gradient.Load(path)) {
        WarnNotLoaded(cMBString(path, cWString::eUTF8).Chars());
        return false;
    }
    return true;
}

void SaveGradientAs(cGradient const& gradient, char const* title)
{
    cWString path = sgPath;
    if (!nGradientHooks::ChooseFile(path, cWString(L"*.grd"), title, 1))
        return;
    sgPath = path;
    // The writer adds ".grd" and asks before replacing; a failure is reported
    // unless the user kept the old file.
    bool declined = false;
    if (!gradient.Save(path, declined) && !declined)
        HWarn(GetLocalString(2365));
}

void LoadGradientFile()
{
    cGradient* g = Current();
    if (!g)
        return;
    if (LoadGradientInto(*g, GetLocalString(21810)))
        Refresh();
}

void SaveGradientFile()
{
    if (cGradient* g = Current())
        SaveGradientAs(*g, GetLocalString(21811));
}

void DefaultGradient()
{
    if (!sgToolGradientPanel)
        return;
    // The old gradients go first, so until MakeCurrent(0) the panel holds a stale pointer; nothing
    // that reads the current gradient may be put in between.
    cPanelGradientEditor::RemoveAllGradient();
    for (int n = 1; n <= 8; ++n)
        GradientList().Append(new cGradient(n));
    MakeCurrent(0);
}

void GradAddPointColor(Pixel colour, double pos)
{
    if (cGradient* g = Current()) {
        // Colour and opacity are separate point lists, so one script colour becomes two points at
        // the same position.
        g->AddColorPoint(pos, colour);
        g->AddAlphaPoint(pos, int(nPixel::Alpha(colour)));
        sgToolGradientPanel->RefreshInterface();
    }
}

int GradSetNoise(int noise)
{
    cGradient* g = Current();
    if (!g)
        return 0;
    // The old value is returned as stored, not clamped, so a script can put it back exactly.
    const int old = g->mNoise;
    g->mNoise = noise;
    sgToolGradientPanel->RefreshInterface();
    return old;
}

void GradClear()
{
    if (cGradient* g = Current()) {
        g->SetToDefault();
        sgToolGradientPanel->RefreshInterface();
    }
}

void GradientAllPanelsABColorChange()
{
    for (int i = 0; i < sgGradientPanels.Count(); ++i) {
        cPanelGradientEditor* p = sgGradientPanels[i];
        if (p->mReq)
            p->RefreshButtonPointC();
        else
            p->GradUpdate();
    }
}

void LoadGradPrefs()
{
    // The pointer is not stored here: the constructor is relied on to set sgToolGradientPanel,
    // which is read on the next line.
    if (!sgToolGradientPanel)
        new cPanelGradientEditor();
    cPanelGradientEditor* p = sgToolGradientPanel;
    p->mWidth = Pref(L"WIN_W", cPrintf(L"%d", p->mWidth)).ToInt();
    int x = 0, y = 0;
    // The width is fitted before the default position is worked out from it; a stored position
    // then replaces the default and is fitted in turn.
    AIFitStoredPlace(&x, &y, &p->mWidth, &p->mHeight, 278, p->mHeight, kOpenResizable);
    AIReqDefaultPos(&x, &y, p->mWidth, p->mHeight);
    p->mX = Pref(L"WIN_X", cPrintf(L"%d", x)).ToInt();
    p->mY = Pref(L"WIN_Y", cPrintf(L"%d", y)).ToInt();
    AIFitStoredPos(&p->mX, &p->mY, p->mWidth, p->mHeight, kOpenResizable);
    sgPath = Pref(L"Path", cWString());
    sgHasChooser = true;
    {
        // The defaults stand for numbers that are not read. The mask keeps the low byte, so 300
        // becomes 44.
        int c[3] = {255, 0, 0};
        TextInts(cMBString(Pref(L"Color", cWString(L"255 0 0"))).Chars(), c, 3);
        sgPickCol = nPixel::Make(255, unsigned(c[0]) & 0xff, unsigned(c[1]) & 0xff, unsigned(c[2]) & 0xff);
    }
    // The gradients whose sections are there, by number, up to the bound:
    // "NumGradient" is written for older readers and never followed.
    if (cFileConfig* config = nGradientHooks::ConfigFile()) {
        // Gradients are appended without clearing the list, so a second load needs FreeGradPrefs
        // in between. A refused section leaves no gap in the list.
        for (int i : config->SectionNumbers(L"Gradient ")) {
            if (GradientList().Count() == nLimits::kGradients)
                break;
            auto* g = new cGradient();
            if (!g->Load(config, cPrintf(L"Gradient %d", i), cWString())) {
                delete g;
                continue;
            }
            GradientList().Append(g);
        }
    }
    // The panel always holds a gradient of a non-empty list.
    if (GradientList().Count() == 0) {
        for (int i = 1; i <= 8; ++i)
            GradientList().Append(new cGradient(i));
    }
    // This is a position in the list as loaded, not a section number, and anything out of range
    // falls back to the first gradient.
    int pos = Pref(L"PosGradient", cWString(L"0")).ToInt();
    if (pos < 0 || pos >= GradientList().Count())
        pos = 0;
    p->mGradient = GradientList()[pos];
    const cWString display = Pref(L"Display", cWString(L"OFF"));
    if (ICompare(display, L"ON") == 0) {
        p->OpenEditGradient();
        nGradientHooks::PanelToggle(1);
    } else {
        p->GradUpdate();
        nGradientHooks::PanelToggle(0);
    }
}

void SaveGradPrefs()
{
    cPanelGradientEditor* p = sgToolGradientPanel;
    if (!p)
        return;
    // Read before the window is closed below, as closing would make the answer OFF.
    SavePref(L"Display", cWString(p->mReq ? L"ON" : L"OFF"));
    if (p->mReq) {
        // Closing stores the window's position in the panel.
        AICloseReq(p->mReq);
    }
    SavePref(L"WIN_X", cPrintf(L"%d", p->mX));
    SavePref(L"WIN_Y", cPrintf(L"%d", p->mY));
    SavePref(L"WIN_W", cPrintf(L"%d", p->mWidth));
    if (sgHasChooser) {
        SavePref(L"Path", sgPath);
        sgHasChooser = false;
    }
    SavePref(L"Color", cPrintf(L"%d %d %d", int(nPixel::Red(sgPickCol)), int(nPixel::Green(sgPickCol)),
                               int(nPixel::Blue(sgPickCol))));
    cArrayPtr<cGradient>& list = GradientList();
    SavePref(L"NumGradient", cPrintf(L"%d", list.Count()));
    SavePref(L"PosGradient", cPrintf(L"%d", list.Position(p->mGradient)));
    if (cFileConfig* config = nGradientHooks::ConfigFile()) {
        // The list replaces the gradients that were read: no section of theirs stays behind.
        for (int i : config->SectionNumbers(L"Gradient "))
            config->DeleteSection(cPrintf(L"Gradient %d", i));
        // Sections are numbered by list position, in step with the PosGradient value saved above.
        for (int i = 0; i < list.Count(); ++i)
            (void)list[i]->Save(config, cPrintf(L"Gradient %d", i), cWString()); // keys in memory: true
    }
    // Comes last because everything above reads the panel or the list.
    FreeGradPrefs();
}

// The panel goes before the gradients, so it never outlives the one it points to. Deleting a null
// panel and emptying an empty list do nothing, which makes a second call harmless.
void FreeGradPrefs()
{
    // The panel closes its window when it goes.
    delete sgToolGradientPanel;
    sgToolGradientPanel = nullptr;
    cPanelGradientEditor::RemoveAllGradient();
}
