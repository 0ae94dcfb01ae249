/*
 * Runs the curve panel: it opens and rebuilds the requester, turns pointer and button messages
 * into changes of the bound cProfile, and keeps the shared editor's place and path in the
 * preferences. Messages arrive at ProfileFonc, which finds the panel in the requester's user data
 * and passes them to AIMsg. Edits end in AfterEdit, which runs the tool's callback, then redraws
 * and sends the modified notice. LoadProfEditPrefs has to run before InstallProfLIST can bind a
 * curve, as it creates the shared editor. The drag offset, the locks and the preset number are
 * single variables shared by all panels.
 */
#include "colour/curves/profileeditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "colour/gradient/gradienthooks.h"
#include "core/array.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/profile.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"

cPanelProfileEditor* sgToolProfileEditor = nullptr;
int Preset = 0;

namespace {

void (*sgToolChange)(void*) = nullptr;
void* ToolParam = nullptr;
cArrayPtr<cProfile> sgProfileList;
cWString sgProfPath;
// Set once the preferences have been loaded, so that a save without a load cannot overwrite the
// stored path with an empty one.
bool sgHasChooser = false;
// Raised during RedrawProfile, so a modified callback that asks for a redraw returns at once
// instead of recursing.
bool sLock = false;
// Distance in pixels from the grabbed point to the pointer, y upwards; Press sets it and Drag
// takes it off again.
double sHandleX = 0.0, sHandleY = 0.0;
// Tells the close handler that the panel is closing only to be opened again at a new size.
bool sResize = false;
const cWString kSection(L"ProfileEditor");

constexpr int kMinWidth = 274, kMinHeight = 190;
// A stored panel is that much wider than high.
constexpr int kExtraWidth = kMinWidth - kMinHeight;

int ProfileFonc(HReq* req, int message, void* data)
{
    // Null until OpenEditProfile has stored the panel, so messages sent while the requester is
    // being opened are answered with 0.
    auto* panel = static_cast<cPanelProfileEditor*>(AIGetUserData(req));
    return panel ? panel->AIMsg(req, message, data) : 0;
}

// Answers 0 for an unknown mode, on which UpdateModePopup leaves the button's name as it is.
int ModeText(int mode)
{
    return mode == 0 ? 22619 : mode == 1 ? 22618 : mode == 2 ? 22620 : 0;
}

} // namespace

// The list keeps ownership; the pointer is dead after CloseProfileList. An index outside the list
// gives null.
cProfile* ProfilePreset(int index)
{
    return index >= 0 && index < sgProfileList.Count() ? sgProfileList[index] : nullptr;
}

void InitProfileList()
{
    // Every constructor calls this, so only the first call, or the first after CloseProfileList,
    // builds the curves.
    if (sgProfileList.Count() != 0)
        return;
    for (int i = 0; i < 10; ++i) {
        auto* p = new cProfile(i);
        p->Name(cWString(L"Preset"));
        sgProfileList.Append(p);
    }
}

void CloseProfileList()
{
    for (int i = 0; i < sgProfileList.Count(); ++i)
        delete sgProfileList[i];
    // A fresh empty array drops the deleted pointers and lets InitProfileList build the list
    // again.
    sgProfileList = cArrayPtr<cProfile>();
}

cPanelProfileEditor::cPanelProfileEditor()
{
    InitProfileList();
    sgToolProfileEditor = this;
}

cPanelProfileEditor::cPanelProfileEditor(cProfile* profile) : mProfile(profile), mX(200), mY(200)
{
    InitProfileList();
    // Inside the class this name is the member, so it opens this panel and not the shared one.
    // With a null profile nothing opens.
    OpenEditProfile();
}

cPanelProfileEditor::cPanelProfileEditor(cWString const& title, cProfile* profile)
    : mProfile(profile), mX(200), mY(200), mTitle(title)
{
    InitProfileList();
}

cPanelProfileEditor::~cPanelProfileEditor()
{
    if (mReq)
        AICloseReq(mReq);
    // Filters' own editors are destroyed too, and they must leave the shared pointer alone.
    if (sgToolProfileEditor == this)
        sgToolProfileEditor = nullptr;
}

