// Every save mode of the program crossed with pictures of known flat colours,
// read back by other programs. The modes come from the program's tables: each
// row of the formats that a save mode writes, with the settings its option
// words give, and each entry of the savers' list with the modes of its
// options, given one frame and four; movies in each codec the movie system
// offers. The pictures: 1, 2, 15, 24, 256 and 300 colours over the frames
// (each of four frames a quarter of them), 1, 3, 640 and 4097 pixels wide, as
// few rows high as the colours need. What comes back is exact where the file
// holds the colours, within the stated error where it does not, frame for
// frame, at the rate and count written.
#include "quantizehooks.h"
#include "saveroads.h"

#include "core/mbstring.h"
#include "formats/alphamode.h"
#include "formats/fileformat.h"
#include "formats/filemode.h"
#include "formats/savesettings.h"
#include "formats/tga.h"
#include "playback/moviecompression.h"
#include "platform/moviewriter.h"
#include "project/layer.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "projectfile/filecommands.h"
#include "projectfile/filesaver.h"
#include "projectfile/savers.h"
#include "projectfile/saveblock.h"
#include "projectfile/saverlist.h"
#include "raster/rgbablock.h"
#include "tests/support/referencedecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace nSaveCross {

constexpr int kColourCounts[] = {1, 2, 15, 24, 256, 300};
constexpr int kFrameCounts[] = {1, 4};
constexpr int kWidths[] = {1, 3, 640, 4097};
constexpr double kRate = 25;

// The colours: a sky and the colour one level redder (one cell of any coarse
// histogram), then points of a 7 x 7 x 7 lattice of step 42 (3 to 255), in an
// order that spreads the first ones.
constexpr int kLatticeStep = 42;
Pixel CrossColour(int k)
{
    if (k == 0)
        return nPixel::Make(255, 120, 170, 230);
    if (k == 1)
        return nPixel::Make(255, 121, 170, 230);
    int const j = ((k - 2) * 97) % 343;
    return nPixel::Make(255, unsigned(3 + kLatticeStep * (j / 49)), unsigned(3 + kLatticeStep * (j / 7 % 7)),
                        unsigned(3 + kLatticeStep * (j % 7)));
}

// A picture: its colours over its frames, each frame showing `Each` of them in
// runs of equal length, frame f from colour f * Each on.
struct cPicture {
    int colours = 1, frames = 1, width = 1, height = 2;
    int Each() const { return frames == 1 ? colours : std::max(1, (colours + frames - 1) / frames); }
    std::size_t Pixels() const { return std::size_t(width) * std::size_t(height); }
    int Slot(int frame, std::size_t i) const
    {
        return int((std::size_t(Each()) * i / Pixels() + std::size_t(frame * Each())) % std::size_t(colours));
    }
    Pixel At(int frame, std::size_t i) const { return CrossColour(Slot(frame, i)); }
    std::string Name() const
    {
        return std::to_string(colours) + " colours, " + std::to_string(frames) + " frames, " + std::to_string(width) +
               " x " + std::to_string(height);
    }
};

std::vector<cPicture> Pictures(bool oneFrame)
{
    std::vector<cPicture> pictures;
    for (int colours : kColourCounts)
        for (int frames : kFrameCounts)
            for (int width : kWidths) {
                if (oneFrame && frames != 1)
                    continue;
                cPicture p{colours, frames, width, 2};
                p.height = std::max(2, (p.Each() + width - 1) / width);
                pictures.push_back(p);
            }
    return pictures;
}

// The picture's frames at kRate.
struct cPictureFrames : MovieSequence {
    explicit cPictureFrames(cPicture const& p) : picture(p)
    {
        mWidth = p.width;
        mHeight = p.height;
        mFrameCount = p.frames;
        mFrameRate = kRate;
        mPixelAspect = 1;
        mUser = this;
        mRead = [](MovieSequence* s, int n, RGBABlock* b) {
            auto const* self = static_cast<cPictureFrames*>(s->mUser);
            if (n < 0 || n >= s->mFrameCount)
                return cFrameRead::Failed();
            for (std::size_t i = 0; i < self->picture.Pixels(); ++i)
                b->pixels[i] = self->picture.At(n, i);
            return cFrameRead::Read();
        };
    }
    cPicture picture;
};

// What a mode's files hold of the colours.
enum class eHolds {
    kAll,     // every colour as it is
    kIndexed, // a palette: exact for no more colours than its entries, else within the dither's error
    kLossy,   // a lossy codec: within its stated error
    kAlpha,   // the alpha as grey: white, the pictures being opaque
    kGrey,    // a grey of each colour
};

// The stated error of a lossy codec: pixels 8 or more from any change of
// colour (a JPEG block or a 4:2:0 chroma sample away from an edge) within
// `interior` of their colour. Near edges the codecs' errors are theirs to
// choose (ringing, chroma bleeding): nothing is stated there.
struct cLoss {
    int interior = 0;
};
// JPEG at quality 80 or more: a flat block keeps its mean to the quantised DC
// term (under a level at quality 80) and loses nothing else but the YCbCr
// rounding; the chroma of the 4:2:0 samples bleeds only near edges. (Every
// case of the cross comes back within 1.)
constexpr cLoss kJpegLoss{2};
// The movie codecs' lossy forms at the first-start quality (50): H.264 at
// CRF 25.5 and Photo-JPEG at q 16 in 4:2:0 (4:4:4 for an odd side), ProRes
// 4444 in 10-bit 4:4:4: flat areas come back within their YCbCr rounding and
// the quantiser's step on their mean; edges bleed. (Every case within 2.)
constexpr cLoss kMovieLoss{3};

