// Printing: one process-wide print context whose pages are made as a PDF
// document (pixel blocks and lines of text placed at fractions of the
// printable page) and handed to the default printer through CUPS ("lp").
// Page coordinates are points (1/72 inch) from the printable area's top-left.
#pragma once

struct RGBABlock;

// The paper and its printable rectangle (top, left, bottom, right, in points
// from the printable area's top-left corner, so top = left = 0).
struct PrinterPageFormat {
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    double marginLeft = 0.0;
    double marginTop = 0.0;
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
};

// The default printer with its default settings.
struct PrinterSettings {
    int copies = 1;
};

struct PrinterDoc {
    void* context = nullptr;  // the print job in progress, between PrintOpenDoc and PrintCloseDoc
    PrinterPageFormat pageFormat;
    PrinterSettings settings;
    void (*pageSetupDone)(void* session, void* window, unsigned char accepted) = nullptr;
    void (*printSettingsDone)(void* session, void* window, unsigned char accepted) = nullptr;
};

// The page format of a paper name ("a4", "letter", "legal", "a3", "a5"; any
// other gives A4) with margins of a quarter inch, upright or turned on its side.
PrinterPageFormat MakePageFormat(char const* paper, bool landscape = false);
// The papers the page setup offers, in the order above; PaperName answers
// null for an index outside them.
int PaperCount();
char const* PaperName(int index);
// The index of a format's paper, either way round; -1 for another size.
int PaperOfFormat(PrinterPageFormat const& format);
// Wider than high.
bool IsLandscape(PrinterPageFormat const& format);
// The system's default paper: $PAPERSIZE, else /etc/papersize, else A4.
PrinterPageFormat DefaultPageFormat();

// The printing state, made on the first call and kept; null when it cannot be made.
PrinterDoc* PD();

// The page setup panel: edits the page format in place and answers whether the
// user accepted. Installed by the interface; with none the set-up is cancelled.
using PageSetupPanel = bool (*)(PrinterPageFormat* format);
void SetPageSetupPanel(PageSetupPanel panel);
// Validates the page format and runs the page setup panel; 0 when it ran.
int ConfigPrinter(char*);
// Ends of the page setup and print settings panels: nothing to do.
void PageSetupDone(void* session, void* window, unsigned char accepted);
void PrintSettingsDone(void* session, void* window, unsigned char accepted);

// Writes "Default" into name; answers 1.
int GetPrinterName(char* name);
// The printable page's aspect ratio trunc(width) / trunc(height); 1.0 without one.
double GetPrinterProp(char*);

// Begins a print job; answers the printing state (null when there is none).
PrinterDoc* PrintOpenDoc();
// Begins a page; true when it was begun.
bool PrintStartPage(PrinterDoc* doc);
// Places a block centred on (cx, cy) filling w × h of the printable page (all
// fractions of it); what falls outside the printable area is cut off.
void PrintBlock(PrinterDoc* doc, RGBABlock* block, double w, double h, double cx, double cy);
// Draws a line of 8-bit text with its baseline 0.05 of the page height below
// (x, y), fractions of the printable page.
void PrintText(PrinterDoc* doc, char* text, double x, double y);
// Ends the page; 0 on success.
int PrintEndPage(PrinterDoc* doc);
// Ends the job and sends its pages to the printer; 0 on success. A failure is
// also shown to the user with a warning.
int PrintCloseDoc(PrinterDoc* doc);

// The rectangle on the page, in whole points, of a block placed with PrintBlock.
struct PrintRect {
    int left, top, right, bottom;
};
PrintRect PrintBlockRect(PrinterPageFormat const& format, double w, double h, double cx, double cy);
