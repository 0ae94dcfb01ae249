// What the canvas display asks of the folders above it (the stencil and the
// paper of the tools, the stencil colour of the shell). Empty slots do the
// least: no stencil is made, no paper is laid, the stencil tint is opaque red.
#pragma once

#include "core/pixel.h"

struct ByteBlock;
struct HReq;
class cHudContext;
class cMultiProject;
struct RGBABlock;

struct cDisplayHooks {
    ByteBlock* (*stencilAllocAndClear)() = nullptr;
    ByteBlock* (*stencilLayersAllocAndClear)() = nullptr;
    void (*freeStencil)() = nullptr;
    void (*freeStencilLayer)() = nullptr;
    void (*blendBlockToStencil)(RGBABlock const* image, ByteBlock* stencil, int invert) = nullptr;
    void (*blendSelectionToStencil)(ByteBlock* stencil) = nullptr;
    void (*blendStencilToBlock)(ByteBlock const* stencil, RGBABlock* image, Pixel colour, double opacity) = nullptr;
    void (*blendPapierBehind)(RGBABlock* block) = nullptr;
    Pixel (*stencilColor)() = nullptr;
    // Whether the paper grain is shown (default: while one is loaded).
    int (*paperShown)() = nullptr;
    // A changed rectangle of the page reported to its undo.
    void (*faitSizeUndo)(int x0, int y0, int x1, int y1) = nullptr;
    // Builds the project's playback transport bar in a display window's embedded area (default: none).
    void (*remoteUI)(HReq* area, cMultiProject* project) = nullptr;
    // Opens or closes the video device settings panel (default: nothing).
    void (*toggleDeviceSetPanel)() = nullptr;
    // The main bar and menus learn that the navigator panel opened (1) or closed (0).
    void (*navigatorPanelToggle)(int open) = nullptr;
    // The main bar's grid and guides buttons follow the snapping flags.
    void (*barGridChange)() = nullptr;
    void (*barGuidesChange)() = nullptr;
    // The tools' meta functions (temporary shape modes): start one (null event: end
    // the running one), and the running one's event callback (default: none runs).
    void (*faitMetaFonctionEx)(int (*event)(), void (*close)(), void (*enter)(), void (*hud)(cHudContext*)) = nullptr;
    int (*(*getMeta)())() = nullptr;
    // The main bar and menus learn that the grid or guides panel opened (1) or closed (0).
    void (*gridPanelToggle)(int open) = nullptr;
    void (*guidesPanelToggle)(int open) = nullptr;
    // The custom brush's size; 0 without one (default).
    int (*customBrushSize)(int* w, int* h) = nullptr;
    // The stencil's display colour is edited by the display options (default: not kept).
    void (*setStencilColor)(Pixel colour) = nullptr;
    // The display options panel opened (1) or closed (0).
    void (*dispSetPanelToggle)(int open) = nullptr;
    // The light table panel opened (1) or closed (0).
    void (*lightTablePanelToggle)(int open) = nullptr;
};

void SetDisplayHooks(cDisplayHooks const& hooks);
// The hooks set last (a test wraps one of them and gives them back).
cDisplayHooks const& InstalledDisplayHooks();

namespace nDisplayHooks {
ByteBlock* StencilAllocAndClear();
ByteBlock* StencilLayersAllocAndClear();
void FreeStencil();
void FreeStencilLayer();
void BlendBlockToStencil(RGBABlock const* image, ByteBlock* stencil, int invert);
void BlendSelectionToStencil(ByteBlock* stencil);
void BlendStencilToBlock(ByteBlock const* stencil, RGBABlock* image, Pixel colour, double opacity);
void BlendPapierBehind(RGBABlock* block);
Pixel StencilColor();
int PaperShown();
void FaitSizeUndo(int x0, int y0, int x1, int y1);
void RemoteUI(HReq* area, cMultiProject* project);
void ToggleDeviceSetPanel();
void NavigatorPanelToggle(int open);
void BarGridChange();
void BarGuidesChange();
void FaitMetaFonctionEx(int (*event)(), void (*close)(), void (*enter)(), void (*hud)(cHudContext*));
int (*GetMeta())();
void GridPanelToggle(int open);
void GuidesPanelToggle(int open);
int CustomBrushSize(int* w, int* h);
void SetStencilColor(Pixel colour);
void DispSetPanelToggle(int open);
void LightTablePanelToggle(int open);
} // namespace nDisplayHooks