struct cMode {
    std::string name;
    int kind = 0;
    bool still = true; // a still save of the one frame, else a saver given the frames
    eHolds holds = eHolds::kAll;
    int entries = 0;      // kIndexed
    bool perFrame = true; // kIndexed: a palette of each image, else of the sequence
    bool dither = false;  // kIndexed
    cLoss loss;           // kLossy
    std::function<void()> set; // the settings of the mode
    int saver = -1;            // the saver list's entry
    cSaverMode saverMode{0, cSaverMode::RGB, cSaverMode::ImagePalette, false, 0, 0, cSaverMode::Premultiplied, -1};
};

// The process-wide settings the modes change, put back when it ends.
class cKeptSettings {
public:
    cKeptSettings()
        : mInts{IlbmPalMode, IlbmDitherMode, IlbmNumColor, PCXPalMode, PCXDitherMode, PCXNumColor, BMPPalMode,
                BMPDitherMode, BMPNumColor, PNGPalMode, PNGDitherMode, PNGNumColor, GifPalMode, GifDitherMode,
                GifNumColor, FliPalMode, FliDitherMode, FliNumColor, gJPegPower, DModeSun},
          mTga(GetTGACompression()), mMode(GetFileMode()), mAlpha(GetAlphaSaveMode()), mMovie(MovieCompression())
    {
    }
    ~cKeptSettings()
    {
        int* const settings[] = {&IlbmPalMode,   &IlbmDitherMode, &IlbmNumColor,  &PCXPalMode,    &PCXDitherMode,
                                 &PCXNumColor,   &BMPPalMode,     &BMPDitherMode, &BMPNumColor,   &PNGPalMode,
                                 &PNGDitherMode, &PNGNumColor,    &GifPalMode,    &GifDitherMode, &GifNumColor,
                                 &FliPalMode,    &FliDitherMode,  &FliNumColor,   &gJPegPower,    &DModeSun};
        for (std::size_t i = 0; i < std::size(settings); ++i)
            *settings[i] = mInts[i];
        SetTGACompression(mTga);
        SetFileMode(mMode);
        SetAlphaSaveMode(mAlpha);
        SetMovieCompression(mMovie);
    }
    cKeptSettings(cKeptSettings const&) = delete;
    cKeptSettings& operator=(cKeptSettings const&) = delete;

private:
    std::vector<int> mInts;
    int mTga;
    int mMode;
    eAlphaMode mAlpha;
    cMovieCompression mMovie;
};

// The 8-bit formats' palette words the cross takes: a palette of the image
// (global) or its own (local), dithered or not, of 256 colours and of the
// fewest (16); and 24 and 32 bits.
struct cPaletteWords {
    int palette, dither, count;
};
constexpr cPaletteWords kPaletteWords[] = {{2, 0, 256}, {2, 1, 256}, {3, 0, 256}, {3, 1, 256},
                                           {3, 1, 16},  {4, 0, 256}, {5, 0, 256}};
// The other rows' option words: their first settings, flags and depths; a
// JPEG at its first quality (100) and at the export's (80).
constexpr char const* kNumberWords[] = {"", "0", "1", "24", "32"};
constexpr char const* kQualityWords[] = {"", "80"};

std::string Reply(cFileFormat const& row)
{
    char text[256] = "";
    if (row.reply)
        row.reply(text, sizeof text);
    return text;
}

// The movie system's codecs: the lossless ones hold every colour.
void ForEachCodec(cMode const& base, std::vector<cMode>& modes)
{
    for (cMovieCodecInfo const& codec : AvailableMovieCodecs()) {
        cMode mode = base;
        mode.name += std::string(" ") + codec.name;
        bool const lossless = codec.codec == eMovieCodec::kAnimation || codec.codec == eMovieCodec::kPNG;
        mode.holds = lossless ? base.holds : eHolds::kLossy;
        mode.loss = kMovieLoss;
        std::function<void()> const set = base.set;
        mode.set = [set, codec = codec.codec] {
            if (set)
                set();
            cMovieCompression c;
            c.codec = codec;
            SetMovieCompression(c);
        };
        modes.push_back(std::move(mode));
    }
}

// A probe of the row's files at its current settings: its bytes.
std::string Probe(int kind, std::string const& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    cPicture const p{24, 1, 3, 8};
    Block image(AllocBlock(p.width, p.height));
    for (std::size_t i = 0; i < p.Pixels(); ++i)
        image->pixels[i] = p.At(0, i);
    SetFileMode(kind);
    if (GereSaveBlock((folder + "/probe").c_str(), image.get()) != 0)
        return {};
    std::string bytes;
    for (auto const& item : std::filesystem::directory_iterator(folder))
        bytes += nReference::ReadAll(item.path().string());
    return bytes;
}

