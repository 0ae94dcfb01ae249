/*
 * Computes where pictures go on a page and prints them, working in fractions of the page so that
 * the preview and the printer can share one layout. PrintPictureSize and PrintCountSheets must run
 * first, as they fill the sizes and counts which the other functions read. Preview, drag and
 * printing use one sign rule for posX and posY: a positive value moves the picture towards the
 * left or the top.
 */
#include "projectfile/printlayout.h"

#include "platform/printer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int AtLeastOne(int v)
{
    return v < 1 ? 1 : v;
}

} // namespace

// Fits the ratio to the tighter side. A ratio of 0.8, a page of 0.7 and an image of 1.4 give mapX
// 0.8 and mapY 0.8 * 0.7 / 1.4 = 0.4.
void PrintPictureSize(cPrintLayout& l, double a)
{
    double const p = l.prop;
    if (!(a > 0) || !(p > 0)) {
        l.mapX = l.mapY = l.ratio;
        return;
    }
    if (p >= a) {
        l.mapX = l.ratio * a / p;
        l.mapY = l.ratio;
    } else {
        l.mapX = l.ratio;
        l.mapY = l.ratio * p / a;
    }
}

void PrintCountSheets(cPrintLayout& l, int first, int last)
{
    l.rowX = AtLeastOne(l.rowX);
    l.step = AtLeastOne(l.step);
    if (l.tabs == 0) {
        l.npage = l.cpage = 1;
        return;
    }
    l.first = first;
    l.last = last < first ? first : last;
    l.nimg = l.last - l.first + 1;
    l.nimgpage = l.rowX * l.rowX;
    long long const perSheet = (long long)l.step * l.nimgpage;
    // Rounds up: ten images with step 2 and four per sheet give (10 + 7) / 8 = 2 sheets.
    l.npage = int((l.nimg + perSheet - 1) / perSheet);
    l.cpage = std::clamp(l.cpage, 1, l.npage);
    l.step = std::min(l.step, l.nimg);
}

int PrintSheetFirst(cPrintLayout const& l, int sheet)
{
    return sheet * l.nimgpage * l.step + l.first;
}

void PrintPreviewPage(double p, int& w, int& h)
{
    if (p > 1) {
        w = kPrintPreviewSide;
        h = int(kPrintPreviewSide / p);
    } else {
        w = int(p * kPrintPreviewSide);
        h = kPrintPreviewSide;
    }
}

void PrintPreviewPicture(cPrintLayout const& l, int pageW, int pageH, int& x, int& y, int& w, int& h)
{
    w = int(l.mapX * pageW);
    h = int(l.mapY * pageH);
    int const freeX = pageW - w, freeY = pageH - h;
    x = freeX / 2 - int(freeX * l.posX / 2);
    y = freeY / 2 - int(freeY * l.posY / 2);
}

bool PrintDragPicture(cPrintLayout& l, int pageW, int pageH, int oldX, int oldY, int newX, int newY)
{
    if (!(l.mapX < 1 || l.mapY < 1))
        return false;
    // Half the free space, so that posX 1 is one edge. On a page 200 wide with a picture of 160, a
    // drag 10 to the right takes posX from 0 to -10 / 20 = -0.5, and x goes from 20 to 30.
    int const freeX = (pageW - int(l.mapX * pageW)) / 2;
    int const freeY = (pageH - int(l.mapY * pageH)) / 2;
    // Without free space there is nothing to divide by.
    if (freeX != 0)
        l.posX = std::clamp(double(int(l.posX * freeX) + oldX - newX) / freeX, -1.0, 1.0);
    if (freeY != 0)
        l.posY = std::clamp(double(int(l.posY * freeY) + oldY - newY) / freeY, -1.0, 1.0);
    return true;
}

int PrintLayoutSheets(PrinterDoc* doc, cPrintLayout const& l, RGBABlock* image, int current,
                      cPrintSource const& source)
{
    if (!doc || !image || !source.compose)
        return 0;
    int done = 0, begun = 0;
    auto stop = [&]() { return source.progress && source.progress(source.data, ++done); };
    if (l.tabs == 0) {
        if (!PrintStartPage(doc))
            return 0;
        if (source.compose(source.data, current, image))
            PrintBlock(doc, image, l.mapX, l.mapY, 0.5 - 0.5 * (1 - l.mapX) * l.posX,
                       0.5 - 0.5 * (1 - l.mapY) * l.posY);
        PrintEndPage(doc);
        stop();
        return 1;
    }
    int const rowX = AtLeastOne(l.rowX);
    for (int s = 0; s < l.npage; ++s) {
        double const ox = 0.5 * (1 - l.mapX) / rowX * l.posX;
        double const oy = 0.5 * (1 - l.mapY) / rowX * l.posY;
        // A sheet that cannot start is passed over and not counted.
        if (!PrintStartPage(doc))
            continue;
        ++begun;
        int frame = PrintSheetFirst(l, s), placed = 0;
        bool cancelled = false;
        for (int r = 0; r < rowX && !cancelled; ++r)
            for (int c = 0; c < rowX && !cancelled; ++c) {
                if (frame - l.first >= l.nimg || placed >= l.nimgpage)
                    break;
                double const cx = double(c) / rowX + 1.0 / (2 * rowX) - ox;
                double const cy = double(r) / rowX + 1.0 / (2 * rowX) - oy;
                if (l.fnum && source.label) {
                    std::string text = source.label(source.data, frame);
                    std::vector<char> buffer(text.begin(), text.end());
                    buffer.push_back(0);
                    PrintText(doc, buffer.data(), cx - l.mapX / (2 * rowX), cy + l.mapY / (2 * rowX));
                }
                // A picture that cannot be composed leaves its cell empty but still counts.
                if (source.compose(source.data, frame, image))
                    PrintBlock(doc, image, l.mapX / rowX, l.mapY / rowX, cx, cy);
                frame += AtLeastOne(l.step);
                ++placed;
                cancelled = stop();
            }
        // The page is ended before a stop leaves the loop.
        PrintEndPage(doc);
        if (cancelled)
            break;
    }
    return begun;
}
