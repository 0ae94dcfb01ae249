#include "platform/clipboard.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/wstring.h"
#include "formats/loadimage.h"
#include "formats/pngfile.h"
#include "formats/formatshooks.h"
#include "platform/pasteboard.h"
#include "raster/blockcopy.h"
#include "raster/rgbablock.h"

namespace {

// Image types tried for each flavour, in order, with the extension their data
// is decoded under.
struct cImageType {
    char const* type;
    char const* ext;
};
cImageType const kImageTypes[] = {
    {"public.tiff", "tiff"},
    {"public.png", "png"},
    {"com.microsoft.bmp", "bmp"},
    {"public.jpeg", "jpg"},
    {"com.apple.quicktime-image", "mov"},
    {"com.compuserve.gif", "gif"},
    {"public.image", "xxx"},
};

// The system clipboard needs SDL's video part; it is started on first use and
// kept for the program's life.
bool SystemClipboard()
{
    static bool tried = false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (tried)
        return false;
    tried = true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Empties the clipboard; false when the system clipboard cannot be had.
bool ClearClipboard()
{
    ClipboardPasteboard().Clear();
    return SystemClipboard() && SDL_SetClipboardText("") == 0;
}

// Text put on the system clipboard after our image data (by another program
// or by us) makes that data stale.
void Synchronise()
{
    if (SystemClipboard() && SDL_HasClipboardText())
        ClipboardPasteboard().Clear();
}

// A new empty file "velmora-clipboard-XXXXXX.<ext>" in the temporary folder,
// readable and writable by the user only; its descriptor, or -1.
int MakeTempFile(char const* ext, std::string& path)
{
    std::size_t n = ext ? std::strlen(ext) : 0;
    if (n == 0 || n > 8)
        return -1;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isalnum(static_cast<unsigned char>(ext[i])))
            return -1;
    cFileSystemPath folder(cFileSystemPath::kTemporary);
    path = std::string(folder.Chars()) + "/velmora-clipboard-XXXXXX." + ext;
    int fd = mkostemps(path.data(), int(n) + 1, O_CLOEXEC);
    if (fd < 0)
        path.clear();
    return fd;
}

bool WriteAll(int fd, std::uint8_t const* data, std::size_t size)
{
    while (size > 0) {
        ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= std::size_t(done);
    }
    return true;
}

bool ReadAll(std::string const& path, std::vector<std::uint8_t>& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    out.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return true;
}

// The extension of a generic image by its first bytes (the loaders tell PNG and
// BMP files by their names); ext when none is known.
char const* ContentExtension(std::vector<std::uint8_t> const& data, char const* ext)
{
    static std::uint8_t const kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0)
        return "png";
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return "bmp";
    return ext;
}

// The flavour's data written to a temporary file under ext (for the generic
// image type, the extension its content shows); the path, or empty.
std::string FlavourFile(std::vector<std::uint8_t> const& data, char const* ext)
{
    if (ext && std::strcmp(ext, "xxx") == 0)
        ext = ContentExtension(data, ext);
    std::string path;
    int fd = MakeTempFile(ext, path);
    if (fd < 0)
        return {};
    bool ok = WriteAll(fd, data.data(), data.size());
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

// The data of the item's first flavour of that type, or null.
std::vector<std::uint8_t> const* FlavourData(int item, std::string const& flavour)
{
    std::vector<cPasteFlavour> const* flavours = ClipboardPasteboard().Flavours(item);
    if (!flavours)
        return nullptr;
    for (cPasteFlavour const& f : *flavours)
        if (f.type == flavour)
            return &f.data;
    return nullptr;
}

// Calls find(item, flavour, type, ext) for each flavour of each item, in order,
// trying the image types in order, until it answers true.
template <class Find>
bool SearchImages(Find find)
{
    Synchronise();
    cPasteboard const& board = ClipboardPasteboard();
    for (int item = 1; item <= board.ItemCount(); ++item) {
        std::vector<cPasteFlavour> const* flavours = board.Flavours(item);
        // Types are copied: the search reads data while walking the list.
        std::vector<std::string> types;
        for (cPasteFlavour const& f : *flavours)
            types.push_back(f.type);
        for (std::string const& flavour : types)
            for (cImageType const& t : kImageTypes)
                if (find(item, flavour, t.type, t.ext))
                    return true;
    }
    return false;
}

} // namespace

