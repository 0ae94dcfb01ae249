// One view of the 3D window: its gadgets, its popup of sides, its toggles and
// its framing.
#include "filterstack/meta/mpc3dview/mpc3dview.h"

#include "core/localstring.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"

namespace nFilterStack {

namespace {

using cView = cFSFMultiPlaneCamera3DView;

constexpr int kRowHeight = 16;
constexpr int kButtonWidth = 20;

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eUTF8);
}

// The popup label of a kind.
int KindLabel(int kind)
{
    // The labels follow the order of the kinds: kTop, 2, uses text 44632. A kind out of range
    // gives 0, which DrawViewPopup shows as asterisks.
    return kind >= 0 && kind < cView::kViewKinds ? 44630 + kind : 0;
}

} // namespace

cView::cViewGUI::cViewGUI(cFSFMultiPlaneCamera3DView* o, int base, int k) : owner(o), idBase(base), kind(k)
{
}

cPoint3D& cView::cViewGUI::Centre()
{
    // Returned by reference so that callers can write through it: a change to the shared centre
    // reaches every view without a framing of its own.
    return ownFraming || !owner ? ownCentre : owner->SharedCentre();
}

double& cView::cViewGUI::Zoom()
{
    return ownFraming || !owner ? ownZoom : owner->SharedZoom();
}

// Builds the gadgets for the current kind and stores the geometry, which DoViewPopup passes in
// again after a change of kind. Callers remove the old gadgets first, since the ids are the same.
void cView::cViewGUI::CreateButtons(HReq* req, int vx, int vy, int w, int h)
{
    requester = req;
    x = vx;
    y = vy;
    width = w;
    height = h;
    // A view of 396 by 296 has a drawing button 279 high and a picture of 394 by 277, one pixel
    // smaller on each side. The gadget row starts at 280, just below the button.
    imageWidth = w - 2;
    imageHeight = h - 19;
    image = nullptr;
    if (!req)
        return;
    AIAddInvertButton(req, idBase + kDrawArea, x, y, width, height - 17, "");
    if (imageWidth > 0 && imageHeight > 0) {
        auto* block = new RGBABlock(imageWidth, imageHeight, true);
        // The block is kept only once the button has accepted it; otherwise it is deleted here and
        // image stays null, which makes Redraw do nothing.
        if (block->pixels && AIChangeButtonImage(req, idBase + kDrawArea, block, 0))
            image = block;
        else
            delete block;
    }
    int const row = y + height - kRowHeight;
    AIAddPopupButton(req, idBase + kKindPopup, x, row, width / 3, 0, "*****");
    AISetButtonInfo(req, idBase + kKindPopup, GetLocalString(44680));
    int const right = x + width;
    if (IsOrthographic()) {
        AIAddDragButton(req, idBase + kZoom, right - 20, row, kButtonWidth, 0, GetLocalString(44638));
        AISetButtonInfo(req, idBase + kZoom, GetLocalString(44688));
        AIAddDragButton(req, idBase + kPan, right - 40, row, kButtonWidth, 0, "");
        AIChangeButtonImage(req, idBase + kPan, GetBlockFromMenuImage(&ImageMain), 0);
        AISetButtonInfo(req, idBase + kPan, GetLocalString(44689));
        AIAddStatButton(req, idBase + kOwnFraming, right - 60, row, kButtonWidth, 0, GetLocalString(44640));
        AISetButtonInfo(req, idBase + kOwnFraming, GetLocalString(44690));
        AIChangeStatButton(req, idBase + kOwnFraming, ownFraming ? 1 : 0);
        AIAddActionButton(req, idBase + kResetFraming, right - 80, row, kButtonWidth, 0, GetLocalString(44641));
        AISetButtonInfo(req, idBase + kResetFraming, GetLocalString(44691));
        // Relies on the enum order: top, bottom, left and right come before front and back, which
        // show no focus line and so get no toggle for it.
        if (kind <= kRight) {
            AIAddStatButton(req, idBase + kShowFocus, right - 110, row, kButtonWidth, 0, GetLocalString(44642));
            AISetButtonInfo(req, idBase + kShowFocus, GetLocalString(44692));
            AIChangeStatButton(req, idBase + kShowFocus, showFocus ? 1 : 0);
        }
    }
    if (kind >= kPerspective && kind < kViewKinds) {
        // Takes the first free place from the right: the perspective has no other buttons there,
        // the side views have the focus toggle at 110, and front and back leave that place empty.
        int const at = kind == kPerspective ? right - 20 : kind <= kRight ? right - 130 : right - 110;
        AIAddStatButton(req, idBase + kShowCamera, at, row, kButtonWidth, 0, GetLocalString(44643));
        AISetButtonInfo(req, idBase + kShowCamera, GetLocalString(44693));
        AIChangeStatButton(req, idBase + kShowCamera, showCamera ? 1 : 0);
    }
    DrawViewPopup();
    Redraw();
}

