/*
 * Plays a movie by turning clock time into frame numbers. PlayInterface keeps a PlayParams on its
 * stack, attaches it to the requester as user data and waits in AILockReq while PlayFonc handles
 * the messages. On a grab tick PlayerTickFrame picks the frame due, and ShowImage reads it and
 * sends it to the outside display or the picture button. The timeline is one number in frames,
 * startOffset: frame = clock x rate - startOffset. Whatever moves the movie to another time has to
 * reset it along with the sound. Position and toggles are statics that outlast a player.
 */
#include "playback/moviepreview.h"

#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/platformhooks.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/soundsequence.h"
#include "playback/playbackhooks.h"
#include "project/displaydevices.h"
#include "project/himage.h"
#include "project/moviesequence.h"
#include "raster/blocklimits.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"
#include "raster/stretch.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/drawhelpers.h"
#include "requester/iconsheet.h"
#include "requester/reqgrab.h"
#include "requester/reqpos.h"
#include "requester/reqresize.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

int sReqX = 0, sReqY = 0;
// False until a player has closed or the preferences are loaded; PlayInterface then picks a
// position from the main window's size.
bool sPositionKnown = false;
int sShowNum = 0, sLoop = 0, sAllFrame = 0;
// Width over displayed height of the movie last measured by PlayerPictureSize; border drags keep
// to it.
double sRatio = 1.0;

enum : int {
    kPicture = 1,
    kSlider = 2,
    kPlay = 3,
    kPause = 4,
    kStop = 5,
    kLoop = 7,
    kShowNum = 8,
    kAllFrame = 9,
};

double SafeAspect(double aspect)
{
    return std::isfinite(aspect) && aspect > 0.0 ? aspect : 1.0;
}

// Never 0, negative or NaN, so callers can divide by it; a movie without a usable rate plays at
// 25.
double Rate(MovieSequence const* s)
{
    return std::isfinite(s->mFrameRate) && s->mFrameRate > 0.0 ? s->mFrameRate : 25.0;
}

// A PlayParams with now set to 0 or more runs on that time instead of the real clock.
double Clock(PlayParams const* p)
{
    return p->now >= 0.0 ? p->now : fCurrentTime();
}

char const* Text(int number)
{
    char const* t = GetLocalString(number);
    return t ? t : "";
}

void MainSize(int& w, int& h)
{
    w = HImage.screen ? HImage.screen->width : 1280;
    h = HImage.screen ? HImage.screen->height : 800;
}

// The fallback goes to the hook as its default text, and is also returned when the hook reports
// failure or the text does not parse as a number.
int LoadInt(char const* key, int value)
{
    char text[32] = {};
    char def[32];
    std::snprintf(def, sizeof def, "%d", value);
    if (!nPlatformHooks::LoadPrefString(cWString(L"InternalPlayer"), cWString(key, cWString::eUTF8), text,
                                        cWString(def, cWString::eUTF8), int(sizeof text)))
        return value;
    char const* at = text;
    int v = value;
    return TextNumber(at, v) ? v : value;
}

void SaveInt(char const* key, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    nPlatformHooks::SavePrefString(cWString(L"InternalPlayer"), cWString(key, cWString::eUTF8),
                                   cWString(text, cWString::eUTF8));
}

cAISoundSequence* Sound(PlayParams* p)
{
    return p->sequence ? p->sequence->mSound : nullptr;
}

// May be called at any time: EndPlay runs only when soundPlaying says there is a BeginPlay to
// match.
void SoundStop(PlayParams* p)
{
    if (p->soundPlaying && Sound(p))
        Sound(p)->EndPlay();
    p->soundPlaying = 0;
}

// Plays from the given frame to the movie's end, moving a sound already begun without a second
// BeginPlay. Frame 50 of 100 at 25 fps with a sound offset of 0.5 s plays from 2.5 s to 4.5 s.
void SoundFrom(PlayParams* p, int frame)
{
    cAISoundSequence* s = Sound(p);
    if (!s)
        return;
    double const rate = Rate(p->sequence);
    if (!p->soundPlaying)
        s->BeginPlay();
    s->Play(frame / rate + p->sequence->mSoundOffset, p->sequence->mFrameCount / rate + p->sequence->mSoundOffset);
    p->soundPlaying = 1;
}

