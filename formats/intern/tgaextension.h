// How a TGA file says its alpha is stored: the attributes type of the extension
// area that its closing footer points to (3 straight, 4 premultiplied, 0 none).
#pragma once

#include "formats/alphamode.h"

#include <cstdint>

class cSafeSave;

// The alpha kind the file of length bytes open at fd says it stores: PreMultiply
// or NoPreMultiply; Guess when it has no footer, no extension area, or says
// neither.
eAlphaMode TgaStatedAlpha(int fd, std::uint64_t length);

// Closes a TGA being written, its pixels all out, with an extension area saying
// how they store alpha (stored: PreMultiply, NoPreMultiply, or NoAlpha for none)
// and the footer pointing to it (nothing past 4 GiB of pixels, where no footer
// can point); false once a write failed.
[[nodiscard]] bool WriteTgaAlphaStatement(cSafeSave& out, eAlphaMode stored);