void cView::cViewGUI::DeleteButtons()
{
    if (!requester)
        return;
    // Covers the full id range, whichever gadgets the current kind has, so the kind may change
    // before this call, as it does in DoViewPopup.
    for (int id = idBase + 2; id <= idBase + kZoom; ++id)
        AIRemoveButton(requester, id);
    image = nullptr;
}

void cView::cViewGUI::DrawViewPopup()
{
    int const label = KindLabel(kind);
    // The label goes in as text, never as a format.
    AISetButtonName(requester, idBase + kKindPopup, 0, label ? Text(label) : cWString(L"*******"));
}

void cView::cViewGUI::DoViewPopup()
{
    PopTool pop;
    for (int k = 0; k < kViewKinds; ++k)
        pop.AddLine(Text(KindLabel(k)), k, k == kind ? kPopChecked : 0, nullptr);
    int const chosen = AIOpenPopup(pop.GetPop(), kind);
    if (chosen < 0 || chosen >= kViewKinds)
        return;
    kind = chosen;
    // The set of gadgets depends on the kind, so the row is rebuilt and not just relabelled.
    DeleteButtons();
    CreateButtons(requester, x, y, width, height);
    Redraw();
}

void cView::cViewGUI::Reset()
{
    // Writes to whichever framing is in use. As that may be the shared one, the whole window is
    // redrawn.
    Centre() = cPoint3D(0.0, 0.0, 0.0);
    Zoom() = 1000.0;
    if (owner)
        owner->ForceRedraw();
}

void cView::cViewGUI::Redisplay()
{
    if (owner)
        owner->ForceRedraw();
}

int cView::cViewGUI::AIMsg(HReq*, int message, void* data)
{
    auto const* m = static_cast<AIGadgetMsg const*>(data);
    if (!m || (message != kAIMsgGadgetDown && message != kAIMsgGadgetUp && message != kAIMsgGadgetTrack))
        return 0;
    // In the view based at 2000, id 2005 becomes 5, kShowCamera. Ids of other views fall outside
    // the range and get 0, so the window asks the next view.
    int const id = m->id - idBase;
    if (id < kDrawArea || id > kZoom)
        return 0;
    if (int const answer = PointerMessage(message, data))
        return answer;
    // The popup opens on the press; the toggles and the reset below wait for the release.
    if (message == kAIMsgGadgetDown)
        if (id == kKindPopup) {
            DoViewPopup();
            return 1;
        }
    if (message != kAIMsgGadgetUp)
        return 0;
    // A release that PointerMessage leaves unanswered also ends a drag.
    dragMode = kDragMove;
    switch (id) {
    case kShowCamera:
        showCamera = !showCamera;
        AIChangeStatButton(requester, idBase + kShowCamera, showCamera ? 1 : 0);
        Redisplay();
        break;
    case kShowFocus:
        showFocus = !showFocus;
        AIChangeStatButton(requester, idBase + kShowFocus, showFocus ? 1 : 0);
        Redisplay();
        break;
    case kOwnFraming:
        ownFraming = !ownFraming;
        AIChangeStatButton(requester, idBase + kOwnFraming, ownFraming ? 1 : 0);
        // Starting from the shared framing keeps the picture from jumping. Switching back leaves
        // the own values stored, but they are overwritten here the next time.
        if (ownFraming && owner) {
            ownZoom = owner->SharedZoom();
            ownCentre = owner->SharedCentre();
        }
        Redisplay();
        break;
    case kResetFraming:
        Reset();
        break;
    default:
        break;
    }
    // Handled releases also answer 0; the window's own switch then gives the final 1.
    return 0;
}

} // namespace nFilterStack
