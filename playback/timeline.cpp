/*
 * Draws a playback range into a pixel block shown by one gadget, and turns pointer positions on it
 * back into frames. Each draw computes the scale and the columns of the marks and stores them, and
 * the pointer methods work from these stored values, so a press is judged against the picture last
 * drawn. Messages arrive in TimeLineFonc, which finds the object through the requester's user data
 * and calls Press, Move or Release. Press decides what is dragged and notes it in flags that the
 * other two follow, so it has to come first.
 */
#include "playback/timeline.h"

#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "playback/remotecontrol.h"
#include "playback/remoteparts.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/contact.h"
#include "requester/reqpos.h"
#include "requester/toolkithooks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Drag state shared by all bars.
bool sCurrent = false, sMarkIn = false, sMarkOut = false;
// The controller position before the press, in fields when the controller counts fields; a release
// with buttons equal to 2 goes back to it.
int sStartPosition = 0;

constexpr int kSteps = 25;

int StepAt(int i)
{
    // The steps run 1, 2, 5, 10, 20, 50 and so on up to 50,000,000 at index 23. The last index
    // gives INT_MAX, a step wider than the others.
    if (i >= 24)
        return INT_MAX;
    static constexpr int kMantissa[3] = {1, 2, 5};
    int v = kMantissa[i % 3];
    for (int k = 0; k < i / 3; ++k)
        v *= 10;
    return v;
}

int Smallest(double atLeast, int otherwise)
{
    // The steps ascend, so the first one that is large enough is the smallest: 32 gives 50. The
    // fallback is reached only for a demand above INT_MAX.
    for (int i = 0; i < kSteps; ++i)
        if (StepAt(i) >= atLeast)
            return StepAt(i);
    return otherwise;
}

void Fill(RGBABlock* b, int x0, int x1, int y0, int y1, Pixel colour)
{
    // Both ends are inclusive and are cut to the block, so callers may pass columns far outside
    // it; a range that ends up reversed paints nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, b->width - 1);
    y1 = std::min(y1, b->height - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            b->pixels[std::int64_t(y) * b->width + x] = colour;
}

void Widen(int& x0, int& x1)
{
    // Keeps narrow spans visible and easy to hit: columns 100 to 102 become 98 to 104.
    if (x1 - x0 < 5) {
        x0 -= 2;
        x1 += 2;
    }
}

} // namespace

void TimeLineSteps(double scale, int spacing, int& labelStep, int& tickStep)
{
    // Written as a negation so that NaN is caught too, along with zero and negative scales.
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        labelStep = tickStep = INT_MAX;
        return;
    }
    // At 2.5 pixels per frame and a spacing of 80, labels need 32 frames and get 50, while ticks
    // need 2 and get 2.
    labelStep = Smallest(std::ceil(spacing / scale), spacing);
    tickStep = Smallest(std::ceil(3.0 / scale), 3);
}

void TimeLineSpan(int frame, int first, double scale, int& x0, int& x1)
{
    // Far past any bar: columns beyond are drawn as its end.
    constexpr double kFar = 1 << 28;
    // The clamp keeps the conversion to int in range and leaves room for the later widening. With
    // first 10 and scale 2.5, frame 12 spans columns 5 to 7, where 7 is the start of the next
    // frame.
    auto column = [&](double at) {
        double const x = std::trunc(at * scale);
        return std::isfinite(x) ? int(std::clamp(x, -kFar, kFar)) : (x < 0 ? -int(kFar) : int(kFar));
    };
    x0 = column(double(frame) - first);
    x1 = column(double(frame) - first + 1);
}

cTimeLineButton::cTimeLineButton(cRemoteControl* remote, HReq* req, eMode mode)
    : cRemoteUI(remote), mReq(req), mMode(mode)
{
    if (mReq) {
        // The user data is set before the message function, so TimeLineFonc can find the object
        // from its first message on.
        AIPutUserData(mReq, this);
        AIChangeReqFonc(mReq, TimeLineFonc);
    }
    OpenUI();
}

cTimeLineButton::~cTimeLineButton()
{
    // After a close message mReq is already null and the requester is left alone; otherwise
    // clearing the user data makes TimeLineFonc ignore later messages.
    if (mReq && AIGetUserData(mReq) == this)
        AIPutUserData(mReq, nullptr);
}

