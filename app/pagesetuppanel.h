// The page setup panel of printing: the paper and its orientation.
#pragma once

struct PrinterPageFormat;

// Shows the panel on the format; answers true and changes the format when the
// user accepts with OK. Without a display the panel takes the input already
// queued and is answered with Cancel when none is left.
bool OpenPageSetupPanel(PrinterPageFormat* format);

// Gadget ids of the panel.
enum : int {
    kPageSetupPaper = 1,       // + paper index (platform/printer.h)
    kPageSetupPortrait = 11,
    kPageSetupLandscape = 12,
    kPageSetupOK = 20,
    kPageSetupCancel = 21,
};