// A symbol of opaque black rectangles in a 20 x 20 block; null when it cannot be made.
RGBABlock* Symbol(bool pause)
{
    RGBABlock* b = AllocBlock(20, 20);
    if (!b)
        return nullptr;
    b->Clear();
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    // Columns and rows are inclusive. Pause gets two bars 4 wide and 11 high; stop gets one square
    // of 11 x 11.
    auto fill = [&](int x0, int x1) {
        for (int y = 4; y <= 14; ++y)
            for (int x = x0; x <= x1; ++x)
                b->pixels[y * 20 + x] = black;
    };
    if (pause) {
        fill(5, 8);
        fill(12, 15);
    } else {
        fill(5, 15);
    }
    return b;
}

void Buttons(HReq* req, int on)
{
    for (int id : {kPlay, kPause, kStop})
        AIChangeStatButton(req, id, id == on);
}

// Stops and gives back the outside display.
void ReleaseDevice(PlayParams* p)
{
    if (PIDisplay* d = p->device) {
        // Cleared before closing, so a second call finds nothing to release.
        p->device = nullptr;
        d->CloseDisplay(d);
        UnlockDisplayDevice(d);
    }
}

// Takes the outside display the frames go to, when one is chosen and it
// accepts the movie's size.
void TakeDevice(PlayParams* p)
{
    char const* name = nPlaybackHooks::PlayerDisplayDevice();
    if (!name || !*name)
        return;
    PIDisplay* d = LockDisplayDevice(name, 0);
    if (!d)
        return;
    // Only 1 means the size was accepted. Otherwise the lock is given back at once and the movie
    // plays in the requester.
    if (d->OpenDisplay(d, p->sequence->mWidth, p->sequence->mHeight) == 1)
        p->device = d;
    else
        UnlockDisplayDevice(d);
}

void ShowFrameNumber(RGBABlock* block, int number, MovieSequence* seq)
{
    if (block->width >= 32 && block->height >= 32 && seq->mFrameCount >= 2)
        nPlaybackHooks::DrawFrameNumber(number + seq->mFirstNumber, block);
}

// Reads a frame and shows it. A frame already current is skipped unless force is set, which
// callers use when the picture must be redrawn though its number is the same, as after a resize or
// an overlay toggle.
int ShowImage(HReq* req, PlayParams* p, int frame, int force)
{
    if (frame == p->current && !force)
        return 1;
    MovieSequence* s = p->sequence;
    if (!ReadMovieFrame(s, frame, p->frame)) {
        // Reaches PlayInterface's return value through the pointer. State 1 makes the tick handler
        // go on to PlayerStop.
        if (p->result)
            *p->result = 0;
        p->state = 1;
        return 0;
    }
    // Set only after a successful read, so a failed frame leaves the last good one current.
    p->current = frame;
    VideoBlock v{};
    v.width = p->frame->width;
    v.height = p->frame->height;
    v.bytesPerPixel = 4;
    v.rowBytes = intptr_t(p->frame->width) * 4;
    v.frame = reinterpret_cast<uint8_t*>(p->frame->pixels);
    v.field1 = v.field2 = v.frame;
    v.dominance = s->mFieldOrder;
    v.aspect = SafeAspect(s->mPixelAspect);
    if (PIDisplay* d = p->device) {
        // The outside display shows the frame centred on its own screen.
        if (sShowNum)
            ShowFrameNumber(p->frame, frame, s);
        // Centred: a 720 wide frame on a 1920 wide display starts at x = 600. The picture button
        // is not updated on this path.
        if (d->WriteVideoBlock)
            d->WriteVideoBlock(d, &v, 0, 0, int((d->width - v.width) / 2), int((d->height - v.height) / 2),
                               int(v.width), int(v.height));
        DevDisplay_FitVideoBlock(&v);
        return 1;
    }
    RGBABlock* shown = p->frame;
    // Scaling is needed when the pixels are not square or the movie exceeds the picture area; a
    // smaller movie is shown at its own size. If the scaled block cannot be made, the unscaled
    // frame is used.
    if (!(SafeAspect(s->mPixelAspect) == 1.0 && p->displayW >= s->mWidth && p->displayH >= s->mHeight)) {
        if (!p->scaled)
            p->scaled = AllocBlock(p->displayW, p->displayH);
        if (p->scaled) {
            StretchBlock(p->frame, 0, 0, p->frame->width, p->frame->height, p->scaled, 0, 0, p->displayW,
                         p->displayH);
            shown = p->scaled;
        }
    }
    if (sShowNum)
        ShowFrameNumber(shown, frame, s);
    if (req) {
        // The picture area keeps an opaque copy, so that it survives redraws.
        if (RGBABlock* copy = shown->Duplicate())
            AIChangeButtonImage(req, kPicture, copy, 2);
    }
    DevDisplay_FitVideoBlock(&v);
    return 1;
}

