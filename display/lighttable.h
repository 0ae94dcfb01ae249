// The light table: up to ten frames before and ten after the current frame
// shown faintly around the current layer (onion skin), with their opacities,
// tints and whether they lie in front of the current layer. Slots 0 to 9 are
// 10 down to 1 frames before, slots 10 to 19 are 1 up to 10 frames after.
#pragma once

#include "core/pixel.h"

struct HReq;
struct RGBABlock;

class cPanellighttable {
public:
    cPanellighttable();
    virtual ~cPanellighttable();
    cPanellighttable(cPanellighttable const&) = delete;
    cPanellighttable& operator=(cPanellighttable const&) = delete;

    static cPanellighttable* Pannel();

    // On, with at least one slot shown.
    bool IsActive() const;
    // Opacity 0 to 1 of the frame i + 1 before / after the current one (0 when off or i > 9).
    float Before(int i) const;
    float After(int i) const;
    // The tint of a step of each side.
    Pixel ColorBefore(int i) const;
    Pixel ColorAfter(int i) const;

    // Re-spreads the opacities of a slot's side after its opacity changed.
    void InterpolateLT(int slot);
    void LoadPrefs();
    void SavePrefs();

    // The panel: opens it (or brings it to front), rebuilds its gadgets for the
    // current layout, writes the settings into them, and handles its messages.
    void OpenPanel();
    void OpenGUI();
    void UpdateInterface();
    int DoMsg(HReq* req, int message, void* data);
    static int AISequenceFonc(HReq* req, int message, void* data);
    // Screen colour pick callback: context is a cLightTablePick.
    static int FPickColor(void* context, Pixel colour, int state);

    HReq* mReq = nullptr;
    unsigned char mFrameOn[20];
    int mOpacity[20];
    unsigned char mActive = 0;
    int mGlobalOpacity = 100;
    unsigned char mPrevLink = 0;
    unsigned char mNextLink = 0;
    int mPrevColorMode = 0;
    Pixel mPrevColor;
    int mNextColorMode = 0;
    Pixel mNextColor;
    unsigned char mMax = 1;
    unsigned char mFront = 0;
    Pixel mPrevRange[11];
    Pixel mNextRange[11];
};

// Paints ten colours as equal vertical bands over the block.
void FillRange(RGBABlock* block, Pixel const* colours);

// The context of a swatch's colour pick.
struct cLightTablePick {
    HReq* req;
    int id;
    Pixel colour;
};

// The panel's place on the screen, kept while it is closed.
void LightTablePlace(int* x, int* y);
void SetLightTablePlace(HReq* req);

void LightTableOpenUI();
void LightTableCloseUI();
void LoadLightTablePrefs();
void SaveLightTablePrefs();
