/*
 * Shows the current project's page on the main screen, scaled to fit and centred on a black
 * ground, until a button or key ends it. The scaled copy is made once, before the display is
 * locked, and the loop only paints that copy again. Locks, the mouse setting and the screen's
 * contents are put back at the end, so leaving early once the locks are held would skip that.
 */
#include "app/pageview.h"

#include "app/messagemouse.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/mousechange.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "platform/services.h"
#include "platform/videolock.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/displaylock.h"
#include "requester/drawhmenu.h"
#include "requester/gerelockwindow.h"
#include "requester/keyboardstring.h"
#include "requester/reqrefresh.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <memory>

// The larger of the two ratios decides, so both sides fit: a 4000 x 2000 page in a 1000 x 800 view
// has ratios 4 and 2.5 and becomes 1000 x 500. A 100 x 50 page there has ratio 0.1, and the
// minimum with the page's own size keeps it 100 x 50.
void PageViewSize(int pageWidth, int pageHeight, int viewWidth, int viewHeight, int* w, int* h)
{
    // In floating point: a page smaller than the view gives a ratio under 1.
    const double ratio = std::max(double(pageWidth) / std::max(1, viewWidth),
                                  double(pageHeight) / std::max(1, viewHeight));
    *w = std::max(1, std::min(pageWidth, ratio > 0 ? int(pageWidth / ratio) : pageWidth));
    *h = std::max(1, std::min(pageHeight, ratio > 0 ? int(pageHeight / ratio) : pageHeight));
}

void AfficheAll()
{
    cMultiProject* project = cMultiProject::Current();
    HScreen* screen = HImage.screen;
    if (!project || !project->mWork || !screen)
        return;
    // Input left from the command that started the view is used up first, or the loop below could
    // end on it at once.
    WaitButtonsUp();
    while (WaitMove(0) != 0) {
    }
    GetKeyboardString();

    RGBABlock* work = project->mWork;
    int w = 0;
    int h = 0;
    PageViewSize(work->width, work->height, screen->width, screen->height, &w, &h);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> picture(AllocBlock(w, h), rgbablock_free);
    if (!picture)
        return;
    // With a field order, each field is scaled from its own field, so lines of two different
    // moments are not blended.
    if (project->mFieldOrder != nField::kNoFieldOrder) {
        nField::BlitTrilinear(work, nField::kEvenField, picture.get(), nField::kEvenField);
        nField::BlitTrilinear(work, nField::kOddField, picture.get(), nField::kOddField);
    } else {
        nField::BlitTrilinear(work, nField::kFrame, picture.get(), nField::kFrame);
    }

    const int fullW = screen->width;
    const int fullH = screen->height;
    const int x0 = (fullW - w) / 2;
    const int y0 = (fullH - h) / 2;
    screen->fillColour = nPixel::Make(255, 0, 0, 0);
    HRectFill(screen, 0, 0, fullW, fullH);
    HClipBlockScreen(picture.get(), 0, 0, screen, x0, y0, w, h);
    LockDisplayOnFast();
    ++LockOn;
    VideoLock();

    // Headless nobody can dismiss the view: it ends at once.
    if (!PlatformHeadless()) {
        VLDelay(4);
        const int previous = MouseChange(1);
        for (;;) {
            const int event = WaitMove(1);
            if (!GetKeyboardString().IsEmpty())
                break;
            // Four strips around the picture are filled, in the colour set before the loop, so the
            // picture itself is not blacked out between repaints.
            HRectFill(screen, 0, 0, x0 - 1, fullH);
            HRectFill(screen, x0, 0, fullW, y0 - 1);
            HRectFill(screen, x0 + w, y0, fullW, fullH);
            HRectFill(screen, x0, y0 + h, x0 + w, fullH);
            HClipBlockScreen(picture.get(), 0, 0, screen, x0, y0, w, h);
            // Tested after painting: a button still gets one repaint, while a key leaves before
            // it.
            if (event >= 1)
                break;
        }
        WaitButtonsUp();
        MouseChange(previous);
    }
    --LockOn;
    VideoUnlock();
    LockDisplayOffFast();
    ReDrawAll();
}