void Slider(HReq* req, PlayParams* p, int frame)
{
    AIChangeSlider(req, kSlider, p->sequence->mFrameCount, 1, frame, 0, 0, 0);
}

// Starts from the first frame when stopped, otherwise from the current one.
void PlayerPlay(HReq* req, PlayParams* p)
{
    SoundStop(p);
    if (p->state == 1)
        ShowImage(req, p, 0, 0);
    if (Sound(p))
        SoundFrom(p, std::max(0, p->current));
    // Solves the frame formula so that the current frame is due now. At 25 fps, clock 10 s and
    // frame 50 give 250 - 50 = 200; one second later 275 - 200 gives frame 75.
    p->startOffset = Clock(p) * Rate(p->sequence) - std::max(0, p->current);
    p->state = 0;
    Buttons(req, kPlay);
}

void PlayerPause(HReq* req, PlayParams* p)
{
    SoundStop(p);
    p->state = 2;
    Buttons(req, kPause);
    ShowImage(req, p, std::max(0, p->current), 1);
}

// Without the loop toggle the picture stays on the current frame; with it, picture and slider go
// back to the first.
void PlayerStop(HReq* req, PlayParams* p)
{
    SoundStop(p);
    p->state = 1;
    Buttons(req, kStop);
    if (!sLoop) {
        ShowImage(req, p, std::max(0, p->current), 1);
    } else {
        ShowImage(req, p, 0, 1);
        Slider(req, p, 0);
    }
}

void CreateGadgets(HReq* req, PlayParams* p)
{
    int const W = p->displayW, H = p->displayH;
    // This block has the old picture size. Dropping it makes ShowImage allocate one that fits.
    if (p->scaled) {
        rgbablock_free(p->scaled);
        p->scaled = nullptr;
    }
    AIAddFlatButton(req, kPicture, 9, 5, W + 4, H + 4, "");
    AISetButtonInfo(req, kPicture, Text(28150));
    AIAddStatButton(req, kPlay, 9, H + 14, 20, 0, "");
    if (RGBABlock* play = GetBlockFromMenuImage(&ImagePlay))
        AIChangeButtonImage(req, kPlay, play, 0);
    AISetButtonInfo(req, kPlay, Text(28152));
    for (int id : {kPause, kStop}) {
        AIAddStatButton(req, id, id == kPause ? 29 : 49, H + 14, 20, 0, "");
        if (RGBABlock* symbol = Symbol(id == kPause))
            AIChangeButtonImage(req, id, symbol, 0);
        else
            AIChangeButtonName(req, id, Text(1000));
        AISetButtonInfo(req, id, Text(id == kPause ? 28153 : 28154));
    }
    AIAddStatButton(req, kLoop, 69, H + 14, 20, 0, "");
    if (RGBABlock* loop = GetBlockFromMenuImage(&ImageLoop))
        AIChangeButtonImage(req, kLoop, loop, 0);
    AIChangeStatButton(req, kLoop, sLoop);
    AISetButtonInfo(req, kLoop, Text(28155));
    // Starting at 94 and W - 81 wide, it ends at W + 13, level with the picture button's right
    // edge (9 + W + 4).
    AIAddSlider(req, kSlider, 94, H + 14, W - 81, 0, p->sequence->mFrameCount, 1, 0, 0, 0, 0, 0);
    AISetButtonInfo(req, kSlider, Text(28156));
    AIAddCheckBox(req, kShowNum, 9, H + 34, Text(28131), sShowNum);
    AISetButtonInfo(req, kShowNum, Text(28158));
    AIAddCheckBox(req, kAllFrame, 9, H + 54, Text(28132), sAllFrame);
    AISetButtonInfo(req, kAllFrame, Text(28159));
}

