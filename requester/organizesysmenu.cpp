/*
 * Paints a requester's background and outline, then lays out its system gadgets by id and paints
 * the title band over the top. The layout first goes through the gadgets and remembers those of
 * the title row, then places them from both ends inwards, so the title gets the width that is
 * left. RedrawBG covers the whole image, the band too, so OrganizeSysMenu has to run after it.
 */
#include "requester/organizesysmenu.h"

#include "core/uniqueid.h"
#include "raster/rectfill.h"
#include "requester/aiguicolor.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "platform/titlebuttons.h"
#include "raster/rgbablock.h"
#include "requester/buttoninit.h"
#include "requester/mouseselect.h"

void HReq::RedrawBG()
{
    if (!image)
        return;
    const cAIGUIColor* c = AIGUIColor();
    int w = width, h = height;
    HRectBlock(image, 0, 0, w - 1, h - 1, background);
    if (flags & kReqNoOutline)
        return;
    HRectBlock(image, 0, h - 1, w - 1, h - 1, c->mReqOutlineOut);
    HRectBlock(image, w - 1, 0, w - 1, h - 1, c->mReqOutlineOut);
    HRectBlock(image, 0, 0, w - 1, 0, c->mReqOutlineOut);
    HRectBlock(image, 0, 0, 0, h - 1, c->mReqOutlineOut);
    // The inner ring is light at the top and left and dark at the bottom and right. The dark lines
    // come last and therefore own the two corners where the colours meet.
    HRectBlock(image, 1, 1, w - 2, 1, c->mReqOutlineInLight);
    HRectBlock(image, 1, 1, 1, h - 2, c->mReqOutlineInLight);
    HRectBlock(image, 1, h - 2, w - 2, h - 2, c->mReqOutlineInDark);
    HRectBlock(image, w - 2, 1, w - 2, h - 2, c->mReqOutlineInDark);
}

namespace {

void Place(HMenu* m, int l, int t, int r, int b)
{
    m->left = std::int16_t(l);
    m->top = std::int16_t(t);
    m->right = std::int16_t(r);
    m->bottom = std::int16_t(b);
}

} // namespace

int OrganizeSysMenu(HReq* req)
{
    // Both functions are installed even for a requester without system gadgets, which then returns
    // 0.
    req->backgroundFunction = DefaultReqFunction;
    req->mouseShapeFunction = MouseReqSelect;
    if (!req->sysMenus)
        return 0;
    const cAIGUIColor* c = AIGUIColor();
    int W = req->width, H = req->height;
    int r = (req->flags & kReqWideTitle) ? W - 1 : W - 2;
    int t = (req->flags & kReqWideTitle) ? 1 : 2;
    // The title and the status buttons share this colour, so the buttons blend into the band.
    Pixel band = (req->flags & kReqInactive) ? c->mReqDragBar : c->mReqDragBarSelected;

    HMenu* close = nullptr;
    HMenu* status[3] = {};
    HMenu* popup = nullptr;
    HMenu* title = nullptr;
    HMenu* frame = nullptr;
    bool anyTitle = false;
    // Walks up to the terminator with id 0. The gadgets may come in any order, as the title row is
    // placed only afterwards.
    for (HMenu* m = req->sysMenus; m->id != 0; ++m) {
        InitButtonKind(m);
        switch (m->id) {
        case kSysResize:
            Place(m, W - 3, H - 3, W - 1, H - 1);
            m->kind = 0x208010;
            m->icon = nullptr;
            m->imageDx = m->imageDy = 0;
            req->flags |= kReqResizable;
            break;
        case kSysNoResize:
            Place(m, W - 16, H - 16, W - 3, H - 3);
            m->kind = 0x408018;
            m->icon = nullptr;
            delete m->image;
            m->image = nullptr;
            // Each of the two corner gadgets sets the resize flag its own way; if a requester had
            // both, the later one would decide.
            req->flags &= ~kReqResizable;
            break;
        case kSysClose:
            close = m;
            break;
        case kSysDepth:
            status[0] = m;
            break;
        case kSysRestore:
            status[1] = m;
            break;
        case kSysMaximize:
            status[2] = m;
            break;
        case kSysTitlePopup:
            popup = m;
            break;
        case kSysTitle:
            title = m;
            break;
        case kSysFrame:
            frame = m;
            break;
        default:
            break;
        }
        m->uniqueId = GetUniqueID();
    }
    int x = 3;
    // Places a 16 wide status button at x. The gadget owns its images, so those of an earlier
    // layout are deleted before the new icon is stored; the selected image is cleared so that it
    // is not deleted twice.
    auto placeStatus = [&](HMenu* m, RGBABlock* (*icon)()) {
        Place(m, x, t, x + 16, 18);
        m->imageDx = m->imageDy = 0;
        m->colour = band;
        m->kind |= 0x401808;
        delete m->image;
        delete m->selectedImage;
        m->selectedImage = nullptr;
        m->image = icon();
        anyTitle = true;
    };
    if (close) {
        placeStatus(close, MacOSX_NewRedIcon);
        // 16 for the button and 4 for the gap: the first stands at 3 and the second at 23.
        x += 20;
    }
    // A missing button leaves no gap, since x moves on only for those that exist.
    for (HMenu* m : status)
        if (m) {
            placeStatus(m, m == status[0] ? MacOSX_NewYellowIcon : MacOSX_NewGreenIcon);
            x += 20;
        }
    if (popup) {
        Place(popup, r - 19, t + 1, r - 3, 16);
        popup->icon = &ImagePopUp;
        popup->imageDx = 0;
        popup->imageDy = std::int16_t((10 - ImageMaximize.height) / 2);
        popup->colour = c->mReqSystem1;
        popup->kind |= kMenuOwnColour;
        // Takes the popup's room from the title. At a width of 200 without the wide title r is
        // 198, the popup spans 179 to 195, and the title ends at 177.
        r -= 20;
        anyTitle = true;
    }
    if (title) {
        Place(title, x + 2, t, r - 1, 17);
        title->kind = 0x1800;
        title->colour = band;
        anyTitle = true;
        // The layout also works before there is an image; only the painting is left out.
        if (req->image) {
            if (req->flags & kReqWideTitle)
                HRectBlock(req->image, 0, 0, W - 1, 17, band);
            else
                HRectBlock(req->image, 2, 2, W - 3, 17, band);
            HRectBlock(req->image, 2, 18, W - 3, 18, c->mGadgetSeparatorDark);
            HRectBlock(req->image, 2, 19, W - 3, 19, c->mGadgetSeparatorLight);
        }
    }
    if (frame) {
        // The frame starts at 19 below a title row, or at 1 when no gadget of that row exists.
        Place(frame, 3, (anyTitle ? 18 : 0) + 1, W - 4, H - 4);
        frame->kind = 0x18000;
    }
    return 1;
}
