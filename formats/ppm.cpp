/*
 * Reads binary "P6" pixmaps into a block of 32-bit pixels and names the other P forms that are
 * refused. The extension test and the reader share one header parser, which takes the stream byte
 * by byte, so its position after the maximum value is where the samples start. The reader weighs
 * the declared size against the file's length, then reads unscaled rows into their own pixels or
 * passes the others through a row buffer. Past that check, a file that ends early still counts as
 * read, with the pixels it had.
 */
#include "formats/ppm.h"

#include "core/openregular.h"
#include "formats/intern/declaredsize.h"
#include "formats/imagefilename.h"
#include "formats/intern/pixelrows.h"
#include "formats/intern/rowbands.h"
#include "formats/rowsparallel.h"
#include "raster/rgbablock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

namespace {

void SkipLine(std::FILE* file)
{
    int c;
    do
        c = std::getc(file);
    while (c != EOF && c != '\n');
}

// "P6" and width, height and maximum value.
bool ReadHeader(std::FILE* file, int* width, int* height, int* maximum)
{
    if (std::getc(file) != 'P' || std::getc(file) != '6')
        return false;
    *width = read_pbm_integer(file);
    *height = read_pbm_integer(file);
    if (*width < 0 || *height < 0)
        return false;
    // A null maximum leaves the third number unread, so the stream is not yet at the samples. Zero
    // is refused because the reader divides by this value.
    if (maximum) {
        *maximum = read_pbm_integer(file);
        if (*maximum <= 0 || *maximum > 65535)
            return false;
    }
    return true;
}

// unique_ptr calls this for a non-null pointer only, so a failed open never reaches fclose.
struct cFileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

int read_pbm_integer(std::FILE* file)
{
    int c;
    for (;;) {
        c = std::getc(file);
        if (c == EOF)
            return -1;
        if (c == '#')
            SkipLine(file);
        else if (c != ' ' && c != '\t' && c != '\n')
            break;
    }
    if (c < '0' || c > '9')
        return -1;
    long long value = 0;
    for (;;) {
        if (c == '#') {
            SkipLine(file);
        } else if (c >= '0' && c <= '9') {
            // The value is at most INT_MAX before this step, so ten times it plus 9 fits a long
            // long.
            value = value * 10 + (c - '0');
            // A number that does not fit is no number.
            if (value > INT_MAX)
                return -1;
        } else {
            break;
        }
        // The character that ends the number is consumed too: after "255" and a line feed, the
        // next byte is the first sample.
        c = std::getc(file);
    }
    return int(value);
}

// The outputs may change even when the answer is 0: an unreadable width leaves -1 there.
int IsPPMFile(char const* path, int* width, int* height)
{
    if (!width || !height || test_ext(path, ".ppm") != 0)
        return 0;
    std::unique_ptr<std::FILE, cFileClose> file(FOpenRegularFile(path, "rb"));
    return file && ReadHeader(file.get(), width, height, nullptr) ? 1 : 0;
}

cLoadRefusal PnmNotRead(char const* path)
{
    std::unique_ptr<std::FILE, cFileClose> file(path ? FOpenRegularFile(path, "rb") : nullptr);
    unsigned char head[3];
    if (!file || std::fread(head, 1, sizeof head, file.get()) != sizeof head)
        return {};
    // "P", the form's digit, and the blank or comment before the first number.
    bool const form = head[0] == 'P' && head[1] >= '1' && head[1] <= '7';
    bool const then = head[2] == ' ' || head[2] == '\t' || head[2] == '\n' || head[2] == '\r' || head[2] == '#';
    if (!form || !then || head[1] == '6')
        return {};
    return RefuseUnknownKind(eRefusalDetail::kPnmForm, head[1] - '0');
}

cLoadRefusal ReadPpm(char const* path, RGBABlock* image)
{
    if (!image || !image->pixels || !path)
        return RefuseDamaged();
    std::unique_ptr<std::FILE, cFileClose> file(FOpenRegularFile(path, "rb"));
    if (!file)
        return RefuseNotAFile(errno);
    int width, height, maximum;
    if (!ReadHeader(file.get(), &width, &height, &maximum))
        return RefuseDamaged();
    int const rows = std::min(height, image->height), cols = std::min(width, image->width);
    std::size_t const sample = maximum > 255 ? 2 : 1;
    std::size_t const pixelBytes = 3 * sample;
    // The samples are stored as they are: a file shorter than its declared image is
    // refused before anything of that size is touched.
    struct stat st;
    long const dataAt = std::ftell(file.get());
    if (dataAt < 0 || ::fstat(fileno(file.get()), &st) != 0)
        return RefuseDamaged();
    // The clamp keeps a length below the data's start from wrapping to a huge unsigned size.
    std::uint64_t const data = std::uint64_t(std::max<long long>(0, (long long)st.st_size - dataAt));
    if (!DeclaredSizeHeld(data, Units(Units(std::uint64_t(width), std::uint64_t(height)), 3)))
        return RefuseBeyondFile();
    // Sized by the overlap, not by the declared width.
    std::vector<std::uint8_t> row(std::size_t(cols) * pixelBytes);
    // File bytes right of the block: width 1000 into 800 columns at 6 bytes skips 1200.
    long long const skip = (long long)(width - cols) * (long long)pixelBytes;
    unsigned const m = unsigned(maximum);
    // A file row must fit its pixel row: 100 pixels arrive as 300 bytes in 400. Building from the
    // right overwrites only samples already used.
    if (sample == 1 && m == 255 && cols == width) {
        // Rows read into their own pixels in bands over the processors, each band built
        // from the right as soon as it has arrived; a row the file ends within is built
        // as far as its whole pixels go.
        struct stat st;
        long const at = std::ftell(file.get());
        if (at >= 0 && ::fstat(fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode)) {
            auto out = [&](int y) { return image->pixels + std::size_t(y) * std::size_t(image->width); };
            cRowsRead const read = ReadRowBands(fileno(file.get()), std::uint64_t(at), std::uint64_t(st.st_size),
                                                row.size(), rows, out, [&](int y) { RgbToPixelsInPlace(out(y), cols); });
            if (read.whole < rows)
                RgbToPixelsInPlace(out(read.whole), int(read.partial / pixelBytes));
            return {};
        }
        int done = 0;
        std::size_t last = 0; // whole pixels of a row the file ends within
        for (; done < rows; ++done) {
            auto* at = reinterpret_cast<std::uint8_t*>(image->pixels + std::size_t(done) * std::size_t(image->width));
            std::size_t const got = std::fread(at, 1, row.size(), file.get());
            if (got < row.size()) {
                last = got / pixelBytes;
                break;
            }
        }
        // With 7 whole rows and 3 pixels of the next, 8 rows are built, the last only 3 wide.
        ForEachRowSlice(done + (last > 0 ? 1 : 0), [&](int from, int to) {
            for (int y = from; y <= to; ++y)
                RgbToPixelsInPlace(image->pixels + std::size_t(y) * std::size_t(image->width),
                                   int(y < done ? std::size_t(cols) : last));
        });
        return {};
    }
    for (int y = 0; y < rows; ++y) {
        std::size_t const got = std::fread(row.data(), 1, row.size(), file.get());
        Pixel* out = image->pixels + std::size_t(y) * std::size_t(image->width);
        std::size_t const whole = got / pixelBytes;
        for (std::size_t x = 0; x < whole; ++x) {
            std::uint8_t const* p = row.data() + x * pixelBytes;
            unsigned rgb[3];
            for (int c = 0; c < 3; ++c) {
                unsigned const v = sample == 2 ? (unsigned(p[2 * c]) << 8) | p[2 * c + 1] : p[c];
                // Rounds to nearest: 10 of 31 gives 2565 / 31 = 82. A sample above the maximum is
                // held at 255.
                rgb[c] = m == 255 ? v : std::min(255u, (v * 255 + m / 2) / m);
            }
            out[x] = nPixel::Make(255, rgb[0], rgb[1], rgb[2]);
        }
        // Tested after the row's whole pixels are stored, so a cut row keeps them.
        if (got < row.size() || (skip > 0 && std::fseek(file.get(), long(skip), SEEK_CUR) != 0))
            break;
    }
    return {};
}