// The still saves: each row that a save mode writes, with each distinct
// setting of its options (told apart by the reply, else by the file).
std::vector<cMode> StillModes(std::string const& scratch)
{
    std::vector<cMode> modes;
    cKeptSettings kept;
    for (cFileFormat const& row : FileFormats()) {
        if (row.writer == eWriter::kNobody || !*row.words || !ModeWritten(row.kind))
            continue;
        std::set<std::string> seen;
        auto add = [&](std::string const& options, cMode mode) {
            if (row.scanOptions)
                row.scanOptions(options.c_str());
            std::string const reply = Reply(row);
            if (!seen.insert(row.reply ? reply : Probe(row.kind, scratch)).second)
                return;
            mode.name = std::string(row.words[0]) + (row.reply ? " " + reply : options.empty() ? "" : " " + options);
            mode.kind = row.kind;
            mode.set = [&row, options] {
                if (row.scanOptions)
                    row.scanOptions(options.c_str());
            };
            if (mode.holds == eHolds::kAll && row.kind == nFileKind::kJpeg) {
                mode.holds = eHolds::kLossy;
                mode.loss = kJpegLoss;
            }
            if (row.kind == nFileKind::kMovie)
                ForEachCodec(mode, modes);
            else
                modes.push_back(std::move(mode));
        };
        // A row whose reply gives the palette words back takes them.
        char probe[64] = "";
        MakeString256Mode(probe, sizeof probe, 3, 1, 16);
        bool palettes = false;
        if (row.scanOptions && row.reply) {
            row.scanOptions(probe);
            palettes = Reply(row) == probe;
        }
        if (palettes) {
            for (cPaletteWords const& w : kPaletteWords) {
                char options[64] = "";
                MakeString256Mode(options, sizeof options, w.palette, w.dither, w.count);
                cMode mode;
                if (w.palette == 2 || w.palette == 3) {
                    mode.holds = eHolds::kIndexed;
                    mode.entries = w.count;
                    mode.dither = w.dither != 0;
                }
                add(options, mode);
            }
        } else if (row.kind == nFileKind::kJpeg) {
            for (char const* options : kQualityWords)
                add(options, cMode());
        } else {
            for (char const* options : kNumberWords)
                if (*options == 0 || row.scanOptions)
                    add(options, cMode());
        }
    }
    return modes;
}

// The savers: each entry of the list with each mode of its options; the
// 8-bit mode with a palette of the sequence or of each image, dithered or not,
// of 256 colours, and of 16 dithered.
std::vector<cMode> SaverModes()
{
    std::vector<cMode> modes;
    cSaverInfoList const& list = FileSaverList();
    using M = cSaverMode;
    for (int i = 0; i < list.Count(); ++i) {
        std::unique_ptr<cFileFormatSaver> saver(list[i]->NewSaver());
        cSaverMode const first = saver->Mode();
        for (M::eSaverMode const bit : {M::Indexed, M::RGB, M::RGBA, M::AlphaChannel, M::Grey}) {
            if (!(first.ModesAvailable() & bit))
                continue;
            struct cVariant {
                M::eSaverModePalette palette;
                bool dither;
                int count;
            };
            std::vector<cVariant> variants = {{first.ModePalette(), first.Dither(), first.PaletteCount()}};
            if (bit == M::Indexed)
                variants = {{M::SequencePalette, true, 256}, {M::SequencePalette, false, 256},
                            {M::ImagePalette, true, 256},    {M::ImagePalette, false, 256},
                            {M::SequencePalette, true, 16},  {M::ImagePalette, true, 16}};
            for (cVariant const& v : variants) {
                cMode mode;
                mode.kind = list[i]->ID();
                mode.still = false;
                mode.saver = i;
                mode.saverMode = first;
                mode.saverMode.Mode(bit);
                mode.saverMode.ModePalette(v.palette);
                mode.saverMode.Dither(v.dither);
                mode.saverMode.PaletteCount(v.count);
                mode.name = std::string("saver ") + list[i]->MBName() + " ";
                if (bit == M::Indexed) {
                    mode.holds = eHolds::kIndexed;
                    mode.entries = v.count;
                    mode.perFrame = v.palette == M::ImagePalette;
                    mode.dither = v.dither;
                    mode.name += std::string("indexed ") + (mode.perFrame ? "image" : "sequence") +
                                 (v.dither ? " dither " : " ") + std::to_string(v.count);
                } else if (bit == M::AlphaChannel) {
                    mode.holds = eHolds::kAlpha;
                    mode.name += "alpha";
                } else if (bit == M::Grey) {
                    mode.holds = eHolds::kGrey;
                    mode.name += "grey";
                } else {
                    mode.name += bit == M::RGB ? "RGB" : "RGBA";
                    if (mode.kind == nFileKind::kJpeg) {
                        mode.holds = eHolds::kLossy;
                        mode.loss = kJpegLoss;
                    }
                }
                // Movies in every codec; their other modes in the first one.
                if (mode.kind == nFileKind::kMovie && bit == M::RGB)
                    ForEachCodec(mode, modes);
                else
                    modes.push_back(std::move(mode));
            }
        }
    }
    return modes;
}

// Who reads a file back. Pillow reads most kinds (TGA files it refuses, 8-bit
// ones whose colour map has 32-bit entries, which ImageMagick misreads, go to
// ffmpeg); ffmpeg the movies (Pillow keeps an FLC's first palette for every
// frame), ILBM and DEEP files; ImageMagick PCX files (Pillow reads no 32-bit
// one) and Sun rasters (Pillow takes a 32-bit pixel as BGRX, where ImageMagick,
// ffmpeg and the format's writers store XBGR).
enum class eReader { kNone, kPil, kFfmpeg, kMagick };
eReader ReaderOf(std::string const& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (char const* e : {".png", ".gif", ".bmp", ".tif", ".tiff", ".jpg", ".jpeg", ".psd", ".tga"})
        if (ext == e)
            return eReader::kPil;
    for (char const* e : {".mov", ".flc", ".fli", ".iff", ".dip"})
        if (ext == e)
            return eReader::kFfmpeg;
    return ext == ".pcx" || ext == ".ras" ? eReader::kMagick : eReader::kNone;
}

