// The pixel tracker's shape mode (the reference and search areas on the canvas)
// and its preview image.
#include "keyframes/pixeltracker.h"

#include "core/pixel.h"
#include "formats/layericon.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/pixeltrackengine.h"
#include "platform/pointerstate.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "raster/backdrop.h"
#include "raster/field.h"
#include "raster/pointdevice.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Set by Activate and cleared by ShutDown, so it tells whether the tool framework really runs the
// mode, not whether it was asked for.
bool sgOn = false;
// Raised by Activate so that the next Event draws the overlay even when no button is down.
int sgFirstDraw = 0;
// The pointer position at the previous event, from which drag distances are taken.
double sgOldX = 0.0, sgOldY = 0.0;
// The values the overlay was drawn with, so that erasing removes exactly that.
double sgDrawn[6] = {0, 0, 0, 0, 0, 0};
// Keeps DrawSet from erasing an overlay that is not on the canvas.
bool sgShown = false;

// Both areas are centred on the reference point v[0], v[1]. The search area is drawn with its
// corners cut by 3 pixels, to tell it from the plain rectangle of the reference. With x 100 and a
// search width of 40, x1 to x4 are 80, 83, 117 and 120. The flag is 1 to draw and 0 to erase.
void Lines(double const v[6], unsigned long flag)
{
    double const x = v[0], y = v[1], rw = v[2], rh = v[3], tw = v[4], th = v[5];
    MultiProject_PreviewLine(x, y - 5, x, y + 5, flag);
    MultiProject_PreviewLine(x - 5, y, x + 5, y, flag);
    double const x1 = x - tw * 0.5, x2 = x1 + 3, x4 = x + tw * 0.5, x3 = x4 - 3;
    double const y1 = y - th * 0.5, y2 = y1 + 3, y4 = y + th * 0.5, y3 = y4 - 3;
    MultiProject_PreviewLine(x2, y1, x3, y1, flag);
    MultiProject_PreviewLine(x4, y2, x4, y3, flag);
    MultiProject_PreviewLine(x3, y4, x2, y4, flag);
    MultiProject_PreviewLine(x1, y3, x1, y2, flag);
    MultiProject_PreviewLine(x1, y2, x2, y1, flag);
    MultiProject_PreviewLine(x3, y1, x4, y2, flag);
    MultiProject_PreviewLine(x1, y3, x2, y4, flag);
    MultiProject_PreviewLine(x3, y4, x4, y3, flag);
    double const l = x - rw * 0.5, r = x + rw * 0.5, t = y - rh * 0.5, b = y + rh * 0.5;
    MultiProject_PreviewLine(l, t, r, t, flag);
    MultiProject_PreviewLine(r, t, r, b, flag);
    MultiProject_PreviewLine(r, b, l, b, flag);
    MultiProject_PreviewLine(l, b, l, t, flag);
}

void Show(int id, double v)
{
    if (HReq* req = PixelTrackerReq())
        AISetTextButtonEx(req, id, "%.2f", v);
}

void Refresh()
{
    Tracker const& s = PixelTrackerSettings();
    FaitTrackerPreview(s.RefX, s.RefY, int(s.RefW), int(s.RefH), nullptr);
}

void Activate(NewFoncDraw*)
{
    if (HReq* req = PixelTrackerReq())
        AIChangeStatButton(req, 330, 1);
    // Starts the drag distance from where the pointer is now; otherwise the first drag would jump
    // by the distance from an old position.
    sgOldX = HImage.device.X;
    sgOldY = HImage.device.Y;
    sgOn = true;
    Refresh();
    ++sgFirstDraw;
}

void Efface(NewFoncDraw*)
{
    DrawSet(0);
}

void RefreshPreviewCB(NewFoncDraw*, int, int, int, int)
{
    DrawSet(1);
    Refresh();
}

void ShutDown(NewFoncDraw* mode)
{
    if (HReq* req = PixelTrackerReq())
        AIChangeStatButton(req, 330, 0);
    // Must come before the flag is cleared, as DrawSet returns at once when the mode is off and
    // the overlay would stay on the canvas.
    DrawSet(0);
    sgOn = false;
    nKeyframeHooks::FreeShapeMode(mode);
}

void Inactivate(NewFoncDraw*) {}

void Abort(NewFoncDraw*)
{
    LeaveTrackerShape();
}

void Apply(NewFoncDraw*)
{
    // Leaves the mode first, so the overlay is gone before the forward run starts.
    LeaveTrackerShape();
    PixelTrackRecButton(0);
}