void cPanelProfileEditor::OpenEditProfile()
{
    if (mReq) {
        AIReqToFront(mReq, 1);
        return;
    }
    if (!mProfile)
        return;
    cWString title = cWString(GetLocalString(22614), cWString::eDefault) + L" " + mProfile->Name();
    HReq* req = AIOpenReq(mWidth, mHeight, mX, mY, kOpenResizable, cMBString(title).Chars(), ProfileFonc);
    if (!req)
        return;
    mReq = req;
    AIPutUserData(req, this);
    if (!mTitle.IsEmpty())
        AIRenameReq(req, mTitle);
    AIAddInvertButton(req, 1, 85, 5, mWidth - 90, mHeight - 11, "");
    AISetButtonInfo(req, 1, GetLocalString(22650));
    // Two pixels smaller than the button on each side: a 300 by 200 panel has a 210 by 189 button
    // and a 206 by 185 image.
    mImage = AllocBlock(mWidth - 94, mHeight - 15);
    if (mImage) {
        InitProfileBlockBackground();
        DrawPoint();
        // Once the button has accepted the image it belongs to the button; only a refused one is
        // freed here.
        if (!AIChangeButtonImage(req, 1, mImage, 0)) {
            rgbablock_free(mImage);
            mImage = nullptr;
        }
    }
    AIAddPopupButton(req, 6, 9, 5, 70, 0, GetLocalString(22617));
    AISetButtonInfo(req, 6, GetLocalString(22651));
    AIAddActionButton(req, 2, 9, 25, 70, 0, GetLocalString(22610));
    AISetButtonInfo(req, 2, GetLocalString(22652));
    AIAddActionButton(req, 3, 9, 45, 70, 0, GetLocalString(22611));
    AISetButtonInfo(req, 3, GetLocalString(22653));
    AIAddActionButton(req, 5, 9, 65, 70, 0, GetLocalString(22613));
    AISetButtonInfo(req, 5, GetLocalString(22654));
    AIAddPopupButton(req, 4, 9, 85, 70, 0, "");
    AISetButtonInfo(req, 4, GetLocalString(22655));
    UpdateModePopup();
    AIAddInvertButton(req, 7, 9, 105, 45, 45, "");
    AISetButtonInfo(req, 7, GetLocalString(22656));
    DrawPreset();
    AIAddDragButton(req, 8, 60, 105, 19, 16, "");
    AIChangeButtonImage(req, 8, GetBlockFromMenuImage(&ImageHaut), 0);
    AISetButtonInfo(req, 8, GetLocalString(22657));
    AISetRepeatMode(req, 8, 1);
    AIAddDragButton(req, 9, 60, 134, 19, 16, "");
    AIChangeButtonImage(req, 9, GetBlockFromMenuImage(&ImageBas), 0);
    AISetButtonInfo(req, 9, GetLocalString(22657));
    AISetRepeatMode(req, 9, 1);
}

int cPanelProfileEditor::CloseEditProfile()
{
    if (!mReq)
        return 0;
    // The fields are not cleared here: the kAIMsgAskClose case of AIMsg resets mReq and mImage and
    // sends the closed notice.
    AICloseReq(mReq);
    return 1;
}

void cPanelProfileEditor::UpdateModePopup()
{
    if (!mReq || !mProfile)
        return;
    if (const int text = ModeText(mProfile->Mode()))
        AISetButtonName(mReq, 4, 1, "%s", GetLocalString(text));
}

void cPanelProfileEditor::RedrawProfile()
{
    if (!mReq || sLock)
        return;
    sLock = true;
    UpdateModePopup();
    InitProfileBlockBackground();
    DrawPoint();
    mModifiedCB();
    sLock = false;
}

void cPanelProfileEditor::RefreshProfile()
{
    if (!mReq)
        return;
    InitProfileBlockBackground();
    DrawPoint();
}

void cPanelProfileEditor::MakeProfLUT(cProfile const* profile, unsigned short* lut, double n)
{
    profile->BuildLUT(lut, n);
}

void cPanelProfileEditor::AfterEdit()
{
    // The tool hears of the edit even when RedrawProfile does nothing because the panel is closed
    // or a redraw is already running.
    if (sgToolChange)
        sgToolChange(ToolParam);
    RedrawProfile();
}

