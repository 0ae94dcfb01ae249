// cPanelGradientEditor: the panel that edits one gradient. The tool gradient
// panel (one for the program) edits the current gradient of the list and its
// commands work on the list; a bound editor edits a gradient its opener owns and
// changes it in place. Both report through three callbacks: modified after each
// redraw caused by a change, changed when a gadget acts, closed when the panel
// closes for good (its last action: the receiver may delete the panel).
#pragma once

#include "core/functor.h"
#include "core/pixel.h"

class cGradient;
struct HReq;
struct RGBABlock;

class cPanelGradientEditor {
public:
    // The tool gradient panel, closed: registers itself as sgToolGradientPanel.
    cPanelGradientEditor();
    // A bound editor on gradient, opened at once.
    explicit cPanelGradientEditor(cGradient* gradient);
    virtual ~cPanelGradientEditor();
    cPanelGradientEditor(cPanelGradientEditor const&) = delete;
    cPanelGradientEditor& operator=(cPanelGradientEditor const&) = delete;

    void SetModifiedCB(cFunctor0 cb) { mModifiedCB = cb; }
    void SetChangedCB(cFunctor0 cb) { mChangedCB = cb; }
    void SetClosedCB(cFunctor0 cb) { mClosedCB = cb; }

    // Opens the panel, or brings the open one to the front.
    void OpenEditGradient();
    void SetGradName();
    // The open panel's name, noise and dither texts and views, then the modified callback.
    void RefreshGrad();
    // RefreshGrad, then the point row again.
    void RefreshInterface();
    void RefreshButtonPointC();
    void DrawButtonPointC();
    void DrawButtonPointA();
    void CheckColor(int type);
    // Asks a name and makes a new default gradient; 0 when cancelled.
    int NewGradient();
    int AIMsg(HReq* req, int message, void* data);

    // Views: sampling and drawing.
    void GradUpdate();
    void DrawColor();
    void DrawAlpha();
    void DrawResult();
    void DrawGrad(RGBABlock* block, cGradient* gradient, int x0, int y0, int w, int h, int mode);
    static void DrawP(RGBABlock* block, int x, int y, Pixel colour, bool selected);
    static void DrawMP(RGBABlock* block, int x, int y, bool selected);
    static Pixel MakeGradC(Pixel a, Pixel b, double p0, double p1, double mid, double x);
    static int MakeGradA(int a, int b, double p0, double p1, double mid, double x);
    static void MakeCheckBoard(RGBABlock* block);
    static void MixBlock(RGBABlock const* top, RGBABlock const* back, RGBABlock* out);
    void DrawGradAll(RGBABlock* block, int x0, int y0, int w, int h, int noise);

    // The popup of the list's gradient names, ids their indexes; the caller frees it.
    static class PopTool* AllocPopupGradient();
    // Frees every listed gradient and the list's storage.
    static void RemoveAllGradient();

    cGradient* mGradient = nullptr;
    bool mListEditor = false;
    bool mBound = false;
    HReq* mReq = nullptr;
    int mWidth = 278, mHeight = 237;
    int mX = 0, mY = 0;
    RGBABlock* mResultImage = nullptr;
    RGBABlock* mColorImage = nullptr;
    RGBABlock* mAlphaImage = nullptr;
    cFunctor0 mModifiedCB, mChangedCB, mClosedCB;
    int mBarWidth = 256;
    int mRowY = 215;
    Pixel mColorTable[256] = {};
    Pixel mFullTable[256] = {};

private:
    int Separator() const { return mBound ? 67 : 89; }
    int PressBar(int id, struct AIGadgetMsg const* m);
    void DragBar(int id, struct AIGadgetMsg const* m);
    int FileMenu();
    void Action(int id);
    void PickSwatch();
};

// Opens the tool gradient panel (made first when missing); closes it (0 when there is none).
void OpenEditGrad();
int CloseEditGrad();
int AIEditFonc(HReq* req, int message, void* data);