// Both callers clear the requester's user data afterwards, which keeps this from running twice for
// one player.
void Close(HReq* req, PlayParams* p)
{
    if (p->state == 0)
        PlayerStop(req, p);
    SoundStop(p);
    AIGetReqPos(req, &sReqX, &sReqY);
    sPositionKnown = true;
    ReleaseDevice(p);
    DevDisplay_Clear();
    DevDisplay_RefreshArea(0, 0, HImage.width, HImage.height, 0);
}

// Rebuilds the gadgets for the requester's new inner size.
void Resized(HReq* req, PlayParams* p, int newW, int newH)
{
    int mainW = 0, mainH = 0;
    MainSize(mainW, mainH);
    PlayerResizedSize(newW, newH, mainW, mainH, p->displayW, p->displayH);
    // Covers every gadget id in use; an id above 9 would need a longer loop, or the old gadget
    // would stay beside the new one.
    for (int id = 0; id <= 9; ++id)
        AIRemoveButton(req, id);
    int x = 0, y = 0;
    AIGetReqPos(req, &x, &y);
    // 23 and 80 are the margins PlayerResizedSize took off, so the requester closes around the new
    // picture.
    AIResizeReq(req, x, y, p->displayW + 23, p->displayH + 80);
    CreateGadgets(req, p);
    Buttons(req, p->state == 0 ? kPlay : p->state == 2 ? kPause : kStop);
    // Forced, because the frame number has not changed but the new button has no picture yet.
    ShowImage(req, p, std::max(0, p->current), 1);
}

// Holds a playing movie until the next grab tick, which plays on from the same frame. PlayerPlay
// then resets startOffset, so the time spent dragging skips no frames. A movie the user paused is
// left alone.
void PauseForResume(HReq* req, PlayParams* p)
{
    if (p->state == 0) {
        PlayerPause(req, p);
        p->resume = 1;
    }
}