void Event(NewFoncDraw*, cPointDevice* p)
{
    // Runs before the coordinates are read, so that a locked axis also holds for the distances
    // computed below.
    nKeyframeHooks::TestLockAxePDev(p);
    if (sgFirstDraw == 1) {
        DrawSet(1);
        --sgFirstDraw;
    }
    Tracker& s = PixelTrackerSettings();
    double const dx = p->X - sgOldX, dy = p->Y - sgOldY;
    bool const secondary = (p->Buttons & 2u) != 0;
    bool const any = (p->Buttons & 7u) != 0;
    bool const ctrl = ::ctrl != 0;
    if (any) {
        // Erases with the values saved at the last draw; the settings may then change freely
        // before the overlay is drawn again.
        DrawSet(0);
        // Control with the secondary button sizes the search area, control alone sizes the
        // reference. Sizes stop at 0: a width of 40 dragged by -50 gives 0. As the areas are
        // centred, each edge moves by half the drag.
        if (secondary && ctrl) {
            s.TrackW = std::max(0.0, s.TrackW + dx);
            s.TrackH = std::max(0.0, s.TrackH + dy);
            Show(310, s.TrackW);
            Show(312, s.TrackH);
        } else if (ctrl) {
            s.RefW = std::max(0.0, s.RefW + dx);
            s.RefH = std::max(0.0, s.RefH + dy);
            Show(320, s.RefW);
            Show(322, s.RefH);
        } else if (secondary) {
            // The secondary button alone puts the reference right at the pointer, while the plain
            // drag below shifts it by the distance moved and keeps its offset from the pointer.
            s.RefX = p->X;
            s.RefY = p->Y;
            Show(300, s.RefX);
            Show(302, s.RefY);
        } else {
            s.RefX += dx;
            s.RefY += dy;
            Show(300, s.RefX);
            Show(302, s.RefY);
        }
        DrawSet(1);
        // The preview shows only the reference area, so a change of the search size does not need
        // a new one.
        if (!(secondary && ctrl))
            Refresh();
    }
    // Kept up to date with no button down too, so a new drag starts at the pointer.
    sgOldX = p->X;
    sgOldY = p->Y;
}

// Puts the project's background under a block.
void Background(RGBABlock* block)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // The checker wins when both flags are set; with neither, the block is left as it is.
    if (project->mBackgroundFlags & cMultiProject::kBackgroundChecker)
        FillCheckboardBehind(block, project->mBackground1, project->mBackground2, 8);
    else if (project->mBackgroundFlags & cMultiProject::kBackgroundColour)
        HRectBlockBehind(block, 0, 0, block->width - 1, block->height - 1, project->mBackground1);
}

} // namespace

bool TrackerShapeOn()
{
    return sgOn;
}

// Acts as a toggle. The mode becomes active only if installing it leads to Activate, which is why
// the flag is tested afterwards.
void SwitchTrackerShape()
{
    if (sgOn) {
        LeaveTrackerShape();
        return;
    }
    cShapeModeCallbacks c;
    c.name = "pixel tracker";
    c.event = Event;
    c.effaceDrawPreview = Efface;
    c.refreshDrawPreview = RefreshPreviewCB;
    c.shutDown = ShutDown;
    c.activate = Activate;
    c.inactivate = Inactivate;
    c.abort = Abort;
    c.enter = Apply;
    NewFoncDraw* mode = nKeyframeHooks::NewShapeMode(c);
    if (!mode)
        return;
    nKeyframeHooks::InstallMetaFoncDraw(mode);
    if (!sgOn)
        nKeyframeHooks::FreeShapeMode(mode); // no tool framework took it
}

void LeaveTrackerShape()
{
    // Installing no mode makes the framework shut the current one down; the flag and the overlay
    // are cleared in ShutDown, not here.
    if (sgOn)
        nKeyframeHooks::InstallMetaFoncDraw(nullptr);
}

void DrawSet(int draw)
{
    if (!sgOn)
        return;
    if (draw) {
        Tracker const& s = PixelTrackerSettings();
        double const v[6] = {s.RefX, s.RefY, s.RefW, s.RefH, s.TrackW, s.TrackH};
        // Saves what is drawn, since the settings can be changed before the next erase.
        std::copy(v, v + 6, sgDrawn);
        Lines(sgDrawn, 1);
        sgShown = true;
    } else if (sgShown) {
        Lines(sgDrawn, 0);
        sgShown = false;
    }
}

