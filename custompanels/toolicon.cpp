/*
 * Makes button icons from a tool and stores them as files. ToolIcon tries GetAnim, GetImage and
 * GetMask in that order, and the first picture that FitIcon can scale wins; a mask is coloured by
 * TintMask beforehand. The icon is a new block that its receiver must free or pass to
 * WriteGeneratedIcon, which frees it on every path.
 */
#include "custompanels/toolicon.h"

#include "core/auid.h"
#include "core/fileutils.h"
#include "custompanels/autobutton.h"
#include "custompanels/panelhooks.h"
#include "formats/deep.h"
#include "formats/layericon.h"
#include "raster/field.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/brushes/apen.h"
#include "tools/custombrush/brushimage.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

namespace {

// Null passes through, so ToolIcon can hand on a failed step unchecked.
RGBABlock* FitIcon(RGBABlock const* picture)
{
    if (!picture)
        return nullptr;
    RGBABlock* icon = FaitLayerIconSize(picture, 24);
    if (icon)
        nField::BlitTrilinear(picture, nField::kFrame, icon, nField::kFrame);
    return icon;
}

} // namespace

bool ToolCanBeGrabbed(NewTool const* tool)
{
    // Negative type numbers are refused too.
    int const type = ToolTypeNumber(tool);
    return type >= 0 && type <= 999;
}

// The mask must not be null; the result is a new block, or null when none can be had.
RGBABlock* TintMask(MaskBlock const* mask, Pixel colour)
{
    RGBABlock* image = AllocBlock(mask->width, mask->height);
    if (!image)
        return nullptr;
    unsigned const r = nPixel::Red(colour), g = nPixel::Green(colour), b = nPixel::Blue(colour);
    for (int y = 0; y < mask->height; ++y) {
        std::uint16_t const* in = mask->rows[y];
        Pixel* out = image->rows[y];
        for (int x = 0; x < mask->width; ++x) {
            // The high byte of 0x8000 gives alpha 128, and a red of 255 is then stored as 128.
            unsigned const a = in[x] >> 8;
            out[x] = a == 0 ? 0 : a == 255 ? nPixel::Make(255, r, g, b) : nPixel::Make(a, div255(r * a), div255(g * a), div255(b * a));
        }
    }
    return image;
}

RGBABlock* ToolIcon(NewTool* tool)
{
    if (!tool)
        return nullptr;
    // The animation's picture is not freed here, unlike those from GetImage and GetMask.
    if (tool->GetAnim)
        if (auto* anim = static_cast<cb_ImageAnim*>(tool->GetAnim(tool)))
            if (RGBABlock* icon = FitIcon(cb_GetImage(anim, -1)))
                return icon;
    if (tool->GetImage) {
        if (RGBABlock* image = tool->GetImage(tool)) {
            RGBABlock* icon = FitIcon(image);
            rgbablock_free(image);
            if (icon)
                return icon;
        }
    }
    if (tool->GetMask) {
        if (MaskBlock* mask = tool->GetMask(tool)) {
            RGBABlock* tinted = TintMask(mask, HGetAPen());
            FreeMaskBlock(mask);
            RGBABlock* icon = FitIcon(tinted);
            rgbablock_free(tinted);
            if (icon)
                return icon;
        }
    }
    return nullptr;
}

cWString WriteGeneratedIcon(RGBABlock* icon)
{
    cFileSystemPath folder;
    if (!nCustomPanelHooks::ConfigHome(L"icons", folder)) {
        rgbablock_free(icon);
        return cWString();
    }
    nOS::nFileUtils::MkDir(folder, true, 0777);
    cWString const name = cWString(L"_") + cAuid(true, "icon").WString() + L".dip";
    // From here folder is the full path of the file, so the directory had to be made before.
    folder += name;
    // An icon the writer could not write (it says why) names no file.
    bool const written = SauveDeep(folder.Chars(), icon) == 0;
    rgbablock_free(icon);
    if (!written)
        return cWString();
    // The rescan comes after the writing, so that it can find the new file.
    cAutoButton::ScanIcons();
    return name;
}