// ffmpeg reads a DEEP file's first picture only: the frames after it of a
// DEEP movie no other program reads.
bool FirstPictureOnly(std::string const& path)
{
    return std::filesystem::path(path).extension() == ".dip";
}

bool Animated(std::string const& path)
{
    return std::filesystem::path(path).extension() == ".gif";
}

// The frames a reading program gave of a file: their size, count, the rate
// they say (0: none) and straight RGBA, one after another.
struct cDecoded {
    int width = 0, height = 0, frames = 0;
    double rate = 0;
    std::string rgba;
    void Frames()
    {
        std::size_t const frame = std::size_t(width) * std::size_t(height) * 4;
        frames = frame ? int(rgba.size() / frame) : 0;
    }
};

// The command's standard output and errors.
std::string Said(std::string const& command)
{
    std::string out;
    nReference::Shell("{ " + command + " 2>&1; }", &out);
    return out;
}

// Pillow, one run for all the files: every frame of the movies (as shown, one
// over the other), the first picture of the others, and the rate of a movie's
// durations.
std::vector<cDecoded> ReadByPil(std::vector<std::string> const& paths, std::string const& folder)
{
    std::vector<cDecoded> decoded(paths.size());
    if (paths.empty())
        return decoded;
    std::ofstream list(folder + "/pil-list.txt");
    for (std::string const& p : paths)
        list << p << "\t" << (Animated(p) ? 1 : 0) << "\n";
    list.close();
    std::ofstream(folder + "/pil-read.py") << "import sys\n"
                                              "from PIL import Image\n"
                                              "out = open(sys.argv[2], 'wb')\n"
                                              "for line in open(sys.argv[1]).read().splitlines():\n"
                                              "    name, movie = line.split('\\t')\n"
                                              "    try:\n"
                                              "        im = Image.open(name)\n"
                                              "        n = getattr(im, 'n_frames', 1) if movie == '1' else 1\n"
                                              "        frames, total = [], 0\n"
                                              "        for f in range(n):\n"
                                              "            if movie == '1':\n"
                                              "                im.seek(f)\n"
                                              "            total += im.info.get('duration', 0)\n"
                                              "            frames.append(im.convert('RGBA').tobytes())\n"
                                              "        print(im.size[0], im.size[1], n, total)\n"
                                              "        for f in frames:\n"
                                              "            out.write(f)\n"
                                              "    except Exception:\n"
                                              "        print(0, 0, 0, 0)\n";
    std::string sizes;
    if (!nReference::Shell(std::string(nReference::kPython) + " '" + folder + "/pil-read.py' '" + folder +
                               "/pil-list.txt' '" + folder + "/pil-frames.rgba'",
                           &sizes))
        return decoded;
    std::ifstream frames(folder + "/pil-frames.rgba", std::ios::binary);
    std::istringstream in(sizes);
    for (cDecoded& d : decoded) {
        double milliseconds = 0;
        in >> d.width >> d.height >> d.frames >> milliseconds;
        if (d.frames > 1 && milliseconds > 0)
            d.rate = d.frames * 1000.0 / milliseconds;
        d.rgba.resize(std::size_t(d.width) * std::size_t(d.height) * 4 * std::size_t(d.frames));
        frames.read(d.rgba.data(), std::streamsize(d.rgba.size()));
    }
    return decoded;
}

// An FLC ends with a ring frame that leads back to the first, which ffmpeg
// shows as a frame of its own; its probe takes no side above 4096, so the
// files are read as FLC without it.
bool Flic(std::string const& path)
{
    std::string const ext = std::filesystem::path(path).extension().string();
    return ext == ".flc" || ext == ".fli";
}

// ffmpeg, one run for a batch of files: every frame as stored, and each
// stream's rate; false when a file of the batch stopped the run.
bool FfmpegBatch(std::vector<std::string> const& paths, std::size_t first, std::size_t last,
                 std::string const& folder, std::vector<cDecoded>& decoded)
{
    std::string inputs, outputs;
    for (std::size_t i = first; i < last; ++i) {
        inputs += std::string(Flic(paths[i]) ? " -f flic" : "") + " -i '" + paths[i] + "'";
        outputs += " -map " + std::to_string(i - first) + ":v:0 -fps_mode passthrough -f rawvideo -pix_fmt rgba '" +
                   folder + "/ff-" + std::to_string(i) + ".rgba'";
    }
    std::istringstream lines(Said("ffmpeg -hide_banner -nostdin -y" + inputs + outputs));
    // Each input, then its streams: "Stream #k:0...: Video: ..., WxH ..., R fps, R tbr, ...".
    std::string line;
    int input = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("Input #", 0) == 0) {
            input = std::atoi(line.c_str() + 7);
            continue;
        }
        if (line.rfind("Output #", 0) == 0)
            break;
        std::size_t const video = line.find(": Video: ");
        if (input < 0 || std::size_t(input) >= last - first || video == std::string::npos)
            continue;
        cDecoded& d = decoded[first + std::size_t(input)];
        if (d.width > 0)
            continue;
        std::istringstream words(line.substr(video + 9));
        for (std::string word; words >> word && d.width == 0;) {
            int w = 0, h = 0;
            char x = 0;
            std::istringstream size(word);
            if ((size >> w >> x >> h) && x == 'x' && w > 0 && h > 0) {
                d.width = w;
                d.height = h;
            }
        }
        // The rate, else (FLC files) the rate of the time base the demuxer takes from the file.
        std::size_t fps = line.find(" fps,");
        if (fps == std::string::npos)
            fps = line.find(" tbr,");
        if (fps != std::string::npos)
            d.rate = std::atof(line.c_str() + line.rfind(' ', fps - 1) + 1);
    }
    bool whole = true;
    for (std::size_t i = first; i < last; ++i) {
        decoded[i].rgba = nReference::ReadAll(folder + "/ff-" + std::to_string(i) + ".rgba");
        decoded[i].Frames();
        whole = whole && decoded[i].frames > 0;
    }
    return whole;
}