int PlayFonc(HReq* req, int msg, void* data)
{
    // Null while the requester is being opened and again once the player has closed; messages are
    // then ignored.
    auto* p = static_cast<PlayParams*>(AIGetUserData(req));
    if (!p)
        return 1;
    switch (msg) {
    case kAIMsgAskClose:
        Close(req, p);
        // Tells PlayInterface, when its wait ends, that closing has already been done.
        AIPutUserData(req, nullptr);
        return 1;
    case kAIMsgGrabTicks: {
        if (p->resume) {
            p->resume = 0;
            PlayerPlay(req, p);
        }
        if (p->state == 0) {
            int const frame = PlayerTickFrame(p, Clock(p));
            if (frame >= 0) {
                ShowImage(req, p, frame, 0);
                Slider(req, p, frame);
            }
            // PlayerTickFrame sets state 1 at the movie's end and ShowImage on a failed read.
            // Sound and buttons are brought into line here, after the last frame has been shown.
            if (p->state == 1)
                PlayerStop(req, p);
        }
        // The next tick when the next frame is due; stopped or paused, none
        // before input.
        AISetTickDue(req, p->state == 0 ? (p->current + 1 + p->startOffset) / Rate(p->sequence)
                                        : std::numeric_limits<double>::infinity());
        // Without a display nobody closes the player: it ends with the movie.
        if (p->state == 1 && PlatformHeadless())
            AIUnlockReq(req);
        return 1;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (r)
            Resized(req, p, r->w, r->h);
        return 1;
    }
    case kAIMsgResizing: {
        PauseForResume(req, p);
        AIGetReqPos(req, &sReqX, &sReqY);
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (r) {
            int mainW = 0, mainH = 0;
            MainSize(mainW, mainH);
            PlayerResizing(r->x, r->y, r->w, r->h, r->edges, sRatio, mainW, mainH);
        }
        return 1;
    }
    case kAIMsgMoved:
    case kAIMsgAskOutsidePress:
        PauseForResume(req, p);
        return 1;
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        // A press on the picture only holds the movie until the next tick, while one on the slider
        // pauses it until the user plays again.
        if (m && m->id == kPicture)
            PauseForResume(req, p);
        else if (m && m->id == kSlider)
            PlayerPause(req, p);
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        switch (m ? m->id : 0) {
        case kPlay:
            PlayerPlay(req, p);
            break;
        case kPause:
            PlayerPause(req, p);
            break;
        case kStop:
            PlayerStop(req, p);
            break;
        case kLoop:
            sLoop = !sLoop;
            AIChangeStatButton(req, kLoop, sLoop);
            break;
        case kShowNum:
            sShowNum = !sShowNum;
            AIChangeCheckBox(req, kShowNum, sShowNum);
            ShowImage(req, p, std::max(0, p->current), 1);
            break;
        case kAllFrame:
            sAllFrame = !sAllFrame;
            AIChangeCheckBox(req, kAllFrame, sAllFrame);
            break;
        default:
            break;
        }
        return 1;
    }
    case kAIMsgSliderMove:
    case kAIMsgSliderRelease: {
        auto* m = static_cast<AISliderMsg*>(data);
        if (!m)
            return 1;
        if (p->state == 0)
            PlayerPause(req, p);
        // The slider's position is a frame number; the last valid one is mFrameCount - 1.
        int const frame = std::clamp(m->posX, 0, std::max(0, p->sequence->mFrameCount - 1));
        if (msg == kAIMsgSliderMove && Sound(p)) {
            double const rate = Rate(p->sequence);
            if (!p->soundPlaying)
                Sound(p)->BeginPlay();
            // While dragging, one frame's length of sound is heard: frame 50 at 25 fps plays 2.00
            // to 2.04 s, plus the sound offset. Release stops it.
            Sound(p)->Play(frame / rate + p->sequence->mSoundOffset, (frame + 1) / rate + p->sequence->mSoundOffset);
            p->soundPlaying = 1;
        } else {
            SoundStop(p);
        }
        ShowImage(req, p, frame, msg == kAIMsgSliderRelease);
        return 1;
    }
    case kAIMsgKey: {
        auto* k = static_cast<AIKeyMsg*>(data);
        if (!k)
            return 1;
        for (int i = 0; i < k->keys.Length(); ++i)
            if (k->keys[i] == 13 || k->keys[i] == 27) {
                // Enter or Escape only ends the wait; PlayInterface then finds its user data still
                // in place and closes the player itself.
                AIUnlockReq(req);
                break;
            }
        return 1;
    }
    default:
        return 1;
    }
}

} // namespace

namespace nInternalPlayer {
// These hand out references, so a caller can change a setting in place; an open player does not
// redraw its toggles for it.
int& ShowNum()
{
    return sShowNum;
}
int& Loop()
{
    return sLoop;
}
int& AllFrame()
{
    return sAllFrame;
}
} // namespace nInternalPlayer