cPasteboard& ClipboardPasteboard()
{
    static cPasteboard board;
    return board;
}

void SetClipboardText(cWString const& text)
{
    if (!ClearClipboard())
        return;
    cMBString utf8(text, cWString::eUTF8);
    SDL_SetClipboardText(utf8.Chars());
}

cWString GetClipboardText()
{
    if (!SystemClipboard())
        return cWString();
    char* text = SDL_GetClipboardText();
    if (!text)
        return cWString();
    cWString result(text, cWString::eUTF8);
    SDL_free(text);
    return result;
}

RGBABlock* MacOSX_CFDataToRGBABlock(void const* data, std::size_t size, char const* ext)
{
    if (!data && size > 0)
        return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::uint8_t const*>(data),
                                    static_cast<std::uint8_t const*>(data) + size);
    std::string path = FlavourFile(bytes, ext);
    if (path.empty())
        return nullptr;
    // A PNG holds straight colour, as the pasteboard's own copies are written.
    bool const png = std::strcmp(ext, "png") == 0;
    eAlphaMode const mode = png ? SetAlphaLoadMode(NoPreMultiply) : GetAlphaLoadMode();
    RGBABlock* block = LoadRGBABlock(path.c_str());
    if (png)
        SetAlphaLoadMode(mode);
    ::unlink(path.c_str());
    return block;
}

void BlockToClipboard(RGBABlock* block)
{
    if (!block)
        return;
    std::string path;
    int fd = MakeTempFile("png", path);
    if (fd < 0)
        return;
    ::close(fd);
    std::vector<std::uint8_t> png;
    bool saved = SavePNG32(path.c_str(), block) && ReadAll(path, png) && !png.empty();
    ::unlink(path.c_str());
    if (!saved || !ClearClipboard())
        return;
    // Item 1 of a cleared board is its next item: never refused.
    (void)ClipboardPasteboard().PutFlavour(1, "public.png", std::move(png));
}

RGBABlock* TryToLoad(int item, std::string const& flavour, char const* type, char const* ext)
{
    if (!type || !TypeConformsTo(flavour, type))
        return nullptr;
    std::vector<std::uint8_t> const* data = FlavourData(item, flavour);
    if (!data)
        return nullptr;
    return MacOSX_CFDataToRGBABlock(data->data(), data->size(), ext);
}

bool TryToGetInfo(int* w, int* h, int item, std::string const& flavour, char const* type, char const* ext)
{
    if (!type || !TypeConformsTo(flavour, type))
        return false;
    std::vector<std::uint8_t> const* data = FlavourData(item, flavour);
    if (!data)
        return false;
    std::string path = FlavourFile(*data, ext);
    if (path.empty())
        return false;
    int width = 0, height = 0, kind = -1;
    bool const found = nFormatsHooks::GetCacheFileInfo(path.c_str(), &width, &height, &kind);
    ::unlink(path.c_str());
    if (!found)
        return false;
    if (w)
        *w = width;
    if (h)
        *h = height;
    return true;
}

void ClipboardToBlock(RGBABlock* dst)
{
    if (!dst)
        return;
    RGBABlock* image = nullptr;
    SearchImages([&image](int item, std::string const& flavour, char const* type, char const* ext) {
        image = TryToLoad(item, flavour, type, ext);
        return image != nullptr;
    });
    if (!image)
        return;
    HClipBlockBlock(image, 0, 0, dst, 0, 0, std::min(image->width, dst->width), std::min(image->height, dst->height));
    rgbablock_free(image);
}

int GetClipboardSize(int* w, int* h)
{
    int width = 0, height = 0;
    bool found = SearchImages([&](int item, std::string const& flavour, char const* type, char const* ext) {
        return TryToGetInfo(&width, &height, item, flavour, type, ext);
    });
    if (w)
        *w = found ? width : 0;
    if (h)
        *h = found ? height : 0;
    return found ? 0 : -1;
}