// ffmpeg in batches of files; a batch that a file stopped is read again file by file.
std::vector<cDecoded> ReadByFfmpeg(std::vector<std::string> const& paths, std::string const& folder)
{
    std::vector<cDecoded> decoded(paths.size());
    constexpr std::size_t kBatch = 100;
    for (std::size_t first = 0; first < paths.size(); first += kBatch) {
        std::size_t const last = std::min(paths.size(), first + kBatch);
        if (FfmpegBatch(paths, first, last, folder, decoded))
            continue;
        for (std::size_t i = first; i < last; ++i) {
            decoded[i] = cDecoded();
            FfmpegBatch(paths, i, i + 1, folder, decoded);
        }
    }
    return decoded;
}

// ImageMagick, two runs for all the files: their sizes, then the first
// picture of each, one after another.
std::vector<cDecoded> ReadByMagick(std::vector<std::string> const& paths, std::string const& folder)
{
    std::vector<cDecoded> decoded(paths.size());
    if (paths.empty())
        return decoded;
    std::string names;
    for (std::string const& p : paths)
        names += " '" + p + "[0]'";
    std::string sizes;
    std::string const all = folder + "/magick.rgba";
    if (!nReference::Shell("/usr/bin/identify -format '%w %h\\n'" + names, &sizes) ||
        !nReference::Shell(std::string(nReference::kConvert) + names + " -depth 8 'RGBA:" + all + "'"))
        return decoded;
    std::ifstream frames(all, std::ios::binary);
    std::istringstream in(sizes);
    for (cDecoded& d : decoded) {
        in >> d.width >> d.height;
        d.frames = 1;
        d.rgba.resize(std::size_t(d.width) * std::size_t(d.height) * 4);
        frames.read(d.rgba.data(), std::streamsize(d.rgba.size()));
    }
    return decoded;
}

// One save of one picture in one mode, in a folder of its own.
struct cCase {
    cMode const* mode = nullptr;
    cPicture picture;
    std::string folder;
    bool saved = false;
    std::vector<std::string> files;
    std::vector<std::string> said;
};

int Off(Pixel a, unsigned char const* rgba)
{
    return std::max({std::abs(int(nPixel::Red(a)) - rgba[0]), std::abs(int(nPixel::Green(a)) - rgba[1]),
                     std::abs(int(nPixel::Blue(a)) - rgba[2])});
}

