/*
 * Shows an angle as a compass and two number fields, and turns pointer and text input back into
 * one running value in degrees. AIMsg takes that value from the parameter when a drag starts,
 * changes it on each track or slider message, and writes it back with ValueGUI on release. The
 * compass knows only a direction, so the code carries the whole turns along in the value.
 * ParameterChanged redraws both displays from the parameter itself.
 */
#include "filterstack/gui/anglegui.h"

#include "blend/pixelmix.h"
#include "core/pixel.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/turns.h"
#include "filterstack/gui/widgettools.h"
#include "raster/rgbablock.h"
#include "raster/wire.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/textfilters.h"

#include <cmath>
#include <numbers>

namespace nFilterStack {

namespace {

struct cStroke {
    RGBABlock* image;
    Pixel colour;
};

void Stroke(RGBABlock* image, double x1, double y1, double r1, double x2, double y2, double r2, Pixel colour)
{
    // The callback receives the address of this local, so it must not be kept after Stroke
    // returns.
    cStroke s{image, colour};
    Wire16(image, x1, y1, r1, x2, y2, r2, CB_CompassDraw, nullptr, &s);
}

} // namespace

void CB_CompassDraw(int x, int y, int n, unsigned char* coverage, void* data)
{
    auto const* s = static_cast<cStroke const*>(data);
    RGBABlock* image = s->image;
    // A span that leaves the image is dropped whole, not clipped. In a 32-pixel row, x = 30 with n
    // = 4 would end at 34 and write into the next row.
    if (x < 0 || x >= image->width || y < 0 || y >= image->height || n <= 0 || n >= image->width ||
        x + n > image->width)
        return;
    AeroPenP(image->pixels + y * image->width + x, s->colour, coverage, n, 255, 1, 0, 0);
}

cParameterAngleDefaultGUI::cParameterAngleDefaultGUI(cGroupGUI* parent, cParameterAngle* p)
    : cSimpleParameterGUI(parent, p)
{
}

void cParameterAngleDefaultGUI::Show(nHierarchicalGUI::cGUIContext& ctx)
{
    HReq* req = mReq = ctx.Req();
    int const top = ctx.Y();
    cWString const& help = mParameter->HelpString();
    mLabel = AddNameLabel(req, ctx, mParameter, ctx.Tab(0), top + 10, ctx.Tab(3) - ctx.Tab(0) - 1);
    int y = top + 2;
    mCompass = TakeId(ctx);
    AIAddFlatButton(req, mCompass, ctx.Tab(3), y, mCompassW, mCompassH, "");
    // The image has to be attached before CompassUpdate, which draws into the button's own image
    // and does nothing when there is none.
    AIChangeButtonImage(req, mCompass, AllocBlock(mCompassW, mCompassH), 0);
    CompassUpdate(mTyped->Value());
    AISetButtonInfo(req, mCompass, help);
    mDegrees = TakeId(ctx);
    AIAddTextButton(req, mDegrees, ctx.Tab(4), y, 52, Local(25805));
    AISetTextButtonUnit(req, mDegrees, Local(1051));
    AISetButtonInfo(req, mDegrees, help);
    mDegreesSlider = TakeId(ctx);
    AIAddMiniSlider(req, mDegreesSlider, ctx.Tab(4) + 55, y, "");
    y = top + 22;
    mTurns = TakeId(ctx);
    AIAddTextButton(req, mTurns, ctx.Tab(4), y, 52, Local(25806));
    AISetButtonInfo(req, mTurns, help);
    mTurnsSlider = TakeId(ctx);
    AIAddMiniSlider(req, mTurnsSlider, ctx.Tab(4) + 55, y, "");
    DrawTextField(mTyped->Value());
    mSeparator = TakeId(ctx);
    AIAddVSeparator(req, mSeparator, ctx.Tab(5), top, 40);
    int keys = top + 12;
    AddKeyNavButtons(ctx, keys);
    ctx.AddToY(40);
}

void cParameterAngleDefaultGUI::Hide(nHierarchicalGUI::cGUIContext& ctx)
{
    HideSlots(ctx, {&mLabel, &mCompass, &mDegrees, &mDegreesSlider, &mTurns, &mTurnsSlider, &mSeparator}, 40);
}

void cParameterAngleDefaultGUI::DrawTextField(double angle)
{
    cTurns const t = SplitTurns(angle);
    if (mDegrees != -1)
        AISetTextButtonEx(mReq, mDegrees, "%.2f", t.degrees);
    if (mTurns != -1)
        AISetTextButtonEx(mReq, mTurns, "%d", t.turns);
}

void cParameterAngleDefaultGUI::CompassUpdate(double angle)
{
    if (!mReq || mCompass == -1)
        return;
    RGBABlock* image = AIGetButtonImage(mReq, mCompass, 0);
    if (!image)
        return;
    int const w = image->width;
    int const h = image->height;
    int const m = w < h ? w : h;
    image->Clear();
    // The factor is pi / 180, as DrawAngle takes radians. A 32 x 32 image gives the centre 16.5,
    // 16.5 and the radius 14.
    DrawAngle(image, w / 2 + 0.5, h / 2 + 0.5, 0.5 * m - 2, angle * 0.017453292519943295);
    AIRefreshButton(mReq, mCompass);
}

void cParameterAngleDefaultGUI::DrawAngle(RGBABlock* image, double cx, double cy, double r, double theta)
{
    using nPixel::Make;
    double const q = r - 2;
    double const c = std::cos(theta) * q;
    double const s = std::sin(theta) * q;
    // A stroke whose two ends coincide is a disc of radius r. The dark disc sits one pixel up and
    // left, the light one a pixel down and right; the grey disc drawn over them leaves only a thin
    // rim of each, so the order matters.
    Stroke(image, cx - 1, cy - 1, r, cx - 1, cy - 1, r, Make(255, 51, 51, 51));
    Stroke(image, cx + 1, cy + 1, r, cx + 1, cy + 1, r, Make(255, 238, 238, 238));
    Stroke(image, cx, cy, r, cx, cy, r, Make(255, 192, 192, 192));
    Stroke(image, cx + 0.5 * r, cy, 0, cx + r - 1, cy, 0, Make(255, 0, 0, 0));
    // Image y grows downwards, hence the sine is subtracted at the tip. With r = 14 and theta = 90
    // degrees, c is 0 and s is 12, so the tip lies 12 pixels above the centre. The radii 3 and 0
    // make the tail thick and the tip sharp.
    Stroke(image, cx - c, cy + s, 3, cx + c, cy - s, 0, Make(255, 200, 0, 0));
}

double cParameterAngleDefaultGUI::Direction(double px, double py) const
{
    // Offsets from the middle, with dy turned so that up is positive. The point (16, 24) in a 32 x
    // 32 compass gives dx = 0, dy = -8, an arc tangent of -90 and so 270 degrees.
    int const dx = int(std::trunc(px)) - mCompassW / 2;
    int const dy = mCompassH / 2 - int(std::trunc(py));
    if (dx == 0 && dy == 0)
        return 0.0;
    double phi = std::atan2(double(dy), double(dx)) * 180.0 / std::numbers::pi;
    if (phi < 0)
        phi += 360.0;
    return phi;
}

int cParameterAngleDefaultGUI::AIMsg(HReq* req, int msg, void* data)
{
    // Static, so it lasts from one message to the next but is shared by all angle widgets; it
    // holds a meaningful value only after a gadget-down message has loaded it.
    static double sValue = 0.0;
    // The value within one turn, 0 up to 360. The floor makes this hold for negative values too:
    // -30 gives 330.
    auto wrapped = [] { return sValue - 360.0 * std::floor(sValue / 360.0); };
    switch (msg) {
    case kAIMsgValidateText:
        if (IsGadget(mDegrees, data)) {
            AITextFilterReel(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        if (IsGadget(mTurns, data)) {
            AITextFilterInteger(static_cast<AITextMsg*>(data)->text);
            return 1;
        }
        break;
    case kAIMsgGadgetDown:
        if (IsGadget(mDegreesSlider, data) || IsGadget(mTurnsSlider, data)) {
            // Slider steps are added to sValue, so it must start from this parameter and not from
            // what the last drag left.
            sValue = mTyped->Value();
            return 1;
        }
        if (IsGadget(mCompass, data)) {
            auto const* m = static_cast<AIGadgetMsg const*>(data);
            sValue = mTyped->Value();
            double const phi = Direction(m->x, m->y);
            CompassUpdate(phi);
            // A click keeps the current turn and rounds to whole degrees: from 725, which is 5
            // within its turn, a click at 90 gives 725 + 85 = 810.
            sValue = std::floor(sValue + (phi - wrapped()) + 0.5);
            DrawTextField(sValue);
            return 1;
        }
        break;
    case kAIMsgGadgetTrack:
        if (IsGadget(mCompass, data)) {
            auto const* m = static_cast<AIGadgetMsg const*>(data);
            double const phi = Direction(m->x, m->y);
            CompassUpdate(phi);
            double delta = phi - wrapped();
            // Takes the shorter way round, so dragging across 0 changes the turn. From 350 to a
            // direction of 10 the difference of -340 becomes 20, and the value goes on to 370
            // instead of falling back to 10.
            if (delta > 180)
                delta -= 360;
            else if (delta < -180)
                delta += 360;
            sValue = std::floor(sValue + delta + 0.5);
            DrawTextField(sValue);
            return 1;
        }
        break;
    case kAIMsgMiniSlider: {
        int const d = static_cast<AIGadgetMsg const*>(data)->step;
        if (IsGadget(mDegreesSlider, data) || IsGadget(mTurnsSlider, data)) {
            sValue += IsGadget(mDegreesSlider, data) ? double(d) : 360.0 * d;
            mTyped->AdjustValue(sValue);
            DrawTextField(sValue);
            CompassUpdate(sValue);
            return 1;
        }
        break;
    }
    case kAIMsgGadgetUp:
        if (IsGadget(mCompass, data)) {
            sValue = std::floor(sValue + 0.5);
            DrawTextField(sValue);
            mTyped->ValueGUI(sValue);
            return 1;
        }
        if (IsGadget(mDegrees, data) || IsGadget(mTurns, data)) {
            // Either field may have been edited, so both are read and joined into one angle.
            double v = JoinTurns(AIGetTextButton(mReq, mTurns).ToInt(), AIGetTextButton(mReq, mDegrees).ToDouble());
            mTyped->AdjustValue(v);
            DrawTextField(v);
            mTyped->ValueGUI(v);
            return 1;
        }
        if (IsGadget(mDegreesSlider, data) || IsGadget(mTurnsSlider, data)) {
            mTyped->AdjustValue(sValue);
            DrawTextField(sValue);
            mTyped->ValueGUI(sValue);
            return 1;
        }
        break;
    default:
        break;
    }
    return cParameterGUI::AIMsg(req, msg, data);
}

void cParameterAngleDefaultGUI::ParameterChanged(cParameter::eUpdateGUIReason reason)
{
    cParameterGUI::ParameterChanged(reason);
    if (mCompass != -1)
        CompassUpdate(mTyped->Value());
    if (mDegrees != -1 && mTurns != -1)
        DrawTextField(mTyped->Value());
}

} // namespace nFilterStack