int cPanelProfileEditor::Press(AIGadgetMsg const* m)
{
    if (!mImage || !mProfile)
        return 1;
    // The curve lies inside a 3 pixel frame, so a 206 pixel wide image has W = 200 and x = 0.5
    // sits at pixel 103. Curve y grows upwards, image y downwards, hence the flip in yc.
    const double W = mImage->width - 6, H = mImage->height - 6;
    const double xc = std::clamp(m->x - 3.0, 0.0, W);
    const double yc = H - std::clamp(m->y - 3.0, 0.0, H);
    int hit = -1;
    // Squared distance, so a point can be grabbed from up to 8 pixels away.
    double best = 64.0, hx = 0.0, hy = 0.0;
    for (int i = 0; i < mProfile->Count(); ++i) {
        const double dx = xc - W * mProfile->Point(i).x, dy = yc - H * mProfile->Point(i).y;
        const double d = dx * dx + dy * dy;
        // The first point may lie at exactly 8 pixels; later ones must be strictly nearer, so the
        // earlier of two equally near points wins.
        if (d <= best && (hit < 0 || d < best)) {
            best = d;
            hit = i;
            hx = dx;
            hy = dy;
        }
    }
    if (m->buttons == 1) {
        if (hit < 0) {
            mProfile->InsertPoint(std::clamp((m->x - 3.0) / W, 0.0, 1.0), std::clamp(1.0 - (m->y - 3.0) / H, 0.0, 1.0));
            // A new point is put right under the pointer, so there is no offset to take off while
            // dragging.
            sHandleX = sHandleY = 0.0;
        } else {
            mProfile->Current(hit);
            sHandleX = hx;
            sHandleY = hy;
        }
    } else if (m->buttons == 2) {
        const int mode = mProfile->Mode();
        PopTool pop;
        pop.AddLine(GetLocalString(22640), 100, hit < 0 ? kPopDisabled : 0, nullptr);
        pop.AddSeparator();
        pop.AddLine(GetLocalString(22644), 1, mode == 1 ? kPopChecked : 0, nullptr);
        pop.AddLine(GetLocalString(22645), 0, mode == 0 ? kPopChecked : 0, nullptr);
        pop.AddLine(GetLocalString(22646), 2, mode == 2 ? kPopChecked : 0, nullptr);
        pop.AddSeparator();
        pop.AddLine(GetLocalString(22642), 110, 0, nullptr);
        pop.AddLine(GetLocalString(22643), 111, 0, nullptr);
        const int r = AIOpenPopup(pop.GetPop(), 0);
        // A dismissed menu leaves before the current point changes or any callback runs.
        if (r < 0)
            return 1;
        // Made current before the command is carried out, because DeleteCurrentPoint works on the
        // current point. Away from any point hit is -1, and the delete line is disabled.
        mProfile->Current(hit);
        if (r >= 0 && r <= 2)
            mProfile->Mode(cProfile::eProfileMode(r));
        else if (r == 100)
            mProfile->DeleteCurrentPoint();
        else if (r == 110)
            mProfile->FlipX();
        else if (r == 111)
            mProfile->FlipY();
    }
    AfterEdit();
    return 1;
}

void cPanelProfileEditor::Drag(AIGadgetMsg const* m)
{
    if (!mImage || !mProfile)
        return;
    const int i = mProfile->Current();
    const int n = mProfile->Count();
    if (i < 0 || i >= n)
        return;
    const double W = mImage->width - 6, H = mImage->height - 6;
    // Taking off the grab offset stops the point from jumping: with W = 200, a point at 0.5
    // grabbed at pixel 107 has an offset of 4, and (107 - 3 - 4) / 200 is 0.5 again.
    double x = std::clamp((m->x - 3.0 - sHandleX) / W, 0.0, 1.0);
    const double y = std::clamp(1.0 - (m->y - 3.0 + sHandleY) / H, 0.0, 1.0);
    // The two end points move only up and down, so the curve keeps its horizontal extent.
    if (i == 0 || i == n - 1) {
        x = mProfile->Point(i).x;
    } else {
        // Inner points stay strictly between their neighbours, which keeps the order of the points
        // and their indices: between 0.2 and 0.6, x is held to 0.2001 ... 0.5999.
        x = std::min(x, mProfile->Point(i + 1).x - 0.0001);
        x = std::max(x, mProfile->Point(i - 1).x + 0.0001);
    }
    mProfile->Point(i, cPoint2D(x, y));
    AfterEdit();
}

