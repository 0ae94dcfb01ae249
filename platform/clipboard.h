// The clipboard: text through the system's (SDL) clipboard in UTF-8, images as
// PNG data on the program's pasteboard (platform/pasteboard.h). Image data
// crosses through files in the temporary folder, made with unique names and
// readable by the user only, and removed at once. Main thread only.
#pragma once

#include <string>

class cPasteboard;
class cWString;
struct RGBABlock;

// Replaces the clipboard's contents by the text (every code point kept).
void SetClipboardText(cWString const& text);
// The clipboard's text, or an empty string.
cWString GetClipboardText();

// Puts the image on the clipboard as PNG data ("public.png").
void BlockToClipboard(RGBABlock* block);
// Copies the clipboard's first image into dst at (0, 0), over the smaller of
// the two widths and heights; dst is unchanged when there is none.
void ClipboardToBlock(RGBABlock* dst);
// 0 with the size of the clipboard's first image, or −1 with w = h = 0.
int GetClipboardSize(int* w, int* h);

// The flavour's data decoded as an image when the flavour conforms to type,
// read under the extension ext; null otherwise.
RGBABlock* TryToLoad(int item, std::string const& flavour, char const* type, char const* ext);
// The size of the flavour's image when it conforms to type.
bool TryToGetInfo(int* w, int* h, int item, std::string const& flavour, char const* type, char const* ext);

// The program's pasteboard behind the clipboard, made on first use.
cPasteboard& ClipboardPasteboard();

// Image-file data decoded into a new block through a temporary file named with
// the extension; null when no loader reads it. The file is removed in every case.
RGBABlock* MacOSX_CFDataToRGBABlock(void const* data, std::size_t size, char const* ext);