void cTimeLineButton::OpenUI()
{
    int w = 0, h = 0;
    if (mReq)
        AIGetReqSize(mReq, &w, &h);
    w = std::max(1, w - 1);
    h = std::max(1, h - 1);
    if (mReq)
        AIAddInvertButton(mReq, 1, 0, 0, w, h, "");
    mBlock = AllocBlock(w, h);
    // When the gadget does not take the picture it has no owner, so it is freed here and later
    // draws return early.
    if (mReq && mBlock && !AIChangeButtonImage(mReq, 1, mBlock, 0)) {
        rgbablock_free(mBlock);
        mBlock = nullptr;
    }
    RefreshFPS();
    RefreshPosition();
    RefreshMark();
}

int cTimeLineButton::Factor() const
{
    // The controller may count fields, two to a frame. The bar works in frames, dividing positions
    // by this factor and multiplying again when it scrubs.
    return mRemote && mRemote->CurrentField() ? 2 : 1;
}

int cTimeLineButton::First() const
{
    return mRemote ? mRemote->FirstPosition() / Factor() : 0;
}

void cTimeLineButton::Draw()
{
    if (mRemote)
        DrawTimeLineBlock(mRemote->CurrentPosition());
}

void cTimeLineButton::DrawTimeLineBlock(int position)
{
    if (!mRemote || !mBlock)
        return;
    RGBABlock* b = mBlock;
    b->Clear();
    int const f = Factor();
    double const frames = double(mRemote->LastPosition() - mRemote->FirstPosition() + 1) / f;
    // The range includes its last frame: positions 0 to 99 on 482 columns give 4.82 pixels per
    // frame. An empty range gives scale 0, which switches off the grid and the pointer methods.
    mScale = frames > 0.0 ? b->width / frames : 0.0;
    int const first = First();
    int const h = b->height;

    // Mark handles; equal marks share the handle, in from the left, out from the right.
    int in0, in1, out0, out1;
    TimeLineSpan(mRemote->MarkInFrame(), first, mScale, in0, in1);
    Widen(in0, in1);
    TimeLineSpan(mRemote->MarkOutFrame(), first, mScale, out0, out1);
    Widen(out0, out1);
    // Both spans are the same here, so each mark keeps one half: 98 to 104 splits into 98 to 101
    // for in and 101 to 104 for out.
    if (mRemote->MarkInFrame() == mRemote->MarkOutFrame()) {
        in1 -= (in1 - in0) / 2;
        out0 += (out1 - out0) / 2;
    }
    mMarkIn[0] = in0, mMarkIn[1] = in1, mMarkOut[0] = out0, mMarkOut[1] = out1;
    Fill(b, in0, in1, h - 4, h - 1,
         mRemote->MarkInOn() ? nPixel::Make(255, 0, 255, 0) : nPixel::Make(64, 0, 64, 0));
    Fill(b, out0, out1, h - 4, h - 1,
         mRemote->MarkOutOn() ? nPixel::Make(255, 255, 0, 0) : nPixel::Make(64, 64, 0, 0));

    // The cursor.
    int const frame = position / f;
    int c0, c1;
    TimeLineSpan(frame, first, mScale, c0, c1);
    Widen(c0, c1);
    mCursor[0] = c0, mCursor[1] = c1;
    cAIGUIColor* colours = AIGUIColor();
    Pixel const cursor = colours ? colours->mGadgetStatSelected : nPixel::Make(255, 255, 255, 255);
    Fill(b, c0, c1, 0, h - 4, cursor);
    if (mMode == kBar) {
        cWString const text = RemoteFrameText(mRemote, frame);
        int const width = StringLength(text);
        int x = c1 + 5;
        // Near the right end the text moves to the left of the cursor. With 482 columns, a text 60
        // wide and a cursor at 440 to 446, 451 would overrun, so it starts at 375.
        if (x + width > b->width)
            x = c0 - (width + 5);
        HTextTrans(b, x, 3, text, cursor);
    }

    // The grid.
    int const spacing = nToolkit::TimeCodeMode() ? 90 : 80;
    int label = 0, tick = 0;
    TimeLineSteps(mScale, spacing, label, tick);
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    // Steps are multiples of the frame number itself, not of the distance from the left end. The
    // scale test must end the loop, because at scale 0 the column would stay 0.
    for (int n = first;; ++n) {
        int const x = int(std::trunc((n - first) * mScale));
        if (x >= b->width || mScale <= 0.0)
            break;
        if (n % label == 0) {
            Fill(b, x, x, 8, 16, black);
            if (mMode == kLabels) {
                HTextTrans(b, x + 2, 4, RemoteFrameText(mRemote, n), black);
            }
        } else if (n % tick == 0) {
            Fill(b, x, x, 13, 16, black);
        }
        // Frame 0 gets a white line of full height, painted after its tick so that it stays on
        // top.
        if (n == 0)
            Fill(b, x, x, 0, h - 1, nPixel::Make(255, 255, 255, 255));
    }
    if (mReq)
        AIRefreshButton(mReq, 1);
}