bool PlayerPictureSize(int width, int height, double aspect, int mainW, int mainH, int& W, int& H)
{
    if (width < 1 || height < 1)
        return false;
    aspect = SafeAspect(aspect);
    double const ratio = width / (height * aspect);
    // A side effect that PlayFonc relies on when a border is dragged.
    sRatio = ratio;
    int const wMax = mainW - 126, hMax = mainH - 180;
    double const h = height * aspect;
    double w2, h2;
    // Fits the movie into the main window less its margins, keeping the ratio. In a 1280 x 800
    // window the limits are 1154 x 620, so 1920 x 1080 is too high and becomes 1102 x 620. A movie
    // that fits keeps its size unless it is under 226 wide or 80 high: 100 x 100 grows to 226 x
    // 226.
    if (width <= wMax && h <= hMax) {
        w2 = width;
        h2 = h;
        if (w2 < 226) {
            w2 = 226;
            h2 = 226 / ratio;
            if (h2 > hMax) {
                h2 = hMax;
                w2 = hMax * ratio;
            }
        }
        if (h2 < 80) {
            h2 = 80;
            w2 = 80 * ratio;
            if (w2 > wMax) {
                w2 = wMax;
                h2 = wMax / ratio;
            }
        }
    } else if (h > hMax) {
        h2 = hMax;
        w2 = hMax * ratio;
        if (w2 > wMax) {
            w2 = wMax;
            h2 = wMax / ratio;
        }
    } else {
        w2 = wMax;
        h2 = wMax / ratio;
        if (h2 > hMax) {
            h2 = hMax;
            w2 = hMax * ratio;
        }
    }
    // These floors win over the ratio: with the same limits a 1000 x 50 movie is fitted to 1154 x
    // 57.7 and ends as 1154 x 60.
    W = std::max(203, int(w2));
    H = std::max(60, int(h2));
    return true;
}

void PlayerResizedSize(int newW, int newH, int mainW, int mainH, int& w, int& h)
{
    // The minimum is applied last and so wins even in a small main window. An inner size of 500 x
    // 400 in a 1280 x 800 window gives 477 x 320.
    w = std::max(std::min(newW - 23, mainW - 103), 202);
    h = std::max(std::min(mainH - 140, newH - 80), 60);
}

void PlayerResizing(int& x, int& y, int& w, int& h, int edges, double ratio, int mainW, int mainH)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    // The far edges, noted before the size changes, so that a left or top drag can move x or y and
    // leave them in place.
    int const right = x + w, bottom = y + h;
    // The maximum is raised to at least the minimum, since std::clamp needs an ordered range even
    // for a tiny main window.
    int const minW = 255, maxW = std::max(minW, mainW - 103);
    int const minH = 100, maxH = std::max(minH, mainH - 140);
    int nw = std::clamp(w, minW, maxW);
    int nh = std::clamp(h, minH, maxH);
    // Side and corner drags let the width lead, pure top or bottom drags the height. With ratio
    // 1.5, a width of 582 gives 388 + 62 = 450, and a height of 450 leads back to 582.
    if (edges & (kResizeLeft | kResizeRight)) {
        nh = int(nw / ratio + 62);
    } else if (edges & (kResizeTop | kResizeBottom)) {
        nw = std::clamp(int((nh - 62) * ratio), minW, maxW);
    }
    if (edges & kResizeLeft)
        x = right - nw;
    if (edges & kResizeTop)
        y = bottom - nh;
    w = nw;
    h = nh;
}

void PlayerRequesterSize(int w, int h, int& reqW, int& reqH)
{
    reqW = std::max(w + 23, 225);
    reqH = std::max(h + 80, 100);
}

int PlayerTickFrame(PlayParams* p, double now)
{
    MovieSequence* s = p->sequence;
    double const rate = Rate(s);
    // floor rounds down below zero too, so a clock still before the first frame gives a negative
    // number, not 0.
    int f = int(std::floor(now * rate - p->startOffset));
    int show = f;
    // Playing every frame, the clock only decides when to move on; the step is always to the next
    // frame, however far the clock has run.
    if (sAllFrame) {
        if (f == p->current)
            return -1;
        show = p->current + 1;
        // Far behind the clock: the sound and the clock start again at the frame shown.
        double const due = now * rate - show;
        // With startOffset 200, frame 75 next and 25 fps, a clock of 11.08 s gives 277 - 75 = 202,
        // which is let pass. At 11.2 s it is 280 - 75 = 205, more than 3 frames off, so 205
        // becomes the new offset.
        if (std::fabs(due - p->startOffset) > 3.0) {
            if (Sound(p))
                SoundFrom(p, show);
            p->startOffset = due;
        }
    } else if (f == p->current) {
        return -1;
    }
    if (show >= s->mFrameCount) {
        // The last frame is returned along with state 1, so PlayFonc shows it before stopping. A
        // single-frame movie stops here even when looping.
        if (!sLoop || s->mFrameCount <= 1) {
            p->state = 1;
            return std::max(0, s->mFrameCount - 1);
        }
        if (Sound(p))
            SoundFrom(p, 0);
        // Makes frame 0 due at this very moment, in step with the sound just restarted.
        p->startOffset = now * rate;
        return 0;
    }
    return std::max(0, show);
}