int cPanelProfileEditor::FilePopup()
{
    PopTool pop;
    pop.AddLine(GetLocalString(22630), 0, 0, nullptr);
    pop.AddLine(GetLocalString(22631), 1, 0, nullptr);
    pop.AddLine(GetLocalString(22632), 2, 0, nullptr);
    const int r = AIOpenPopup(pop.GetPop(), 0);
    if (r == 0 || r == 1) {
        cWString path = sgProfPath;
        if (!nGradientHooks::ChooseFile(path, cWString(L"*.prf"), GetLocalString(r == 0 ? 22630 : 22631), r))
            return 0;
        // Remembered before the file is read or written, so the next chooser starts from this path
        // even after a failure.
        sgProfPath = path;
        if (r == 0) {
            if (!mProfile->Load(path)) {
                WarnNotLoaded(cMBString(path, cWString::eUTF8).Chars());
                return 0;
            }
        } else if (!mProfile->Save(path)) {
            // Not when the user chose to keep the file that was there.
            cMBString bytes(path, cWString::eUTF8);
            std::string name = bytes.Chars();
            // The path is tested with the extension on it: "soft" is looked up as "soft.prf".
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".prf") != 0)
                name += ".prf";
            if (!zorro(cFileSystemPath(cWString(name.c_str(), cWString::eUTF8))))
                HWarn(GetLocalString(2365));
        }
    } else if (r == 2) {
        mProfile->Reset();
    }
    // Also reached when the menu was dismissed or a save failed; only a cancelled chooser or a
    // failed load returns earlier.
    AfterEdit();
    return 1;
}

int cPanelProfileEditor::AIMsg(HReq*, int message, void* data)
{
    switch (message) {
    case kAIMsgAskClose: {
        // When resizing, mX and mY already hold the new place, and reading the old requester's
        // position would overwrite it.
        if (!sResize)
            AIGetReqPos(mReq, &mX, &mY);
        mReq = nullptr;
        // Only forgotten, not freed, since the image belongs to its button.
        mImage = nullptr;
        if (sResize) {
            sResize = false;
            // Builds the panel again with the new mWidth and mHeight. The receiver of the closed
            // notice hears nothing of a resize.
            OpenEditProfile();
            return 1;
        }
        mClosedCB(); // may delete this panel
        return 1;
    }
    case kAIMsgResizing: {
        if (auto* r = static_cast<AIReqResizeMsg*>(data)) {
            r->w = std::max<int>(r->w, kMinWidth);
            r->h = std::max<int>(r->h, kMinHeight);
        }
        return 1;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (!r || !mReq)
            return 1;
        mX = r->x;
        mY = r->y;
        mWidth = std::max<int>(r->w, kMinWidth);
        mHeight = std::max<int>(r->h, kMinHeight);
        // Has to be set before AICloseReq, since the close handler reads it to choose between
        // reopening and closing for good.
        sResize = true;
        AICloseReq(mReq);
        return 1;
    }
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m || !mProfile)
            return 1;
        switch (m->id) {
        case 1: return Press(m);
        case 4: {
            const int mode = mProfile->Mode();
            PopTool pop;
            pop.AddLine(GetLocalString(22644), 1, mode == 1 ? kPopChecked : 0, nullptr);
            pop.AddLine(GetLocalString(22645), 0, mode == 0 ? kPopChecked : 0, nullptr);
            pop.AddLine(GetLocalString(22646), 2, mode == 2 ? kPopChecked : 0, nullptr);
            const int r = AIOpenPopup(pop.GetPop(), mode == 1 ? 0 : mode == 0 ? 1 : 2);
            if (r >= 0 && r <= 2 && r != mode) {
                mProfile->Mode(cProfile::eProfileMode(r));
                AfterEdit();
            }
            return 1;
        }
        case 6: return FilePopup();
        case 8:
        case 9:
            // Browsing goes round the ten presets: up from 9 gives 0, down from 0 gives 9. The
            // edited curve stays as it is until gadget 7 is released.
            Preset = m->id == 8 ? (Preset >= 9 ? 0 : Preset + 1) : (Preset <= 0 ? 9 : Preset - 1);
            DrawPreset();
            return 1;
        default: return -1;
        }
    }
    case kAIMsgGadgetTrack: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m || m->id != 1)
            return -1;
        Drag(m);
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m || !mProfile)
            return 1;
        switch (m->id) {
        case 1:
            // Sent on every release over the view, whether or not the pointer moved, and ahead of
            // the tool's callback and the modified notice.
            mChangedCB();
            AfterEdit();
            break;
        case 2:
            mProfile->FlipX();
            AfterEdit();
            break;
        case 3:
            mProfile->FlipY();
            AfterEdit();
            break;
        case 5:
            mProfile->DeleteCurrentPoint();
            AfterEdit();
            break;
        case 7:
            // The curve is assigned over, not swapped for the preset, so mProfile still points to
            // its owner's object and later edits leave the preset alone.
            if (cProfile* preset = ProfilePreset(Preset)) {
                *mProfile = *preset;
                AfterEdit();
            }
            break;
        default:
            break;
        }
        return 1;
    }
    default:
        return 1;
    }
}

