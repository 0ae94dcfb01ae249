// The options of the still formats' save modes in the scripts' words: the text
// of each format's current options and the reading of new ones from the words
// after the mode's word (the rows of formats/fileformat.h name them).
#pragma once

#include <cstddef>

// Appends text to reply (size bytes in all) as far as it holds.
void AppendModeText(char* reply, std::size_t size, char const* text);

namespace nModeOptions {

// The palette sets' option words (formats/filemode.h MakeString256Mode).
void ReplyIlbm(char* reply, std::size_t size);
void ReplyBmp(char* reply, std::size_t size);
void ReplyPcx(char* reply, std::size_t size);
void ReplyPng(char* reply, std::size_t size);
void ReplyFli(char* reply, std::size_t size);
void ReplyGif(char* reply, std::size_t size);
// "0 " or "1 ": TGA compression off or on; the JPEG quality.
void ReplyTga(char* reply, std::size_t size);
void ReplyJpeg(char* reply, std::size_t size);

// ILBM and BMP take true colour of 24 bits, PNG of 32, before the words.
void ScanIlbm(char const* options);
void ScanBmp(char const* options);
void ScanPng(char const* options);
void ScanPcx(char const* options);
void ScanFli(char const* options);
void ScanGif(char const* options);
// The first word: a quality (0 leaves it, above 100 gives 100); compression on
// for a number other than 0; a depth of 32 for 32, else 24.
void ScanJpeg(char const* options);
void ScanTga(char const* options);
void ScanSun(char const* options);

} // namespace nModeOptions