// Which pixels of a frame have one colour 8 pixels around them (within the
// picture): each row's distance to a change, then the column's rows.
std::vector<char> Interior(cPicture const& p, int frame)
{
    int const w = p.width, h = p.height;
    auto slot = [&](int x, int y) { return p.Slot(frame, std::size_t(y) * std::size_t(w) + std::size_t(x)); };
    std::vector<int> reach(p.Pixels());
    for (int y = 0; y < h; ++y) {
        int run = 1 << 20;
        for (int x = 0; x < w; ++x) {
            run = x > 0 && slot(x, y) != slot(x - 1, y) ? 0 : run + 1;
            reach[std::size_t(y) * std::size_t(w) + std::size_t(x)] = run;
        }
        run = 1 << 20;
        for (int x = w - 1; x >= 0; --x) {
            run = x < w - 1 && slot(x, y) != slot(x + 1, y) ? 0 : run + 1;
            int& r = reach[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            r = std::min(r, run);
        }
    }
    std::vector<char> inside(p.Pixels(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool flat = true;
            for (int v = std::max(0, y - 8); v <= std::min(h - 1, y + 8) && flat; ++v)
                flat = slot(x, v) == slot(x, y) && reach[std::size_t(v) * std::size_t(w) + std::size_t(x)] >= 8;
            inside[std::size_t(y) * std::size_t(w) + std::size_t(x)] = flat;
        }
    return inside;
}

// What is wrong with a frame as read back (empty: nothing), the worst
// difference of a channel from the picture, and (lossy) the worst of the
// pixels far from any edge.
std::string Judge(cMode const& mode, cPicture const& p, int frame, unsigned char const* rgba, int* worst,
                  int* worstInside)
{
    std::size_t const n = p.Pixels();
    int const needed = mode.perFrame ? p.Each() : p.colours;
    bool const exact = mode.holds == eHolds::kAll || (mode.holds == eHolds::kIndexed && needed <= mode.entries);
    double mean[2][3] = {};
    *worst = *worstInside = 0;
    std::vector<char> const inside = mode.holds == eHolds::kLossy ? Interior(p, frame) : std::vector<char>();
    for (std::size_t i = 0; i < n; ++i) {
        Pixel const want = p.At(frame, i);
        unsigned char const* got = rgba + 4 * i;
        int const off = Off(want, got);
        *worst = std::max(*worst, off);
        auto at = [&] {
            return "pixel " + std::to_string(i) + " is " + std::to_string(got[0]) + "," + std::to_string(got[1]) + "," +
                   std::to_string(got[2]) + "," + std::to_string(got[3]);
        };
        if (got[3] != 255)
            return at() + ": not opaque";
        switch (mode.holds) {
        case eHolds::kAlpha:
            if (got[0] != 255 || got[1] != 255 || got[2] != 255)
                return at() + ", not white";
            continue;
        case eHolds::kGrey: {
            // The writer weighs 2:4:1; Rec. 601 luma is within 8 levels of that.
            double const luma = 0.299 * nPixel::Red(want) + 0.587 * nPixel::Green(want) + 0.114 * nPixel::Blue(want);
            if (got[0] != got[1] || got[1] != got[2] || std::abs(got[0] - luma) > 8)
                return at() + ", not the grey of " + std::to_string(int(luma));
            continue;
        }
        default:
            break;
        }
        if (exact && off != 0)
            return at() + " for " + std::to_string(nPixel::Red(want)) + "," + std::to_string(nPixel::Green(want)) + "," +
                   std::to_string(nPixel::Blue(want));
        if (mode.holds == eHolds::kLossy && inside[i])
            *worstInside = std::max(*worstInside, off);
        if (mode.holds == eHolds::kLossy && inside[i] && off > mode.loss.interior)
            return at() + ", off by " + std::to_string(off) + " far from any edge";
        // Where colours are lost to a palette, each pixel lies within half the
        // colours' lattice step of its colour (and the 6-bit rounding of the
        // palette) undithered, and within one and a half dithered.
        if (mode.holds == eHolds::kIndexed && !exact && mode.entries >= 256 &&
            off > (mode.dither ? 3 * kLatticeStep / 2 : kLatticeStep / 2) + 3)
            return at() + ", off by " + std::to_string(off);
        unsigned const channels[3] = {nPixel::Red(want), nPixel::Green(want), nPixel::Blue(want)};
        for (int c = 0; c < 3; ++c) {
            mean[0][c] += channels[c];
            mean[1][c] += got[c];
        }
    }
    // Where a palette loses colours, each frame's mean stays: within 3 levels
    // dithered, within half the lattice step and the rounding undithered.
    if (mode.holds == eHolds::kIndexed && !exact && mode.entries >= 256) {
        int const bound = mode.dither ? 3 : kLatticeStep / 2 + 3;
        for (int c = 0; c < 3; ++c)
            if (std::abs(mean[0][c] - mean[1][c]) / double(n) > bound)
                return "the mean of channel " + std::to_string(c) + " is " + std::to_string(mean[1][c] / double(n)) +
                       " for " + std::to_string(mean[0][c] / double(n));
    }
    return {};
}

// The run's share of the cases: every one with VELMORA_SAVE_CROSS=all (make
// save-cross), else for each mode a seeded eighth of its pictures (at least
// two); the seed is VELMORA_SAVE_CROSS_SEED, else taken from the commit checked
// out, else 1. VELMORA_SAVE_CROSS_MODES=<text> takes only the modes whose
// names hold the text.
struct cShare {
    bool all = false;
    unsigned seed = 1;
    std::string modes;

    cShare()
    {
        char const* const whole = std::getenv("VELMORA_SAVE_CROSS");
        all = whole && std::string(whole) == "all";
        if (char const* const only = std::getenv("VELMORA_SAVE_CROSS_MODES"))
            modes = only;
        std::string head;
        if (char const* const given = std::getenv("VELMORA_SAVE_CROSS_SEED"))
            seed = unsigned(std::strtoul(given, nullptr, 10));
        else if (nReference::Shell("git -C '" VELMORA_SOURCE_DIR "' rev-parse HEAD", &head) && head.size() >= 7)
            seed = unsigned(std::strtoul(head.substr(0, 7).c_str(), nullptr, 16) % 99999 + 1);
    }
    // The pictures of the mode (its number) this run takes.
    std::vector<cPicture> Of(cMode const& mode, int number) const
    {
        std::vector<cPicture> pictures = Pictures(mode.still);
        if (!modes.empty() && mode.name.find(modes) == std::string::npos)
            return {};
        if (all)
            return pictures;
        std::mt19937 random(seed * 7919u + unsigned(number));
        std::shuffle(pictures.begin(), pictures.end(), random);
        pictures.resize(std::max<std::size_t>(2, pictures.size() / 8));
        return pictures;
    }
};

} // namespace nSaveCross

class SaveCross : public nSaveRoads::SaveRoads {};

TEST_F(SaveCross, EveryModeGivesBackItsColours)
{
    using namespace nSaveCross;
    if (!nReference::HasPil() || !nReference::HasConvert() || !nReference::Shell("ffmpeg -version"))
        GTEST_SKIP() << "Pillow (python3-pil), ImageMagick or ffmpeg is not installed";
    auto const start = std::chrono::steady_clock::now();
    cKeptSettings kept;
    std::vector<cMode> modes = StillModes(mFolder / "probe");
    std::vector<cMode> const savers = SaverModes();
    modes.insert(modes.end(), savers.begin(), savers.end());
    cShare const share;
    std::vector<cCase> cases;
    for (std::size_t m = 0; m < modes.size(); ++m)
        for (cPicture const& picture : share.Of(modes[m], int(m)))
            cases.push_back(cCase{&modes[m], picture, {}, false, {}, {}});
    std::printf("%s of the cases, seed %u (VELMORA_SAVE_CROSS_SEED; VELMORA_SAVE_CROSS=all for every case)\n",
                share.all ? "all" : "a share", share.seed);

    // Every save, each in a folder of its own.
    std::string const root = mFolder / "cross";
    int number = 0;
    for (cCase& c : cases) {
        c.folder = root + "/" + std::to_string(number++);
        std::filesystem::create_directories(c.folder);
        cMode const& mode = *c.mode;
        std::size_t const heard = mWarnings.size();
        cPictureFrames frames(c.picture);
        SetMovieCompression(cMovieCompression());
        if (mode.still) {
            SetFileMode(mode.kind);
            mode.set();
            Block image(AllocBlock(c.picture.width, c.picture.height));
            c.saved = frames.mRead(&frames, 0, image.get()).read &&
                      GereSaveBlock((c.folder + "/pic").c_str(), image.get()) == 0;
        } else {
            if (mode.set)
                mode.set();
            std::unique_ptr<cFileFormatSaver> saver(FileSaverList()[mode.saver]->NewSaver());
            cSaverMode const before = saver->Mode();
            saver->Mode() = mode.saverMode;
            saver->FileName(nSaveRoads::W(c.folder + "/pic"));
            c.saved = saver->Open() && saver->Save(&frames) && saver->Close();
            saver->Mode() = before;
        }
        c.said.assign(mWarnings.begin() + long(heard), mWarnings.end());
        for (auto const& item : std::filesystem::directory_iterator(c.folder))
            c.files.push_back(item.path().string());
        std::sort(c.files.begin(), c.files.end());
    }
    auto const written = std::chrono::steady_clock::now();

    // Every file read back, each kind by its reader, each reader run once or in batches.
    std::map<eReader, std::vector<std::string>> byReader;
    for (cCase const& c : cases)
        for (std::string const& f : c.files)
            byReader[ReaderOf(f)].push_back(f);
    std::map<std::string, cDecoded> decoded;
    auto keep = [&](eReader reader, std::vector<cDecoded> read) {
        for (std::size_t i = 0; i < read.size(); ++i)
            decoded[byReader[reader][i]] = std::move(read[i]);
    };
    keep(eReader::kPil, ReadByPil(byReader[eReader::kPil], mFolder.Path()));
    for (std::string const& f : byReader[eReader::kPil])
        if (decoded[f].frames == 0 && std::filesystem::path(f).extension() == ".tga")
            byReader[eReader::kFfmpeg].push_back(f);
    keep(eReader::kFfmpeg, ReadByFfmpeg(byReader[eReader::kFfmpeg], mFolder.Path()));
    keep(eReader::kMagick, ReadByMagick(byReader[eReader::kMagick], mFolder.Path()));
    auto const read = std::chrono::steady_clock::now();

    // Every frame against its picture.
    std::map<std::string, int> worst, worstInside;
    std::set<std::string> unread;
    for (cCase const& c : cases) {
        cMode const& mode = *c.mode;
        cPicture const& p = c.picture;
        std::string const what = mode.name + ", " + p.Name();
        if (!c.saved) {
            ADD_FAILURE() << what << ": not saved" << (c.said.empty() ? ", nothing said" : ": " + c.said.front());
            continue;
        }
        bool const movie = nFileKind::IsMovie(mode.kind);
        std::size_t const files = movie ? 1 : std::size_t(p.frames);
        if (c.files.size() != files) {
            ADD_FAILURE() << what << ": " << c.files.size() << " files, not " << files;
            continue;
        }
        if (ReaderOf(c.files[0]) == eReader::kNone) {
            unread.insert(mode.name);
            continue;
        }
        bool const first = movie && FirstPictureOnly(c.files[0]);
        if (first && p.frames > 1)
            unread.insert(mode.name + " (after the first frame)");
        // An FLC's ring frame, read as a frame after the last, is the first again.
        int const ring = movie && Flic(c.files[0]) ? 1 : 0;
        for (int f = 0; f < (first ? 1 : p.frames + ring); ++f) {
            cDecoded const& d = decoded[c.files[movie ? 0 : std::size_t(f)]];
            if (d.width != p.width || d.height != p.height ||
                d.frames != (movie && !first ? p.frames + ring : 1)) {
                ADD_FAILURE() << what << ": read as " << d.frames << " frames of " << d.width << " x " << d.height;
                break;
            }
            auto const* rgba = reinterpret_cast<unsigned char const*>(d.rgba.data()) +
                               p.Pixels() * 4 * std::size_t(movie ? f : 0);
            int off = 0, offInside = 0;
            std::string const wrong = Judge(mode, p, f % p.frames, rgba, &off, &offInside);
            worst[mode.name] = std::max(worst[mode.name], off);
            if (mode.holds == eHolds::kLossy)
                worstInside[mode.name] = std::max(worstInside[mode.name], offInside);
            if (!wrong.empty()) {
                ADD_FAILURE() << what << ", frame " << f << ": " << wrong;
                break;
            }
        }
        if (movie && !first && p.frames > 1) {
            EXPECT_NEAR(decoded[c.files[0]].rate, kRate, 0.01) << what;
        }
    }
    auto const judged = std::chrono::steady_clock::now();
    for (auto const& [name, far] : worst)
        std::printf("%-50s worst %d%s\n", name.c_str(), far,
                    worstInside.count(name) ? (", far from edges " + std::to_string(worstInside[name])).c_str() : "");
    for (std::string const& name : unread)
        std::printf("%s: no other program reads these files\n", name.c_str());
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    std::printf("%zu modes, %zu saves; %zu files read by Pillow, %zu by ffmpeg, %zu by ImageMagick; "
                "%.1f s writing, %.1f s reading, %.1f s judging\n",
                modes.size(), cases.size(), byReader[eReader::kPil].size(), byReader[eReader::kFfmpeg].size(),
                byReader[eReader::kMagick].size(), seconds(start, written), seconds(written, read),
                seconds(read, judged));
}

namespace nSaveCross {

// A project of the pictures' frames, current: its layer's images.
cMultiProject* ProjectOf(int width, int height, std::vector<std::vector<Pixel>> const& frames)
{
    cMultiProject* project = MultiProject_NewEx(width, height, "movie", kRate, 1.0, 0, 0);
    if (!project)
        return nullptr;
    // An animation layer on top of the page, of as many images as frames.
    cLayer* layer = PUNewLayerEx(project, nullptr, 2);
    if (!layer || !layer->mAnim)
        return nullptr;
    for (std::size_t f = 1; f < frames.size(); ++f)
        layer->AddImage(layer->Stop());
    EXPECT_TRUE(layer->SetRange(0, int(frames.size()) - 1));
    Block image(AllocBlock(width, height));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        std::copy(frames[f].begin(), frames[f].end(), image->pixels);
        if (!layer->mAnim->PutImage(image.get(), int(f), 0))
            return nullptr;
    }
    return project;
}

} // namespace nSaveCross

