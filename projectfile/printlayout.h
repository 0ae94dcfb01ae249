// The printer panel's page arithmetic: the picture's size and place on the
// page, contact sheets of RowX x RowX pictures, the preview's page, dragging,
// and the printing of the sheets through the platform's print document.
#pragma once

#include <string>

struct PrinterDoc;
struct RGBABlock;

struct cPrintLayout {
    int tabs = 0;            // 0 the current image, 1 contact sheets of a range
    double ratio = 0.8;      // the picture's longer side on the page, 0.01 .. 1
    double mapX = 0, mapY = 0; // picture size in fractions of the page
    double posX = 0, posY = 0; // -1 .. 1 across the free space, 0 centred
    int rowX = 2;            // pictures per row and per column, 1 .. 8
    int step = 1;            // between printed images
    int fnum = 0;            // print frame numbers
    int first = 0, last = 0, nimg = 1, nimgpage = 4;
    int npage = 1, cpage = 1;
    double prop = 1.0;       // page aspect, printable width / height
};

// The preview's box for the page.
constexpr int kPrintPreviewSide = 227;

// MapX and MapY for an image of the aspect (width / height).
void PrintPictureSize(cPrintLayout& l, double imageAspect);
// The sheets of a range (sequence tab) or the one sheet of the image tab.
// RowX and the step of 0 or below count as 1.
void PrintCountSheets(cPrintLayout& l, int first, int last);
// The first image of sheet s (from 0).
int PrintSheetFirst(cPrintLayout const& l, int sheet);
// The page inside the preview box: w x h pixels.
void PrintPreviewPage(double prop, int& w, int& h);
// The picture rectangle in a page of w x h preview pixels (before clipping).
void PrintPreviewPicture(cPrintLayout const& l, int pageW, int pageH, int& x, int& y, int& w, int& h);
// Moves the picture by a drag from (oldX, oldY) to (newX, newY) in a preview
// page of w x h pixels; false when the picture fills the page.
bool PrintDragPicture(cPrintLayout& l, int pageW, int pageH, int oldX, int oldY, int newX, int newY);

// What printing needs of the program: an image composed for a frame, and the
// text printed under a picture.
struct cPrintSource {
    void* data = nullptr;
    bool (*compose)(void* data, int frame, RGBABlock* image) = nullptr;
    std::string (*label)(void* data, int frame) = nullptr;
    // Progress after each picture; true asks to stop.
    bool (*progress)(void* data, int done) = nullptr;
};

// Prints the current image (image tab, frame current) or every sheet into
// the document; the number of sheets begun.
int PrintLayoutSheets(PrinterDoc* doc, cPrintLayout const& l, RGBABlock* image, int current,
                      cPrintSource const& source);
