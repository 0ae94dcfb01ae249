// Pictures as other programs show them: ImageMagick's convert and Pillow, run by
// the test, decode a file's first picture to straight 8-bit RGBA; and pixels of
// the program (premultiplied) against such a picture, laid over black and over
// white, so that colours under no alpha do not count.
#pragma once

#include "core/pixel.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace nReference {

inline constexpr char kConvert[] = "/usr/bin/convert";
inline constexpr char kPython[] = "/usr/bin/python3";

// The command's standard output (its errors dropped); whether it ended with 0.
inline bool Shell(std::string const& command, std::string* out = nullptr)
{
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return false;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    int const status = ::pclose(pipe);
    if (out)
        *out = text;
    return status == 0;
}

inline bool HasConvert()
{
    return ::access(kConvert, X_OK) == 0;
}

inline bool HasPil()
{
    return ::access(kPython, X_OK) == 0 && Shell(std::string(kPython) + " -c 'import PIL'");
}

inline std::string ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Straight RGBA, rows from the top.
struct cPicture {
    int width = 0, height = 0;
    std::string rgba;
    explicit operator bool() const
    {
        return width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4;
    }
};

// The file's first picture (or the one of that number) as convert shows it, turned
// as the file's orientation says; none when convert does not read it. scratch: a
// file convert may write; reading: options of convert's reader.
inline cPicture ByConvert(std::string const& path, std::string const& scratch, std::string const& reading = "",
                          int picture = 0)
{
    cPicture p;
    std::string size;
    if (!Shell(std::string(kConvert) + " " + reading + " '" + path + "[" + std::to_string(picture) + "]' -auto-orient -depth 8 -format '%w %h' -write info:- RGBA:'"
                 + scratch + "'",
             &size))
        return p;
    std::istringstream(size) >> p.width >> p.height;
    p.rgba = ReadAll(scratch);
    return p;
}

// The first pictures of the files as Pillow shows them (a document its merged
// image; samples of 16 bits to
// their nearest 8), one Pillow run for them all; none for a file Pillow does not
// read. folder: where the run may write.
inline std::vector<cPicture> ByPil(std::vector<std::string> const& paths, std::string const& folder)
{
    std::string list;
    for (std::string const& p : paths)
        list += p + "\n";
    std::ofstream(folder + "/pil-list.txt") << list;
    std::ofstream(folder + "/pil-decode.py") << "import sys\n"
                                                "from PIL import Image\n"
                                                "names = open(sys.argv[1]).read().splitlines()\n"
                                                "for i, name in enumerate(names):\n"
                                                "    try:\n"
                                                "        im = Image.open(name)\n"
                                                "        if im.mode in ('I', 'I;16', 'I;16B', 'I;16L'):\n"
                                                "            im = im.convert('I').point(lambda v: v / 257.0).convert('L')\n"
                                                "        im = im.convert('RGBA')\n"
                                                "        open('%s/pil-%d.rgba' % (sys.argv[2], i), 'wb').write(im.tobytes())\n"
                                                "        print(im.size[0], im.size[1])\n"
                                                "    except Exception:\n"
                                                "        print(0, 0)\n";
    std::string sizes;
    std::vector<cPicture> pictures(paths.size());
    if (!Shell(std::string(kPython) + " '" + folder + "/pil-decode.py' '" + folder + "/pil-list.txt' '" + folder + "'",
             &sizes))
        return pictures;
    std::istringstream in(sizes);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        in >> pictures[i].width >> pictures[i].height;
        if (pictures[i].width > 0)
            pictures[i].rgba = ReadAll(folder + "/pil-" + std::to_string(i) + ".rgba");
    }
    return pictures;
}

inline cPicture ByPil(std::string const& path, std::string const& folder)
{
    return ByPil(std::vector<std::string>{path}, folder).front();
}

