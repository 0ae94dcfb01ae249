/*
 * Gives gadgets of certain kinds their fixed size, icon and label placement, and allocates two of
 * those kinds ready drawn. The initialisers derive right and bottom from left and top, so the
 * position has to be set before they run. InitButtonKind picks the initialiser from the kind bits.
 */
#include "requester/buttoninit.h"

#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/iconsheet.h"
#include "requester/menualloc.h"

#include <new>

namespace {

constexpr std::uint32_t kMiniSliderKind = 0x20080042;
constexpr std::uint32_t kCheckBoxKind = 0x10100000;

void Size(HMenu* g, int w, int h)
{
    g->right = std::int16_t(g->left + w);
    g->bottom = std::int16_t(g->top + h);
}

// All bits of kind must be present: the separator kinds 0x28000 and 0x48000 share 0x8000, so a
// plain non-zero test would take one for the other.
bool Is(const HMenu* g, std::uint32_t kind)
{
    return (g->kind & kind) == kind;
}

} // namespace

void InitTextButton(HMenu* g)
{
    g->bottom = std::int16_t(g->top + 16);
}

void InitMiniSlider(HMenu* g)
{
    g->kind = kMiniSliderKind;
    Size(g, 19, 16);
    g->icon = &ImageMiniSlider;
}

void InitCheckBox(HMenu* g)
{
    // The selected bit is carried over, so laying out a checked box again does not uncheck it.
    g->kind = kCheckBoxKind | (g->kind & kMenuSelected);
    Size(g, 19, 16);
    g->selectedIcon = &ImageCheck;
    // The bits in the mask are cleared before the new placement is set; other label flags survive.
    g->labelFlags = (g->labelFlags & ~std::uint32_t(0x2c13)) | kLabelLeftOut;
}

void InitHSeparator(HMenu* g)
{
    g->kind = kMenuHSeparator;
    g->bottom = std::int16_t(g->top + 1);
    if (g->label) {
        g->labelFlags = kLabelBelow;
        g->labelDx = 4;
    }
}

void InitVSeparator(HMenu* g)
{
    g->kind = kMenuVSeparator;
    g->right = std::int16_t(g->left + 2);
}

void InitButtonKind(HMenu* g)
{
    // The separators come first because the hidden test below ends the function.
    if (Is(g, kMenuHSeparator))
        InitHSeparator(g);
    else if (Is(g, kMenuVSeparator))
        InitVSeparator(g);
    else if (g->kind & kMenuHidden)
        return;
    else if (g->kind & kMenuMiniSlider)
        InitMiniSlider(g);
    else if (Is(g, kMenuCheckBox | kMenuStat))
        InitCheckBox(g);
    else if (g->kind & kMenuTextBody)
        InitTextButton(g);
}

HMenu* AllocTextButton(HReq* req, int id, int x, int y, int w, int, const char* label)
{
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    InitTextButton(g);
    g->kind = kMenuTextBody | kMenuSunken;
    g->text = new (std::nothrow) HMenuText();
    // A height of 16 gives a top margin of (16 - 6) / 2 = 5.
    if (g->text)
        g->text->topMargin = (g->bottom - g->top - 6) / 2;
    g->label = CopyMenuText(label);
    g->labelFlags = kLabelLeftOut;
    TraceReqHMenuScreen(g, req);
    return g;
}

HMenu* AllocMiniSlider(HReq* req, int id, int x, int y, const char* label)
{
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->label = CopyMenuText(label);
    g->labelFlags = kLabelLeftOut;
    InitMiniSlider(g);
    TraceReqHMenuScreen(g, req);
    return g;
}
