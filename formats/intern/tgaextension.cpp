#include "formats/intern/tgaextension.h"

#include "core/safesave.h"
#include "formats/byteorder.h"

#include <unistd.h>

#include <cstring>

namespace {

// The footer: the extension area's offset, the developer area's, the signature.
constexpr std::size_t kFooterBytes = 26;
constexpr char kSignature[18] = "TRUEVISION-XFILE.";
// The extension area: its size first; the attributes type its last byte.
constexpr std::size_t kExtensionBytes = 495;
constexpr std::size_t kAttributesAt = 494;

enum : std::uint8_t { kNoAlpha = 0, kStraight = 3, kPremultiplied = 4 };

bool ReadAt(int fd, std::uint64_t offset, void* out, std::size_t n)
{
    return ::pread(fd, out, n, off_t(offset)) == ssize_t(n);
}

} // namespace

eAlphaMode TgaStatedAlpha(int fd, std::uint64_t length)
{
    std::uint8_t footer[kFooterBytes];
    if (fd < 0 || length < 18 + kExtensionBytes + kFooterBytes
        || !ReadAt(fd, length - kFooterBytes, footer, sizeof footer)
        || std::memcmp(footer + 8, kSignature, sizeof kSignature) != 0)
        return Guess;
    // The area lies between the header and the footer, and is as large as it must be.
    std::uint64_t const at = GetLE32(footer);
    std::uint8_t size[2], attributes = 0;
    if (at < 18 || at > length - kFooterBytes - kExtensionBytes || !ReadAt(fd, at, size, sizeof size)
        || GetLE16(size) < kExtensionBytes || !ReadAt(fd, at + kAttributesAt, &attributes, 1))
        return Guess;
    return attributes == kStraight ? NoPreMultiply : attributes == kPremultiplied ? PreMultiply : Guess;
}

bool WriteTgaAlphaStatement(cSafeSave& out, eAlphaMode stored)
{
    std::uint8_t area[kExtensionBytes] = {};
    PutLE16(area, unsigned(kExtensionBytes));
    area[kAttributesAt] = stored == NoPreMultiply ? kStraight : stored == NoAlpha ? kNoAlpha : kPremultiplied;
    std::uint64_t const at = out.Tell();
    // A footer cannot point past 4 GiB: such a file says nothing.
    if (at > 0xFFFFFFFFu)
        return true;
    std::uint8_t footer[kFooterBytes] = {};
    PutLE32(footer, std::uint32_t(at));
    std::memcpy(footer + 8, kSignature, sizeof kSignature);
    return out.Write(area, sizeof area) && out.Write(footer, sizeof footer);
}