int PlayInterface(MovieSequence* seq)
{
    if (!seq || seq->mWidth < 1 || seq->mHeight < 1 || seq->mFrameCount < 1)
        return 0;
    int result = 1;
    PlayParams params;
    PlayParams* p = &params;
    p->sequence = seq;
    p->result = &result;
    // Owned by this call: each way out from here on has to free it.
    p->frame = AllocOutsideBlock(seq->mWidth, seq->mHeight);
    if (!p->frame)
        return 0;
    int mainW = 0, mainH = 0;
    MainSize(mainW, mainH);
    PlayerPictureSize(seq->mWidth, seq->mHeight, seq->mPixelAspect, mainW, mainH, p->displayW, p->displayH);
    TakeDevice(p);
    int reqW = 0, reqH = 0;
    PlayerRequesterSize(p->displayW, p->displayH, reqW, reqH);
    if (!sPositionKnown) {
        sReqX = mainW / 2 - 360;
        sReqY = mainH / 2 - 288;
    }
    AIFitStoredPos(&sReqX, &sReqY, reqW, reqH, 68);
    HReq* req = AIOpenReq(reqW, reqH, sReqX, sReqY, 68, Text(28100), PlayFonc);
    if (!req) {
        ReleaseDevice(p);
        rgbablock_free(p->frame);
        return 0;
    }
    CreateGadgets(req, p);
    // From here on PlayFonc acts on messages; the gadgets it changes must exist by now.
    AIPutUserData(req, p);
    p->startOffset = Clock(p) * Rate(seq);
    AISetGrabTicks(req, 2);
    // With frame 0 marked current, PlayerPlay starts sound and clock at 0 without reading a
    // picture. Setting -1 afterwards makes the first tick see a new frame and show it; left at 0,
    // the opening frame would be taken as already shown.
    p->current = 0;
    PlayerPlay(req, p);
    p->current = -1;
    AILockReq(req);
    // Still set when the wait ended without a close message, as after Enter or Escape; the
    // requester is then closed here.
    if (AIGetUserData(req) == p) {
        Close(req, p);
        AIPutUserData(req, nullptr);
        AICloseReq(req);
    }
    rgbablock_free(p->frame);
    if (p->scaled)
        rgbablock_free(p->scaled);
    // 0 when a frame could not be read at some point, even though the player did open.
    return result;
}

int PlayMoviePreview(MovieSequence* sequence, int, int)
{
    return PlayInterface(sequence);
}

void LoadInternalPlayerPrefs()
{
    int mainW = 0, mainH = 0;
    MainSize(mainW, mainH);
    sReqX = LoadInt("REQX", mainW / 2 - 360);
    sReqY = LoadInt("REQY", mainH / 2 - 288);
    // Makes PlayInterface use this position; the defaults above match the ones it would choose
    // itself.
    sPositionKnown = true;
    // Brings the stored number to 0 or 1, the values the toggles switch between.
    sShowNum = LoadInt("SHOWNUM", 0) >= 1;
    sLoop = LoadInt("LOOP", 0) >= 1;
    sAllFrame = LoadInt("ALLFRAME", 0) >= 1;
}

void SaveInternalPlayerPrefs()
{
    SaveInt("REQX", sReqX);
    SaveInt("REQY", sReqY);
    SaveInt("SHOWNUM", sShowNum);
    SaveInt("LOOP", sLoop);
    SaveInt("ALLFRAME", sAllFrame);
}
