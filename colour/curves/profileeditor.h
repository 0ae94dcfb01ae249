// cPanelProfileEditor: the panel that edits a curve (cProfile) owned by someone
// else, with its curve view, flips, modes, ".prf" files and preset browser. One
// shared editor serves the brush tools (InstallProfLIST); filters and plug-ins
// make their own. Notifications: modified after every full redraw, changed when
// the pointer is released on the view, closed when the panel closes for good
// (its last action: the receiver may delete the panel).
#pragma once

#include <vector>

#include "core/functor.h"
#include "core/pixel.h"
#include "core/wstring.h"

class cProfile;
struct HReq;
struct RGBABlock;

class cPanelProfileEditor {
public:
    // The shared tool editor: no curve, closed.
    cPanelProfileEditor();
    // An editor on profile, opened at once.
    explicit cPanelProfileEditor(cProfile* profile);
    // An editor with its own title, not opened.
    cPanelProfileEditor(cWString const& title, cProfile* profile);
    virtual ~cPanelProfileEditor();
    cPanelProfileEditor(cPanelProfileEditor const&) = delete;
    cPanelProfileEditor& operator=(cPanelProfileEditor const&) = delete;

    void SetModifiedCB(cFunctor0 cb) { mModifiedCB = cb; }
    void SetChangedCB(cFunctor0 cb) { mChangedCB = cb; }
    void SetClosedCB(cFunctor0 cb) { mClosedCB = cb; }

    void OpenEditProfile();
    // Non-zero when the panel was open and is now closed.
    int CloseEditProfile();
    void RedrawProfile();
    // Background and curve again (after mMarker changed).
    void RefreshProfile();
    void UpdateModePopup();
    static void MakeProfLUT(cProfile const* profile, unsigned short* lut, double n);
    int AIMsg(HReq* req, int message, void* data);

    // Curve view drawing.
    void InitProfileBlockBackground();
    void DrawPoint();
    void DrawHandle(int x, int y, bool current);
    static void Vertical(RGBABlock* image, int x, int y, long length, Pixel colour);
    void DrawPreset();
    static void CustomBezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             void (*segment)(double, double, double, double, void*), void* data);
    static void CustomBezierEx(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, void (*segment)(double, double, double, double, void*), void* data);

    cProfile* mProfile = nullptr;
    HReq* mReq = nullptr;
    int mWidth = 300, mHeight = 200;
    int mX = 0, mY = 0;
    RGBABlock* mImage = nullptr;
    cFunctor0 mModifiedCB, mChangedCB, mClosedCB;
    cWString mTitle;
    double mMarker = -1.0;

private:
    void AfterEdit();
    int Press(struct AIGadgetMsg const* m);
    void Drag(struct AIGadgetMsg const* m);
    int FilePopup();
    // Working rows of the polynomial curve, grown as needed.
    std::vector<double> mWorkX, mWorkD;
};

// The segment callback of the curve: a straight line between the truncated
// ends, clipped to image (an RGBABlock), rows kept within the view's frame.
void BezierDraw(double x1, double y1, double x2, double y2, void* image);
void PointInBezier(int x, int y, void* image);

extern cPanelProfileEditor* sgToolProfileEditor;
extern int Preset;

void OpenEditProfile();
void CloseEditProfile();
void RedrawProfilePanel();
void InstallProfLIST(cProfile* profile, void (*change)(void*), void* param);
void InitProfileList();
void CloseProfileList();
// The preset curves 0 to 9.
cProfile* ProfilePreset(int index);
void LoadProfEditPrefs();
void SaveProfEditPrefs();
