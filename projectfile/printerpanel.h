// The printer panel: the current image, or contact sheets of a range of
// images, printed through the platform's print document; and its page setup.
#pragma once

struct HReq;
struct cPrintLayout;

// Opens the panel, or brings it to the front.
void OpenMultiNewPrinter();
// The page setup for the current printer.
void ConfigNewPrinter();
// The panel's message function.
int AIPrinterMsg(HReq* req, int message, void* data);
// The panel's settings, for the preferences and tests.
cPrintLayout& PrinterLayout();