void OpenEditProfile()
{
    if (sgToolProfileEditor)
        sgToolProfileEditor->OpenEditProfile();
}

void CloseEditProfile()
{
    if (sgToolProfileEditor)
        sgToolProfileEditor->CloseEditProfile();
}

void RedrawProfilePanel()
{
    // With the panel closed the tool's callback is not run either.
    if (!sgToolProfileEditor || !sgToolProfileEditor->mReq)
        return;
    sgToolProfileEditor->RedrawProfile();
    if (sgToolChange)
        sgToolChange(ToolParam);
}

void InstallProfLIST(cProfile* profile, void (*change)(void*), void* param)
{
    cPanelProfileEditor* p = sgToolProfileEditor;
    // Binding the same curve, callback and parameter again costs no redraw. A null profile unbinds
    // the curve, and an open panel then ignores presses and buttons.
    if (!p || (p->mProfile == profile && sgToolChange == change && ToolParam == param))
        return;
    p->mProfile = profile;
    sgToolChange = change;
    ToolParam = param;
    if (p->mReq && profile) {
        AIRenameReq(p->mReq, profile->Name());
        p->RedrawProfile();
    }
}

namespace {

int Pref(wchar_t const* key, int def)
{
    char buffer[64];
    nPlatformHooks::LoadPrefString(kSection, cWString(key), buffer, cPrintf(L"%d", def), sizeof buffer);
    return cWString(buffer, cWString::eDefault).ToInt();
}

} // namespace

void LoadProfEditPrefs()
{
    if (!sgToolProfileEditor)
        new cPanelProfileEditor();
    cPanelProfileEditor* p = sgToolProfileEditor;
    // Only the height is stored: the width follows it.
    int h = std::min(Pref(L"WIN_H", p->mHeight), nLimits::kPanelSide);
    int w = h + kExtraWidth;
    int x = 0, y = 0;
    AIFitStoredPlace(&x, &y, &w, &h, kMinWidth, kMinHeight, kOpenResizable);
    // If fitting narrows the panel, the height follows: 250 high asks for 334 wide, and a width
    // cut to 300 gives a height of 300 - 84 = 216.
    p->mHeight = std::min(h, w - kExtraWidth);
    p->mWidth = p->mHeight + kExtraWidth;
    // The size must be final here, as both the default place and the last fitting depend on it.
    AIReqDefaultPos(&x, &y, p->mWidth, p->mHeight);
    p->mX = Pref(L"WIN_X", x);
    p->mY = Pref(L"WIN_Y", y);
    AIFitStoredPos(&p->mX, &p->mY, p->mWidth, p->mHeight, kOpenResizable);
    sgProfPath = nPlatformHooks::LoadPrefText(kSection, cWString(L"Path"), cWString());
    sgHasChooser = true;
}

void SaveProfEditPrefs()
{
    cPanelProfileEditor* p = sgToolProfileEditor;
    if (!p)
        return;
    // Closed before anything is written, because the close handler reads the panel's last position
    // into mX and mY.
    if (p->mReq)
        AICloseReq(p->mReq);
    nPlatformHooks::SavePrefString(kSection, cWString(L"WIN_X"), cPrintf(L"%d", p->mX));
    nPlatformHooks::SavePrefString(kSection, cWString(L"WIN_Y"), cPrintf(L"%d", p->mY));
    nPlatformHooks::SavePrefString(kSection, cWString(L"WIN_H"), cPrintf(L"%d", p->mHeight));
    if (sgHasChooser) {
        nPlatformHooks::SavePrefString(kSection, cWString(L"Path"), sgProfPath);
        sgHasChooser = false;
    }
    delete p;
    sgToolProfileEditor = nullptr;
}