// Channels 1 to 4 are red, green, blue and alpha. 5 is a weighted brightness: pure red 255 gives
// 510 / 7 = 72. 6 is the spread between the strongest and weakest colour: 200, 50, 120 gives 150.
// Any other number returns the pixel unchanged, with its own alpha.
unsigned TrackerChannelPixel(unsigned p, int channel)
{
    unsigned const a = nPixel::Alpha(p), r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
    unsigned v = 0;
    switch (channel) {
    case 1: v = r; break;
    case 2: v = g; break;
    case 3: v = b; break;
    case 4: v = a; break;
    case 5: v = (2 * r + 4 * g + b) / 7; break;
    case 6: v = std::max({r, g, b}) - std::min({r, g, b}); break;
    default: return p;
    }
    return nPixel::Make(255, v, v, v);
}

void FaitTrackerPreview(double x, double y, int w, int h, RGBABlock const* source)
{
    HReq* req = PixelTrackerReq();
    cMultiProject* project = cMultiProject::Current();
    if (!req || !project)
        return;
    bool copied = false;
    RGBABlock const* image = source;
    if (!image) {
        int const id = PixelTrackerSource();
        // Ids 1 and 2 are not layers: 1 takes the page, 2 the work image. An id whose layer is not
        // found also falls back to the work image.
        cLayer* layer = id == 1 || id == 2 ? nullptr : PUFindLayerFromID(project, id);
        if (id == 1) {
            image = HImage.page;
        } else if (layer && project->mWork) {
            // The work image serves as scratch space for the layer, which overwrites the display
            // contents; the flag makes the end of the function rebuild them.
            PUCopyProjectLayerImage(project, layer, project->CurrentFrame(), project->mWork);
            image = project->mWork;
            copied = true;
        } else {
            image = project->mWork;
        }
    }
    // The window is odd-sized and bounded by the image.
    int const ww = std::clamp(w, 0, image ? image->width : 0) | 1;
    // Setting the lowest bit makes the size odd, so there is a true centre pixel: 20 becomes 21,
    // and 0 becomes 1.
    int const wh = std::clamp(h, 0, image ? image->height : 0) | 1;
    RGBABlock* block = image ? AllocBlock(ww, wh) : nullptr;
    if (block) {
        double const left = x - ww / 2, top = y - wh / 2;
        // The part of the window inside the image.
        double const x0 = std::max(0.0, left), y0 = std::max(0.0, top);
        double const x1 = std::min(double(image->width), left + ww), y1 = std::min(double(image->height), top + wh);
        if (x1 > x0 && y1 > y0) {
            // Offsets of the visible part inside the window. With x 5 and a width of 21, left is
            // -5 and x0 is 0, so copying starts at column 5 and covers 16 columns.
            int const dx = int(std::floor(x0 - left)), dy = int(std::floor(y0 - top));
            int const dw = int(std::ceil(x1 - left)) - dx, dh = int(std::ceil(y1 - top)) - dy;
            nField::eFieldPosition const pos = project->mFieldOrder == 1   ? nField::kOddField
                                               : project->mFieldOrder == 2 ? nField::kEvenField
                                                                           : nField::kFrame;
            // Source and target sizes are equal, so nothing is scaled here; only the source is
            // read by field.
            nField::Blit(image, float(left + dx), float(top + dy), float(dw), float(dh), pos, block, nField::kFrame, dx,
                         dy, dw, dh);
        }
        int const channel = PixelTrackerSettings().Channel;
        if (channel >= 1 && channel <= 6) {
            for (int i = 0; i < block->width * block->height; ++i)
                block->pixels[i] = TrackerChannelPixel(block->pixels[i], channel);
        }
        RGBABlock* scaled = FaitLayerIconSize(block, 168);
        rgbablock_free(block);
        if (scaled) {
            int const W = scaled->width / 2, H = scaled->height / 2;
            // The background goes in before the cross, so that the cross stays on top of it.
            Background(scaled);
            Pixel const black = nPixel::Make(255, 0, 0, 0), red = nPixel::Make(255, 255, 0, 0);
            // The black cross is drawn first, one pixel right and down, as a shadow that keeps the
            // red one visible on any image.
            HRectBlock(scaled, W + 1, H - 4, W + 1, H + 6, black);
            HRectBlock(scaled, W - 4, H + 1, W + 6, H + 1, black);
            HRectBlock(scaled, W, H - 5, W, H + 5, red);
            HRectBlock(scaled, W - 5, H, W + 5, H, red);
            AIChangeButtonImage(req, 365, scaled, 4);
        }
    }
    if (copied)
        project->GenerateDisplay(0, 0, HImage.width, HImage.height);
}