bool cTimeLineButton::MsgFilter(AIGadgetMsg* msg)
{
    if (!msg || !mReq)
        return false;
    HReq* req = nullptr;
    int id = 0;
    return AITestContactReq(int(std::floor(msg->x)), int(std::floor(msg->y)), &req, &id) && req == mReq;
}

void cTimeLineButton::Press(double x, double y)
{
    // Cleared before the early return, so a press that cannot be used leaves no earlier drag
    // active.
    sCurrent = sMarkIn = sMarkOut = false;
    if (!mRemote || !(mScale > 0.0))
        return;
    // The upper rows scrub and the rows below pick a mark handle, with the out mark tested first.
    // A mark that is switched off can still be picked.
    if (y < 11) {
        sStartPosition = mRemote->CurrentPosition();
        sCurrent = true;
        mRemote->ScrubbDown();
        // Truncation comes after the factor here, so a press can land on a single field. With two
        // fields per frame, scale 4 and first frame 0, x = 11 gives 5, while Move gives 4.
        mRemote->ScrubbMove(int(std::trunc(Factor() * (x / mScale + First()))));
    } else if (mMarkOut[0] < x && x < mMarkOut[1]) {
        sMarkOut = true;
    } else if (mMarkIn[0] < x && x < mMarkIn[1]) {
        sMarkIn = true;
    }
}

void cTimeLineButton::Move(double x)
{
    if (!mRemote || !(mScale > 0.0))
        return;
    // Marks take this frame number as it is; only scrubbing converts it back to a controller
    // position.
    int const frame = int(std::trunc(x / mScale + First()));
    if (sCurrent)
        mRemote->ScrubbMove(frame * Factor());
    else if (sMarkIn)
        mRemote->MarkIn(frame);
    else if (sMarkOut)
        mRemote->MarkOut(frame);
}

void cTimeLineButton::Release(double x, int buttons)
{
    if (!mRemote || !(mScale > 0.0))
        return;
    int const frame = int(std::trunc(x / mScale + First()));
    // Only a scrub can be taken back with buttons equal to 2; a dragged mark stays at the frame of
    // the release.
    if (sCurrent)
        mRemote->ScrubbRelease(buttons == 2 ? sStartPosition : frame * Factor());
    else if (sMarkIn)
        mRemote->MarkIn(frame);
    else if (sMarkOut)
        mRemote->MarkOut(frame);
    sCurrent = sMarkIn = sMarkOut = false;
}

int cTimeLineButton::TimeLineFonc(HReq* req, int msg, void* data)
{
    auto* self = static_cast<cTimeLineButton*>(AIGetUserData(req));
    if (!self)
        return 1;
    // The object dies here, so nothing may use self afterwards. Clearing mReq first keeps the
    // destructor away from the closing requester.
    if (msg == kAIMsgAskClose) {
        self->mReq = nullptr;
        AIPutUserData(req, nullptr);
        delete self;
        return 1;
    }
    auto* m = static_cast<AIGadgetMsg*>(data);
    if (!m || m->id != 1)
        return 1;
    switch (msg) {
    case kAIMsgGadgetDown:
        self->Press(m->x, m->y);
        break;
    case kAIMsgGadgetTrack:
        self->Move(m->x);
        break;
    case kAIMsgGadgetUp:
        self->Release(m->x, m->buttons);
        break;
    default:
        break;
    }
    return 1;
}
