// The current file mode: the format (and its options) in which single images
// are saved, the popup of modes, the extension each mode gives a name, and the
// save-mode text of the scripts. Mode numbers are the kinds of the rows of
// formats/fileformat.h, whose facts each mode takes.
#pragma once

#include <cstddef>

#include "core/pixel.h"

// One line of the mode popup; id -2 is the separator, flags 2 unavailable.
struct cModeLine {
    char const* text;
    Pixel colour;
    int id;
    int flags;
};

int GetFileMode();
void SetFileMode(int mode);
// The popup text of the current mode; "" when no line has it.
char const* GetFileModeName();

// Gives name (a buffer of size bytes) an extension of the current mode: 1 when
// it now carries one, 0 when the mode has none (name unchanged).
int FaitModeExtension(char* name, std::size_t size);

// Completes the popup with the file-format modules and sorts its still formats; once.
void Disk_InitializePlugIns();
// The popup's lines, ending with a line of null text.
cModeLine const* GetModePop();
int cmpModePop(void const* a, void const* b);

// Whether the current mode has options to open (its Options... button is
// greyed out where it has none).
bool FileModeHasOptions();
// Opens the options of the current mode.
void ConfigFileMode();

// Writes the setting current before the call into reply (replySize bytes),
// then applies command (a keyword or "mode=N", then option words). 0.
int GoScanWMode(char const* command, char* reply, std::size_t replySize);

// Option words of a palette set: 1 when one was recognised. Without
// trueColour the words of 24 and 32 bits are passed over (a format of 256
// colours at most).
int Scan256Mode(char const* text, int* paletteMode, int* ditherMode, int* count, bool trueColour = true);
// Appends the palette set's option words to reply (replySize bytes in all).
void MakeString256Mode(char* reply, std::size_t replySize, int paletteMode, int ditherMode, int count);
