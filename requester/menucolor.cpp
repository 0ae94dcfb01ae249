/*
 * Chooses a gadget's face colour from its kind bits, the tests running in order so that the first
 * matching bit decides for a gadget that carries several.
 */
#include "requester/aiguicolor.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

Pixel HReq::MenuColor(HMenu const* g) const
{
    const cAIGUIColor& s = *AIGUIColor();
    const std::uint32_t k = g->kind;
    const bool selected = (k & kMenuSelected) != 0;
    if (k & kMenuOwnColour)
        return g->colour;
    if (k & kMenuMiniSlider)
        return selected ? s.mGadgetDragSelected : s.mGadgetDrag;
    // A flat gadget blends into the requester; when selected it shows the inverse of the
    // background with the alpha kept, so a grey of 192, 192, 192 turns into 63, 63, 63.
    if (k & kMenuFlat)
        return selected ? nPixel::Make(nPixel::Alpha(background), 255 - nPixel::Red(background),
                                       255 - nPixel::Green(background), 255 - nPixel::Blue(background))
                        : background;
    if (k & kMenuDrag)
        return selected ? s.mGadgetDragSelected : s.mGadgetDrag;
    if (k & kMenuAction)
        return selected ? s.mGadgetActionSelected : s.mGadgetAction;
    if (k & kMenuDialog)
        return selected ? s.mGadgetDialogSelected : s.mGadgetDialog;
    if (k & kMenuStat)
        return selected ? s.mGadgetStatSelected : s.mGadgetStat;
    if (k & kMenuPopup)
        return s.mGadgetDrag;
    if (k & kMenuTextBody)
        return s.mGadgetTextBackground;
    if (k & kMenuSunken)
        return s.mGadgetDefaultInvert;
    // A plain gadget gets this opaque light grey, selected or not.
    return nPixel::Make(255, 192, 192, 192);
}