// This ImageMagick widens a channel of fewer than 5 bits by a shift (a 1-bit
// alpha of 1 reads 128, 4 bits of 15 read 240): its picture with the channels of
// those widths (red, green, blue, alpha; 0 for the others) widened whole; false
// when a value is none of that width.
inline bool WidenNarrow(cPicture& p, int const (&bits)[4])
{
    for (std::size_t i = 0; i < p.rgba.size(); ++i) {
        int const n = bits[i % 4];
        if (n == 0)
            continue;
        auto const v = static_cast<unsigned char>(p.rgba[i]);
        if (v & ((1u << (8 - n)) - 1))
            return false;
        unsigned const top = (1u << n) - 1;
        p.rgba[i] = char(((v >> (8 - n)) * 255 + top / 2) / top);
    }
    return true;
}

// How many of the pixels (rows of width, premultiplied) differ from the picture
// by more than tolerance in a channel, over black or over white; the first such
// one described in first. A picture of another size differs everywhere.
inline int Differing(Pixel const* pixels, int width, int height, cPicture const& ref, int tolerance = 2,
                     std::string* first = nullptr)
{
    if (!ref || ref.width != width || ref.height != height) {
        if (first)
            *first = "size " + std::to_string(width) + "x" + std::to_string(height) + " against "
                     + std::to_string(ref.width) + "x" + std::to_string(ref.height);
        return width * height > 0 ? width * height : 1;
    }
    int wrong = 0;
    for (int i = 0; i < width * height; ++i) {
        Pixel const p = pixels[i];
        auto const* q = reinterpret_cast<unsigned char const*>(ref.rgba.data()) + 4 * std::size_t(i);
        unsigned const ours[3] = {nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)};
        int const a = int(nPixel::Alpha(p)), refA = q[3];
        bool bad = false;
        for (int c = 0; c < 3; ++c) {
            int const theirs = (q[c] * refA + 127) / 255;
            int const overBlack = int(ours[c]) - theirs;
            int const overWhite = (int(ours[c]) + 255 - a) - (theirs + 255 - refA);
            bad = bad || std::abs(overBlack) > tolerance || std::abs(overWhite) > tolerance;
        }
        if (bad && wrong++ == 0 && first)
            *first = "pixel " + std::to_string(i % width) + "," + std::to_string(i / width) + ": ours "
                     + std::to_string(ours[0]) + " " + std::to_string(ours[1]) + " " + std::to_string(ours[2]) + " "
                     + std::to_string(a) + " (premultiplied), theirs " + std::to_string(q[0]) + " "
                     + std::to_string(q[1]) + " " + std::to_string(q[2]) + " " + std::to_string(refA);
    }
    return wrong;
}

// A picture of width x height to give the other programs as a PAM (straight RGBA):
// the first row pure colours, opaque (red, green, blue, white, black, yellow,
// cyan, magenta, grey ...); then ramps of colour under an opaque row, a row of no
// alpha and rows of alpha of every kind.
inline std::string SourcePam(int width, int height)
{
    static unsigned char const kPure[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 255},
                                             {0, 0, 0},     {255, 255, 0}, {0, 255, 255},   {255, 0, 255},
                                             {128, 128, 128}, {64, 32, 16}, {200, 100, 50}, {17, 34, 51}};
    std::string pam = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height)
                      + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char px[4];
            if (y == 0) {
                unsigned char const* c = kPure[std::size_t(x) % std::size(kPure)];
                px[0] = c[0], px[1] = c[1], px[2] = c[2], px[3] = 255;
            } else {
                px[0] = (unsigned char)(255 * x / (width > 1 ? width - 1 : 1));
                px[1] = (unsigned char)(255 * y / (height > 1 ? height - 1 : 1));
                px[2] = (unsigned char)((x * 29 + y * 53) & 255);
                px[3] = (unsigned char)(y == 1 ? 255 : y == 2 ? 0 : (x * 41 + y * 67) & 255);
            }
            pam.append(reinterpret_cast<char const*>(px), 4);
        }
    return pam;
}

} // namespace nReference
