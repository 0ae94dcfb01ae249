// The preserve mode of painting: 1 keeps transparency, 2, 4 and 8 lock the red,
// green and blue channels, 0x10 and 0x20 protect the rows of one field (set by
// the project when the edited field changes). The three colour locks are never
// all set at once. Interface thread only.
#pragma once

enum : int {
    kPreserveTrans = 1,
    kPreserveRed = 2,
    kPreserveGreen = 4,
    kPreserveBlue = 8,
    kPreserveColours = kPreserveRed | kPreserveGreen | kPreserveBlue,
    kPreserveField1 = 0x10,
    kPreserveField2 = 0x20,
};

int GetCurrentPreserveMode();
// Changes the bits that differ from the current mode: each of 1, 2, 4 and 8 as
// its toggle does, then 0x20 and 0x10 telling only the tool. Answers the mode
// that results (the colour rule may clear locks).
int SetCurrentPreserveMode(int mode);
// Flip one bit, tell the tool, show the locks and refresh the display.
void TogglePTrans();
void TogglePRed();
void TogglePGreen();
void TogglePBlue();
// Set or clear bit 1, tell the tool and show the locks (no refresh); the test
// answers bit 1 as 1 or 0.
void PreserveTransReplaceOn();
void PreserveTransReplaceOff();
int PreserveTransReplaceTest();
// Clears all three colour locks when all are set (telling the tool), then shows
// the locks.
void TestPreserveButon();
