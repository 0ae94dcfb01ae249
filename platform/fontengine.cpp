#include "platform/fontengine.h"

#include "core/openregular.h"

#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The stream's close: unmaps the file and frees the record (FreeType calls it
// once, when the face is done or could not be made, and touches the record no
// more).
void UnmapStream(FT_Stream stream)
{
    ::munmap(stream->descriptor.pointer, stream->size);
    delete stream;
}

} // namespace

FT_LibraryRec_* FontEngine()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            made = nullptr;
        return made;
    }();
    return library;
}

FT_FaceRec_* OpenFontFace(char const* file, long index)
{
    FT_Library library = FontEngine();
    if (!library)
        return nullptr;
    // Opened once, without waiting, and only a regular file (the library would
    // wait on a FIFO); the face reads the file mapped from that descriptor, as
    // FreeType maps a file it opens itself, and never the name again.
    int const fd = OpenRegularFile(file, O_RDONLY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && (unsigned long long)st.st_size <= ~0UL)
        map = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return nullptr;
    auto* stream = new (std::nothrow) FT_StreamRec{};
    if (!stream) {
        ::munmap(map, std::size_t(st.st_size));
        return nullptr;
    }
    stream->base = static_cast<unsigned char*>(map);
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->descriptor.pointer = map;
    stream->close = UnmapStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    // Made or not, the face's stream is closed by FreeType.
    if (FT_Open_Face(library, &args, index, &face) != 0)
        return nullptr;
    return face;
}

void CloseFontFace(FT_FaceRec_* face)
{
    if (face)
        FT_Done_Face(face);
}