// The GIF save mode at its first settings, a sequence saved as a script's
// vl_savesequence saves it: every frame of a movie of no more than 256
// colours comes back in its colours, whatever its width, with one palette for
// the movie and with one for each frame: four frames of six rectangles of
// their own colours, a 4097-wide movie of 15 colours, a ball over a sky.
TEST_F(SaveCross, GifMoviesKeepEveryFramesColours)
{
    using namespace nSaveCross;
    if (!nReference::Shell("ffmpeg -version"))
        GTEST_SKIP() << "ffmpeg is not installed";
    cKeptSettings kept;
    struct cMovie {
        std::string name;
        int width, height;
        std::vector<std::vector<Pixel>> frames;
    };
    std::vector<cMovie> movies;
    {
        cMovie m{"rectangles", 640, 480, {}};
        for (int f = 0; f < 4; ++f) {
            std::vector<Pixel> frame(std::size_t(m.width) * std::size_t(m.height));
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x)
                    frame[std::size_t(y) * std::size_t(m.width) + std::size_t(x)] = CrossColour(2 + 6 * f + x / 214 + 3 * (y / 240));
            m.frames.push_back(frame);
        }
        movies.push_back(m);
    }
    {
        cMovie m{"wide", 4097, 5, {}};
        for (int f = 0; f < 4; ++f) {
            std::vector<Pixel> frame(std::size_t(m.width) * std::size_t(m.height));
            for (std::size_t i = 0; i < frame.size(); ++i)
                frame[i] = CrossColour(int((i % 4097 * 15 / 4097 + std::size_t(f)) % 15));
            m.frames.push_back(frame);
        }
        movies.push_back(m);
    }
    {
        cMovie m{"ball", 64, 48, {}};
        for (int f = 0; f < 8; ++f) {
            std::vector<Pixel> frame(std::size_t(m.width) * std::size_t(m.height), CrossColour(0));
            int const cx = 8 + 6 * f, cy = 40 - std::abs(28 - 8 * f);
            for (int y = 0; y < m.height; ++y)
                for (int x = 0; x < m.width; ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 36)
                        frame[std::size_t(y) * std::size_t(m.width) + std::size_t(x)] =
                            (x - cx) + (y - cy) < 0 ? nPixel::Make(255, 250, 80, 60) : nPixel::Make(255, 200, 40, 30);
            m.frames.push_back(frame);
        }
        movies.push_back(m);
    }
    SetFileMode(nFileKind::kGif);
    std::vector<std::string> paths;
    cSaverMode const first = cSaverGif::sgMode;
    for (bool perFrame : {false, true}) {
        cSaverGif::sgMode.ModePalette(perFrame ? cSaverMode::ImagePalette : first.ModePalette());
        for (cMovie const& m : movies) {
            ASSERT_NE(ProjectOf(m.width, m.height, m.frames), nullptr) << m.name;
            paths.push_back(mFolder / (m.name + (perFrame ? "-own.gif" : ".gif")));
            EXPECT_EQ(GereSaveSequence(paths.back().c_str()), 1) << paths.back();
        }
    }
    cSaverGif::sgMode = first;
    std::vector<cDecoded> const read = ReadByFfmpeg(paths, mFolder.Path());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        cMovie const& m = movies[k % movies.size()];
        cDecoded const& d = read[k];
        ASSERT_EQ(d.width, m.width) << paths[k];
        ASSERT_EQ(d.height, m.height) << paths[k];
        ASSERT_EQ(d.frames, int(m.frames.size())) << paths[k];
        EXPECT_NEAR(d.rate, kRate, 0.01) << paths[k];
        for (std::size_t f = 0; f < m.frames.size(); ++f) {
            auto const* rgba = reinterpret_cast<unsigned char const*>(d.rgba.data()) + m.frames[f].size() * 4 * f;
            int worst = 0;
            std::size_t at = 0;
            for (std::size_t i = 0; i < m.frames[f].size(); ++i)
                if (int const off = Off(m.frames[f][i], rgba + 4 * i); off > worst) {
                    worst = off;
                    at = i;
                }
            EXPECT_EQ(worst, 0) << paths[k] << " frame " << f << " pixel " << at;
        }
    }
}
