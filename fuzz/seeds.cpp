// Writes the seeds of the fuzz harnesses, each made by the program's own writers
// where it has one: fuzz_seeds <folder> (tests/data/fuzz). Small on purpose.
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/mbstring.h"
#include "core/point2d.h"
#include "core/profile.h"
#include "formats/alphamode.h"
#include "formats/jpegfile.h"
#include "formats/pngfile.h"
#include "formats/tiffmodule.h"
#include "formats/deep.h"
#include "formats/deepmovie.h"
#include "formats/fibo.h"
#include "formats/formatshooks.h"
#include "formats/gif.h"
#include "formats/ilbm.h"
#include "formats/bytepack.h"
#include "formats/psd.h"
#include "formats/savesettings.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/stack.h"
#include "keyframes/keyedit.h"
#include "keyframes/keylist.h"
#include "keyframes/keysettings.h"
#include "keyframes/motionpaths.h"
#include "pluginhost/rexxmsg.h"
#include "project/cliplist.h"
#include "formats/deeppack.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "core/fiofile.h"
#include "raster/rgbablock.h"
#include "tests/playback/flcbuilder.h"
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::string;

// Builds small input files and stores each as <folder>/<harness>/<name>. A builder makes its bytes
// in memory, or lets a format writer fill a scratch file and reads that back, then hands them to
// Write. main sets the target folder below before the first builder runs, since Write and Footage
// both use it. The order matters: Footage reads back the GIF and DEEP movies that ImageFiles has
// stored. Some builders also change process-wide state, such as the image cache, the alpha save
// mode, the format hooks and the current project.
std::string sgFolder;

// The harness folder is made on demand. The answer of mkdir is let go because the folder exists
// from the second seed on; the parent must exist already, as mkdir makes one level only. A failed
// open and a failed write both leave the stream in a failed state, so the one test after the write
// covers both. An existing seed of the same name is replaced.
void Write(std::string const& harness, std::string const& name, Bytes const& bytes)
{
    std::string const folder = sgFolder + "/" + harness;
    ::mkdir(folder.c_str(), 0755);
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
        std::exit(1);
    }
}

// A file that cannot be opened gives an empty string, not an error. Callers that need a file must
// test for that themselves, as the seed lambda in ImageFiles does.
Bytes ReadFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two bytes, high byte first, and only the low 16 bits of v: 200 becomes 00 C8, and 0x8005 becomes
// 80 05.
Bytes Word(unsigned v)
{
    return Bytes{char((v >> 8) & 0xff), char(v & 0xff)};
}

// The configuration as the bytes its file would hold. The memory file is closed before its data is
// taken, and the bytes are copied out because the memory file goes when the function returns. A
// save error is deleted unread.
Bytes Saved(cFileConfig& config)
{
    cFileMemory out;
    cError::Delete(config.SaveFile(&out));
    out.Close();
    return Bytes(reinterpret_cast<char const*>(out.Data()), std::size_t(out.Size()));
}

// The result is a copy made while the temporary still exists, so it stays valid after the return.
Bytes Text(cWString const& text)
{
    return cMBString(text).Chars();
}

// A row of n pixels: a gradient with runs.
std::vector<Pixel> Row(int n)
{
    // For n = 200, pixels 0 to 99 differ from their neighbours, because 255 - i changes at each
    // step, and pixels 100 to 199 are all one colour. A packer thus meets a stretch without
    // repeats followed by one long run.
    std::vector<Pixel> row(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        row[std::size_t(i)] = i < n / 2 ? nPixel::Make(255, i * 7, 255 - i, i * 3) : nPixel::Make(128, 64, 32, 16);
    return row;
}

// The buffer has the size DeepPackBound gives for the row, which must be asked before packing; the
// result is then cut to the n bytes DeepPack says it used.
Bytes Packed(std::vector<Pixel> const& row)
{
    std::vector<signed char> out(std::size_t(DeepPackBound(int(row.size()))));
    int const n = DeepPack(row.data(), out.data(), int(row.size()));
    return Bytes(reinterpret_cast<char const*>(out.data()), std::size_t(n));
}

// One preference file with values given as text, whole number, fraction, flag, point and colour,
// spread over three sections, and one word with a letter outside ASCII.
void Configs()
{
    cFileConfig config;
    config.Set(L"Main", L"CacheSize", L"-1.000000");
    config.Set(L"Main", L"Width", 640);
    config.Set(L"Main", L"Ratio", 1.25);
    config.Set(L"Main", L"Shown", true);
    config.Set(L"Tools", L"Point", cPoint2D(0.5, 2.0));
    config.SetPixel(L"Tools", L"Colour", nPixel::Make(255, 10, 20, 30));
    config.Set(L"Startup", L"language", L"fran\u00e7ais");
    Write("config", "prefs", Saved(config));
}

// Keyframe files: a motion path as the program saves it, one parameter under a
// prefix, and texts a hand could have damaged.
void KeyFiles()
{
    // The position is set before the values because setval is given none. Each of the three keys
    // gets its own place: f = 12 gives (120, 17), and that middle key is the one with the pen
    // value 0.
    KeyFrame* path = kfAllocKeyFrame("walk");
    KeyList* l = path->list;
    for (int f : {0, 12, 25}) {
        l->ops.changepos(l, f, 0);
        l->ops.setval(l, kPathPosition, 10.0 * f, 5.0 + f, 0.0);
        l->ops.setval(l, kPathPen, f == 12 ? 0 : 1);
        l->ops.setval(l, kPathOpacity, 0.5);
    }
    l->ops.setmode(l, kPathPosition, ePathSmooth);
    cFileConfig config;
    KeyListSave(l, &config, "KeyFrames");
    Write("keyfiles", "path", Saved(config));
    // l came from path, so the list is saved before the path goes and is not used afterwards; p
    // below is a separate list with its own FreeKeyList.
    delete path;

    // Parameters 2 and 6 are saved under the prefixes p2_ and p6_, the same pairs that the
    // keyfiles harness passes to LoadParam. Change them in both places, or that harness no longer
    // finds these entries.
    KeyList* p = NewKeyList("stack", "KeyFrames");
    p->ops.addparams(p, 2, "scale", 1, 1.0);
    p->ops.addparams(p, 6, "colour", 2, 255.0, 0.0, 0.0, 255.0);
    p->ops.changepos(p, 4, 0);
    p->ops.setval(p, 2, 0.25);
    p->ops.setval(p, 6, 0.0, 0.0, 255.0, 255.0);
    cFileConfig one;
    one.Set(L"KeyFrames", L"KeyListNameID", L"KeyFrames");
    p->SaveParam(&one, cWString(L"KeyFrames"), cWString(L"p2_"), 2);
    p->SaveParam(&one, cWString(L"KeyFrames"), cWString(L"p6_"), 6);
    Write("keyfiles", "param", Saved(one));
    FreeKeyList(p);

    // Written by hand, since a list would not save such values: nan, 1e308 ahead of -1e308, and
    // 99999999999, which does not fit 32 bits. The entries also differ in length, from two numbers
    // to seven. The harness aborts if the loaded keys are not finite and ascending.
    Write("keyfiles", "damaged",
          "[KeyFrames]\nkeylistnameid=keyframes\nkp0_id=2\nke0_0=nan 1 2\nke0_1=1e308 5 0 0 0 0 0\n"
          "ke0_2=-1e308 -5\nke0_3=+3 99999999999 1 0\nkp1_id=7\nke1_0=1 2 3 4 5\nkp2_id=4\nke2_0=2 3 1 0 0 0 0\n");
}

// Three forms of a curve, told apart by the first byte: 0 for the text of ToString, 1 for
// configuration keys, 2 for a saved file. Save is given the path without an extension, and the
// file is read back with ".prf" added. When Save fails, the third seed is left out without a
// message.
void Curves(std::string const& dir)
{
    cProfile smooth(7);
    Write("curve", "text", Bytes(1, '\0') + Text(smooth.ToString()));
    cFileConfig config;
    cProfile polynomial(9);
    polynomial.SaveSub(&config, L"Curve", L"");
    Write("curve", "keys", Bytes(1, '\1') + Saved(config));
    std::string const prf = dir + "/curve";
    if (polynomial.Save(cWString(prf.c_str(), cWString::eUTF8))) {
        Write("curve", "file", Bytes(1, '\2') + ReadFile(prf + ".prf"));
        std::remove((prf + ".prf").c_str());
    }
}

// The pixel count goes in front of the packed bytes. The rledecode harness takes it modulo 4097,
// so 200 stays 200, and then takes two density bytes, here 128 and 0; the deeppack seeds have no
// density bytes.
void Rows()
{
    std::vector<Pixel> const row = Row(200);
    Write("rledecode", "row", Word(200) + Bytes{char(128), '\0'} + Packed(row));
    Write("deeppack", "row", Word(200) + Packed(row));
    // Sixty-four equal pixels, so that the packed row is nothing but repetition.
    std::vector<Pixel> const flat(64, nPixel::Make(255, 1, 2, 3));
    Write("deeppack", "flat", Word(64) + Packed(flat));
}

// Each seed is a name, one 0 byte and a pattern, which the namepattern harness splits at the first
// 0. The separator is built as Bytes(1, 0) because a literal holding just a 0 byte would append
// nothing. The fourth name has the single byte E9 before the dot, which is not valid UTF-8.
void Patterns()
{
    char const* const pairs[][2] = {
        {"photo.png", "*.png"}, {"NOTE.TXT", "*.txt"}, {"frame07.tif", "frame[0-9]{2}.(tif|png)"},
        {"caf\xe9.png", "caf?.png"}, {"aab", "a+b"},
    };
    int i = 0;
    for (auto const& p : pairs)
        Write("namepattern", "pair" + std::to_string(i++), Bytes(p[0]) + Bytes(1, '\0') + p[1]);
}

void Pngs(std::string const& dir)
{
    std::string const path = dir + "/seed.png";
    // Alpha grows with x from 0 to 240 while green depends on y alone and blue is fixed, so many
    // pixels have a colour above their alpha: at x = 0, y = 7 alpha is 0, green 112 and blue 40.
    // The png harness checks that loaded pixels never have this.
    RGBABlock* block = AllocBlock(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            block->pixels[y * 16 + x] = nPixel::Make(x * 16, x * 8, y * 16, 40);
    if (SavePNG32(path.c_str(), block))
        Write("png", "gradient", ReadFile(path));
    rgbablock_free(block);
    // The smallest picture, one opaque white pixel. It goes to the same scratch path, after the
    // first picture has been read back and its block freed.
    block = AllocBlock(1, 1);
    block->pixels[0] = nPixel::Make(255, 255, 255, 255);
    if (SavePNG32(path.c_str(), block))
        Write("png", "pixel", ReadFile(path));
    rgbablock_free(block);
    std::remove(path.c_str());
}

// TIFF files of each layout, JPEG files bare and wrapped, PNG files of each form,
// save-mode texts.
void Codecs(std::string const& dir)
{
    RGBABlock* block = AllocBlock(12, 9);
    // The left half is opaque, the right half has alpha 128. Colours stay at or below alpha on
    // both sides: on the right red is 100, green at most 8 * 14 = 112 and blue 60, so the pixels
    // are valid as premultiplied ones.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            block->pixels[y * 12 + x] = nPixel::Make(x < 6 ? 255 : 128, x * 20 * (x < 6 ? 1 : 0) + (x < 6 ? 0 : 100), y * 14, 60);
    std::string const path = dir + "/seed";
    Tiff_Open(&PIFile_tiff);
    // This points into the module's own data, so it is taken after Tiff_Open and must not be used
    // once Tiff_Close has run.
    auto* settings = &static_cast<cTiffData*>(PIFile_tiff.data)->save;
    EMPILayer layer;
    layer.width = 12;
    layer.height = 9;
    // The layer borrows the block's pixels, and the icon, copied from the layer, borrows them too
    // with only the first four rows counted. The block must therefore outlive every save below.
    layer.pixels = block->pixels;
    EMPILayer icon = layer;
    icon.height = 4;
    // The alpha save mode is a global setting that lasts until the next call, so each group of
    // saves sets its own: premultiplied for the four layouts, none for the "rgb" file, then
    // NoPreMultiply for what follows.
    SetAlphaSaveMode(PreMultiply);
    for (int layout = 0; layout < 4; ++layout) {
        settings->layout = layout;
        // Layouts 0, 1, 2 and 3 get compressions 0, 1, 2 and 0, and only layout 1 is saved with
        // the icon. A save that does not return 0 simply yields no seed.
        settings->compression = layout % 3;
        if (Tiff_Save(&PIFile_tiff, path.c_str(), &layer, layout == 1 ? &icon : nullptr) == 0)
            Write("tifffile", "layout" + std::to_string(layout), ReadFile(path));
    }
    SetAlphaSaveMode(NoAlpha);
    if (Tiff_Save(&PIFile_tiff, path.c_str(), &layer, nullptr) == 0)
        Write("tifffile", "rgb", ReadFile(path));
    SetAlphaSaveMode(NoPreMultiply);
    Tiff_Close(&PIFile_tiff);
    if (JPegcMain(80, path.c_str(), block)) {
        Bytes const jpeg = ReadFile(path);
        Write("jpegfile", "rgb", jpeg);
        // Four letters and 124 zero bytes put 128 bytes in front of the same JPEG data.
        Write("jpegfile", "fspa", "FSPA" + Bytes(124, '\0') + jpeg);
    }
    if (SavePNG24(path.c_str(), block))
        Write("pngfile", "rgb", ReadFile(path));
    if (write_png32(path.c_str(), block, 1, 1, NoPreMultiply))
        Write("pngfile", "interlaced", ReadFile(path));
    unsigned char indices[12 * 9];
    // The indices run 0, 1, 2 and repeat, which keeps them within the three colours passed; those
    // colours are the first three pixels of the block.
    for (int i = 0; i < 12 * 9; ++i)
        indices[i] = static_cast<unsigned char>(i % 3);
    if (SavePNG8(path.c_str(), indices, 12, 9, block->pixels, 3))
        Write("pngfile", "palette", ReadFile(path));
    rgbablock_free(block);
    std::remove(path.c_str());
    int i = 0;
    for (char const* text : {"jpeg 75", "ilbm b24 nodither 256", "png dither 8", "mode=15", "tga 1", "bmp local 300"})
        Write("savemode", "text" + std::to_string(i++), text);
}

// RIFF WAVE of 16-bit samples (the format sound files most often have).
void Sounds()
{
    auto wav = [](int channels, int rate, int bits, int frames) {
        // Size of the sample data alone: mono16 has 200 * 1 * 16 / 8 = 400 bytes, stereo8 has 150
        // * 2 * 8 / 8 = 300.
        int const bytes = frames * channels * bits / 8;
        // The n low bytes of v, lowest first, as RIFF wants them and opposite to Word: 8000 in
        // four bytes is 40 1F 00 00.
        auto le = [](unsigned v, int n) {
            Bytes b;
            for (int i = 0; i < n; ++i)
                b.push_back(char((v >> (8 * i)) & 0xff));
            return b;
        };
        // A RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk
        // and 8 of the data chunk's header make 36, plus the samples. For mono16 that is 436.
        Bytes b = "RIFF" + le(unsigned(36 + bytes), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(unsigned(channels), 2)
                  + le(unsigned(rate), 4) + le(unsigned(rate * channels * bits / 8), 4)
                  + le(unsigned(channels * bits / 8), 2) + le(unsigned(bits), 2) + "data" + le(unsigned(bytes), 4);
        // The samples follow a fixed rule, not random numbers, so each run writes the same file.
        for (int i = 0; i < bytes; ++i)
            b.push_back(char((i * 37) & 0xff));
        return b;
    };
    Write("sound", "mono16", wav(1, 8000, 16, 200));
    Write("sound", "stereo8", wav(2, 11025, 8, 150));
}

void LocalTables()
{
    // Read from the source tree, whose path is fixed at build time; if the table cannot be opened
    // there, the seed comes out empty.
    Write("localtable", "velmora", ReadFile(VELMORA_SOURCE_DIR "/resources/data/velmora.loc"));
    // Starts with the UTF-8 byte order mark. Entry 1000, one of the numbers the localtable harness
    // looks up, holds a two-byte letter, escaped quotes, an escaped line break and a backslash
    // that continues the text on the next line.
    Write("localtable", "utf8", "\xEF\xBB\xBF$52 \"106\"\n$1000 \"M\xC3\xA9moire \\\"pleine\\\"\\n\\\n  suite\"\n");
}

void Records()
{
    // The cache is set up before the sequence is made. Without it there is nothing to seed, so a
    // failure ends the program.
    SetCacheMemSize(std::int64_t(64) << 20);
    if (InitCaches() != 1 || ResizeCache() != 1)
        std::exit(1);
    cPackAnim sequence(cWString(), 128, 64, 1.0);
    RGBABlock* block = AllocBlock(128, 64);
    // The left half is a board of 16 x 16 squares, four across and four down, with red and green
    // at 0, 64, 128 or 192; the right half is one flat colour.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            block->pixels[y * 128 + x] = x < 64 ? nPixel::Make(255, x / 16 * 64, y / 16 * 64, 0) : nPixel::Make(255, 9, 9, 9);
    // Both images come from the same block; the third position is added by NewImage without any
    // pixels being passed. The block can be freed after that, since the records are read from the
    // sequence.
    if (!sequence.PutNewImage(block, 0, 0) || !sequence.PutNewImage(block, 1, 0))
        std::exit(1);
    sequence.NewImage(2);
    rgbablock_free(block);
    // The first byte is even, which makes the rawimage harness read records. They follow one
    // another with nothing between, because the harness expects a four-byte size straight after
    // the bytes of the record before.
    Bytes records(1, '\0');
    for (int pos = 0; pos < sequence.Count(); ++pos) {
        cFileMemory out;
        FIOFile file{&out};
        if (sequence.GetRawImage(pos, &file) != 1)
            std::exit(1);
        out.Close();
        records.append(reinterpret_cast<char const*>(out.Data()), std::size_t(out.Size()));
    }
    Write("rawimage", "records", records);

    FileParentAnim clip;
    clip.mSaveNumber = 1;
    // First and last are both counted: frames 0 to 9 make 10.
    clip.mFirst = 0;
    clip.mLast = 9;
    clip.mCount = 10;
    clip.mDstWidth = clip.mSrcWidth = 128;
    clip.mDstHeight = clip.mSrcHeight = 64;
    std::strcpy(clip.mPath, "/nonexistent/clip.mov");
    // The odd first byte selects the clip list. The string is enlarged by kSize before Encode
    // writes, so the record lands at offset 1 in memory the string already owns.
    Bytes list(1, '\1');
    list.resize(1 + FileParentAnim::kSize);
    clip.Encode(reinterpret_cast<unsigned char*>(&list[1]));
    Write("rawimage", "cliplist", list);
    FreeCacheFile();
}

} // namespace

// Colours in order of appearance, for the GIF writer.
unsigned char* Quantize(RGBABlock const* image, int n, Pixel** palette, int)
{
    std::size_t const total = std::size_t(image->width) * std::size_t(image->height);
    // Neither buffer is freed here: the indices go to the caller as the result and the 256-entry
    // palette through the palette argument, both from calloc. n must therefore not exceed 256. The
    // index buffer has one row more than the image, 42 bytes for 7 x 5.
    auto* index = static_cast<unsigned char*>(std::calloc(total + std::size_t(image->width), 1));
    auto* pal = static_cast<Pixel*>(std::calloc(256, sizeof(Pixel)));
    int count = 0;
    for (std::size_t i = 0; i < total; ++i) {
        // The low eight bits, where alpha lies, are filled, so pixels that differ only in alpha
        // share one entry. A pixel of 0 becomes opaque black.
        Pixel const p = image->pixels[i] | 255u;
        int k = 0;
        while (k < count && pal[k] != p)
            ++k;
        // With 2 colours known, a new one is found at k = 2, stored there, and count becomes 3, so
        // the index is 2. With n colours known nothing is stored, k equals count, and the pixel
        // falls back to index 0.
        if (k == count && count < n)
            pal[count++] = p;
        index[i] = (unsigned char)(k < count ? k : 0);
    }
    *palette = pal;
    return index;
}

// DEEP, ILBM, GIF and Photoshop files of our writers, small images.
void ImageFiles(std::string const& scratch)
{
    RGBABlock image(7, 5, true);
    for (int i = 0; i < 35; ++i)
        image.pixels[i] = i % 3 ? nPixel::Make(255, unsigned(i * 7), unsigned(i * 3), 40) : nPixel::Make(128, 60, 0, 9);
    std::string const path = scratch + "/seed";
    // The writers' answers are let go: a seed is the file written, and none is
    // a failure of the seeding.
    auto seed = [&](char const* harness, char const* name) {
        // All writers share one path, and the file is removed after each seed. A writer that
        // produces nothing is then noticed here, because no file of an earlier writer is left to
        // be taken for its own.
        Bytes const bytes = ReadFile(path);
        if (bytes.empty()) {
            std::fprintf(stderr, "no seed %s/%s written\n", harness, name);
            std::exit(1);
        }
        Write(harness, name, bytes);
        ::unlink(path.c_str());
    };
    (void)SauveDeep(path.c_str(), &image);
    seed("deepfile", "still");
    (void)SauveFibo(path.c_str(), &image);
    seed("deepfile", "fibo");
    // Each frame changes one more pixel, so neighbouring frames differ only a little. The changes
    // stay in the image and show in the later seeds too. The movie is closed before seed reads the
    // file.
    void* movie = DeepCreateMovie(path.c_str(), &image, 25.0);
    for (int n = 0; n < 3; ++n) {
        image.pixels[n] = nPixel::Make(255, 1, 2, 3);
        (void)DeepMoviePutFrame(movie, &image);
    }
    (void)DeepCloseWriteMovie(movie);
    seed("deepmovie", "movie");
    movie = DeepCreateMovieEx(path.c_str(), &image, 25.0, 24, 1.0, 0);
    (void)DeepMoviePutFrame(movie, &image);
    image.pixels[9] = 0;
    (void)DeepMoviePutFrame(movie, &image);
    (void)DeepCloseWriteMovie(movie);
    seed("deepmovie", "movie24");
    (void)SauveIFF24(path.c_str(), &image);
    seed("ilbmfile", "planes24");
    (void)SauveIFF32(path.c_str(), &image);
    seed("ilbmfile", "planes32");
    unsigned char indices[35];
    Pixel palette[4] = {nPixel::Make(255, 0, 0, 0), nPixel::Make(255, 255, 0, 0), nPixel::Make(255, 0, 255, 0),
                        nPixel::Make(255, 0, 0, 255)};
    for (int i = 0; i < 35; ++i)
        indices[i] = (unsigned char)(i % 4);
    (void)SaveILBM8(path.c_str(), indices, 7, 5, palette, 4);
    seed("ilbmfile", "planes8");
    // The GIF writer gets its colours through this hook, so it is installed before the still and
    // the movie and replaced by the default hooks once both are written.
    cFormatsHooks hooks;
    hooks.getQuantize = Quantize;
    SetFormatsHooks(hooks);
    GifPalMode = 3;
    GifNumColor = 16;
    (void)SauveGif(path.c_str(), &image);
    seed("giffile", "still");
    movie = GifCreateMovie(path.c_str(), 7, 5, 25.0);
    // Pixels 3, 4 and 5 are cleared one after another, so each frame has one more empty pixel than
    // the last.
    for (int n = 0; n < 3; ++n) {
        image.pixels[n + 3] = 0;
        (void)GifMoviePutFrame(movie, &image);
    }
    (void)GifCloseWriteMovie(movie);
    seed("giffile", "movie");
    SetFormatsHooks(cFormatsHooks());
    (void)SauveBlockPhotoshop(path.c_str(), &image);
    seed("psdfile", "flat");
    (void)SavePhotoshopLayers(
        path.c_str(), 7, 5, 2,
        [&](int i, RGBABlock* work, cPsdLayerOut& out) {
            // The name is set on each call, the pixels only when a block is passed. In a block 7
            // wide, layer 0 writes pixel 1 and layer 1 writes pixel 9, the third pixel of the
            // second row.
            out.name = i ? "top" : "base";
            if (work)
                work->pixels[i * 8 + 1] = image.pixels[i];
            return true;
        },
        [&](RGBABlock* work) { std::memcpy(work->pixels, image.pixels, 35 * sizeof(Pixel)); }, nullptr);
    seed("psdfile", "layers");
    unsigned char row[300], packed[700];
    // A run of 100 equal bytes, then bytes that go up by 13 modulo 256 and so never equal their
    // neighbour. The packed buffer has more than twice the room of the row.
    for (int i = 0; i < 300; ++i)
        row[i] = (unsigned char)(i < 100 ? 7 : i * 13);
    int const n = BytePack(row, packed, 300);
    Write("byterun", "rows", Word(150) + Bytes(reinterpret_cast<char const*>(packed), std::size_t(n)));
}

// FLI/FLC movies and footage named by extension (first byte: 0 .flc, 1 .gif, 2 .dip),
// after the GIF and DEEP movie seeds; name patterns of numbered stills.
void Footage()
{
    using namespace nFlcBuilder;
    std::string const palette = PaletteData({{0, {{0, 0, 0}, {200, 10, 10}, {10, 200, 10}}}, {5, {{1, 2, 3}}}});
    // Lengths are given with these strings because they contain 0 bytes, and a string made from
    // the bare literal would end at the first one. Change a literal and its length together.
    std::string const run = std::string("\x01\x05\x01\x01\xfe\x02\x00\x03\x02", 9) + std::string("\x01\x05\x02", 3);
    std::string const bytes = std::string("\x01\x00\x01\x00\x01\x02\x02\x01\x02", 9);
    std::string const words = std::string("\x02\x00\xff\xff\x01\x00\x00\xff\x01\x02\x02\x80\x00\x00", 14);
    std::string const sixBit = PaletteData({{1, {{63, 32, 0}}}});
    // Four frames, as the header says. The last one carries 15 bytes, one for each pixel of the 5
    // x 3 picture.
    std::string const flc = Header(0xAF12, 4, 5, 3, 8, 40) + Frame({Sub(4, palette), Sub(15, run)})
                            + Frame({Sub(12, bytes)}) + Frame({Sub(7, words), Sub(11, sixBit)})
                            + Frame({Sub(16, std::string(15, '\2'))});
    Write("flcfile", "flc", flc);
    Write("flcfile", "fli",
          Header(0xAF11, 2, 5, 3, 8, 5) + Frame({Sub(11, PaletteData({{0, {{63, 0, 0}}}})), Sub(13, "")})
              + Frame({Sub(12, bytes)}));
    Write("moviesequence", "flc", Bytes(1, '\0') + flc);
    // This and the next seed are copies of what ImageFiles stored in this run; if those were not
    // there yet, only the first byte would be written.
    Write("moviesequence", "gif", Bytes(1, '\1') + ReadFile(sgFolder + "/giffile/movie"));
    Write("moviesequence", "dip", Bytes(1, '\2') + ReadFile(sgFolder + "/deepmovie/movie"));
    // Clips over footage (fuzz/footage.cpp): kind, frames used, clip size, source size,
    // field orders, count, flags (1 interpolate, 2 fade, 4 rotated, 8 preload) and angle.
    auto clip = [](int kind, int first, int more, int w, int h, int srcW, int srcH, int srcOrder, int dstOrder,
                   int count, int flags) {
        // Sizes and count are stored less one, so that 256 still fits a byte. The "flc" clip
        // begins 3 0 3 4 2, then has 4 and 2 as two words, then 0 0 3 0: 13 bytes before the
        // movie.
        Bytes b{char(kind), char(first), char(more), char(w - 1), char(h - 1)};
        b += Word(unsigned(srcW - 1)) + Word(unsigned(srcH - 1));
        b += Bytes{char(srcOrder), char(dstOrder), char(count - 1), char(flags)};
        // Only a rotated clip has the two angle bytes. "dip-turned" has flags 2 + 4 + 8 = 14, so
        // its header is 15 bytes long.
        if (flags & 4)
            b += Bytes{char(1), char(1)};
        return b;
    };
    Write("footage", "flc", clip(3, 0, 3, 5, 3, 5, 3, 0, 0, 4, 0) + flc);
    Write("footage", "gif-fields", clip(2, 0, 2, 8, 6, 7, 5, 1, 2, 7, 1) + ReadFile(sgFolder + "/giffile/movie"));
    Write("footage", "dip-turned", clip(4, 1, 2, 9, 9, 7, 5, 2, 0, 5, 2 | 4 | 8) + ReadFile(sgFolder + "/deepmovie/movie"));
    // The TGA pictures are not made by any function here; they must already lie in the target
    // folder, or the seed consists of the clip header alone.
    Write("footage", "tga", clip(0, 0, 0, 12, 4, 20, 9, 0, 1, 3, 8) + ReadFile(sgFolder + "/tgafile/pt.tga"));
    Write("footage", "numbered", clip(7, 0, 0, 4, 4, 4, 4, 0, 0, 2, 0) + ReadFile(sgFolder + "/tgafile/pr.tga"));
    Write("seqpattern", "plain", Bytes("\0\0\0\0\x2a", 5) + "shots/take0012.tga");
    // The name contains %n and %s, which a printf-style call would act on if the name were ever
    // used as its format.
    Write("seqpattern", "percent", Bytes("\0\0\0\0\x07", 5) + "50%_%n%s0001.png");
    Write("seqpattern", "timecode", Bytes("\0\0\1\0\0", 5) + "reel_01-00-02-05.tga");
    Write("seqpattern", "create", Bytes("\1\0\0\0\3", 5) + "movie.tga");
}

// Scripts, script command lines, names of files from outside, the file chooser's
// answers and clipboard texts.
void Texts()
{
    // Read in the usual way, x adds up 1, 3, 5, 7 and 9 to 25, falls by threes to -2, then climbs
    // to 4, so each loop ends by itself.
    Write("qrvscript", "loops",
          "// counts\nx = 0\nfor i = 1 to 10 step 2\n  x += i\nend\nwhile x > 0\n  x -= 3\nend\n"
          "do\n  x++\nuntil x >= 4\nprint 'x=' x\n");
    Write("qrvscript", "functions",
          "function fact(n)\n  if n <= 1\n    return 1\n  end\n  return n * fact(n - 1)\nend\n"
          "local a\na = fact(6)\nprint a sqr(a) len('abc') cut('abcdef', 2, 3) char(65)\n");
    Write("qrvscript", "commands",
          "vl_projectnew 'a b' 64 48\nresult = vl_getwidth\nparse result w\nif w == 64\n  vl_dot 1 2\nelse\n"
          "  exit\nend\ns = 'x' || w\nprint compare(s, 'x64') date() time()\n");
    // Never ends by itself: the host of the qrvscript harness answers with a break once more than
    // 2000 lines have been traced.
    Write("qrvscript", "runaway", "n = 0\nwhile 1\n  n = n + 1\nend\n");
    // The text doubles in each pass and each length is kept as well. After 20 passes n is over two
    // million characters, so the growth has to be bounded long before the harness's 2000 lines are
    // used up.
    Write("qrvscript", "doubling", "n = 'ab'\nwhile 1\n  n = n''n\n  a[len(n)] = n\nend\n");
    // Structures a script may hold at their size: deep nesting of every block
    // with an ELSE in each IF, ELSE and END lines out of place, a line longer
    // than a line may be (nested calls and joined texts), and many functions
    // and locals.
    {
        char const* const opens[] = {"if x\n", "while 0\n", "do\n", "for i = 1 to 2\n"};
        char const* const closes[] = {"else\nend\n", "end\n", "until 1\n", "end\n"};
        Bytes nested = "x = 1\n";
        constexpr int kLevels = 1000;
        for (int i = 0; i < kLevels; ++i)
            nested += opens[i % 4];
        nested += "print 'deep'\n";
        // Runs from 999 down to 0, so the innermost block is closed first and each gets the ending
        // of its own kind: level 999 is a FOR, as 999 % 4 = 3, and level 0 an IF.
        for (int i = kLevels; i-- > 0;)
            nested += closes[i % 4];
        Write("qrvscript", "nested", nested);
    }
    Write("qrvscript", "misplaced", "x = 1\nif x\nelse\nelse\nend\nwhile x\nelse\nend\nelse\nend\nuntil 1\ndo\nif x\n");
    {
        // The line of texts is cut at the longest line and continued.
        Bytes calls, texts;
        // 5000 nested calls make a line of about 15,000 characters, and the 22,000 quoted letters
        // below make one of 66,000.
        for (int i = 0; i < 5000; ++i)
            calls += "a(";
        calls += "1" + Bytes(5000, ')');
        for (int i = 0; i < 22000; ++i)
            texts += "'t'";
        Write("qrvscript", "longlines", "x = " + calls + "\nvl_cmd " + texts + "x\n");
    }
    {
        Bytes functions = "x = f0(1)\nprint x\n";
        // One hundred functions of 40 locals each, v0 to v39. Only f0 is called; it passes its
        // argument through the last local and returns it.
        for (int i = 0; i < 100; ++i) {
            functions += "function f" + std::to_string(i) + "(p)\nlocal";
            for (int k = 0; k < 40; ++k)
                functions += " v" + std::to_string(k);
            functions += "\nv39 = p\nreturn v39\nend\n";
        }
        Write("qrvscript", "functions-many", functions);
    }
    Write("expression", "colours", "R = 1 - R; G = X / W; B = (Y % 2) ? 1 : 0.5;");
    Write("expression", "operators", "a = 3; a ^= 5; b = -8 >> 1; c = ~a & 7 | 2; d = a < b == !c || 1 && 2;");
    Write("expression", "errors", "x = (1 + ; y = .5; [z] = 2");
    // The seed stores the command's place in the table, not its word, so the seeds must be written
    // again when the table changes order. Bit 15 asks the harness for an opening bracket. The
    // harness adds the word and a space itself, so arguments start with the first argument. A word
    // that is not in the table gives the number of commands, which the harness wraps round to the
    // first one.
    auto line = [](char const* word, char const* arguments, bool bracketed) {
        int index = 0;
        while (rcl[index].word && std::strcmp(rcl[index].word, word) != 0)
            ++index;
        return Word(unsigned(index) | (bracketed ? 0x8000u : 0u)) + arguments;
    };
    Write("scriptcommands", "projectnew", line("vl_projectnew", "\"a film\" 320 200 2 12.5 upper 3", false));
    Write("scriptcommands", "resizepage", line("vl_resizepage", "100 50 1", true));
    Write("scriptcommands", "loadsequence", line("vl_loadsequence", "take.tga lower time preload 2 5", false));
    Write("scriptcommands", "saveproject", line("vl_saveproject", "name.vlm", false));
    Write("scriptcommands", "framerate", line("vl_framerate", "25 timestretch", true));
    Write("scriptcommands", "several", line("vl_nop", "a][vl_getwidth][vl_newlayer 2][vl_setlayername 'x'", true));
    Write("scriptcommands", "rect", line("vl_rect", "toolmode 1 2 30 20", false));
    Write("scriptcommands", "brush", line("vl_brushstretch", "40 30", false));
    Write("startnames", "start", Bytes(1, '\0') + "/a/one.vlm\n/my files/two words.png\nrelative.tga\n");
    Write("startnames", "dropped", Bytes(1, '\1') + "\"/quoted/name.vlm\"  \n/plain.png\n\"/open ended\n");
    Write("filechooser", "chosen", Bytes(1, '\0') + "/home/user/shot.vlm\n");
    Write("filechooser", "lines", Bytes(1, '\0') + "/first line\r\n/second\n\n");
    Write("filechooser", "cancelled", Bytes(1, '\1'));
    // Custom panels: a configuration's list of panels, a panel file and the panel bin's index.
    Write("custompanels", "list",
          "[ToolBoxList]\ncount=2\n00_name=Tools\n00_x=40\n00_y=60\n00_w=200\n00_h=120\n00_showtext=1\n"
          "00_docking=0\n00_hidden=0\n00_count=3\n000_type=1\n000_text=Pen\n000_count=1\n000_cmd0=Key:Pen\n"
          "001_type=2\n002_type=1\n002_text=Blur\n002_file=_blur.png\n002_count=2\n002_cmd0=Stack:blur\n"
          "002_cmd1=Key:Undo\n00_id=0a0a0a0a-1111-4222-8333-444444444444\n00_open=1\n01_name=Docked\n"
          "01_docking=1\n01_count=1\n010_type=4\n01_id=0b0b0b0b-1111-4222-8333-444444444444\n01_open=1\n");
    Write("custompanels", "panelfile",
          "[ToolBox]\n_name=Imported\n_x=10\n_y=20\n_w=185\n_h=100\n_count=2\n0_type=1\n0_text=One\n"
          "0_count=1\n0_cmd0=Key:Pen\n1_type=5\n_id=0c0c0c0c-1111-4222-8333-444444444444\n");
    // The index lists two panels, but only the first has a section of its own below.
    Write("custompanels", "bin",
          "[ToolBoxBin]\ncount=2\nauid 0=0d0d0d0d-1111-4222-8333-444444444444\nname 0=Stored\n"
          "auid 1=0e0e0e0e-1111-4222-8333-444444444444\nname 1=Other\n\n"
          "[0d0d0d0d-1111-4222-8333-444444444444]\n_count=1\n0_type=1\n0_text=Stored\n0_file=_icon.png\n");
    Write("clipboardtext", "number", Bytes{char(2), char(0)} + "-12.75");
    Write("clipboardtext", "lines", Bytes{char(4), char(2)} + "00:01:02:03\r\nmore\x16 after");
    Write("clipboardtext", "utf8", Bytes{char(0), char(9)} + "\xc3\xa9t\xc3\xa9 \xe2\x82\xac 3");
}

namespace {

// A stack as the program saves it, under fixed instance identifiers (each filter
// takes a new one when it is made): "5eed0000-0000-4000-8000-0000000000NN".
Bytes StackText(nFilterStack::cStack& stack)
{
    cFileConfig config;
    if (!stack.Save(&config, cWString(L"Stack"), cWString()))
        std::exit(1);
    Bytes text = Saved(config);
    // Each identifier is replaced wherever it occurs in the text, which keeps references and
    // section names in step and makes the seed the same in each run. The number is hexadecimal, so
    // filter 17 ends in 11; with two digits the identifier is 36 characters, within the buffer of
    // 40.
    for (int i = 0; i < stack.FilterCount(); ++i) {
        std::string const id = cMBString(stack.Filter(i)->InstanceAUID().WString()).Chars();
        char fixed[40];
        std::snprintf(fixed, sizeof fixed, "5eed0000-0000-4000-8000-0000000000%02x", i);
        for (std::size_t at = text.find(id); at != std::string::npos; at = text.find(id, at))
            text.replace(at, id.size(), fixed);
    }
    return text;
}

// The value of every "key=" line replaced.
Bytes Replaced(Bytes text, std::string const& key, std::string const& value)
{
    // The line break in front makes the key match only as a whole at the start of a line, so a key
    // on the very first line is not found. Here the texts start with a section line.
    std::string const start = "\n" + key + "=";
    // The search goes on past the line just changed, so a new value cannot be matched again. On a
    // last line without a line break, the replacement runs to the end of the text.
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        std::size_t const from = at + start.size();
        text.replace(from, text.find('\n', from) - from, value);
    }
    return text;
}

// An old particle preset of two emitters that each emit as many particles of as
// long a life as the values allow, after 100 s of pre-roll.
char const kSlowParticles[] =
    "[Particle Data]\n"
    "World=0 0 0 0 0 2 7\n"
    "Emitter0-ID=1\nEmitter0-Name=A\nEmitter0=0 1 2500 0 359 100 100 1 1 1 1 1 1 1 0 12 16 0 0 1 0 1\n"
    "Em0-Type0-ID=3\nEm0-Type0-Name=P\n"
    "Em0-Type0-Var=0 0 400 0 250000 0 0.02 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "Emitter1-ID=2\nEmitter1-Name=B\nEmitter1=0 1 2500 0 359 100 100 1 1 1 1 1 1 1 0 36 16 0 0 1 0 1\n"
    "Em1-Type0-ID=4\nEm1-Type0-Name=Q\n"
    "Em1-Type0-Var=0 0 400 0 250000 0 0.02 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

// Stacks of the registered filters with their default values over a project of
// the harness's frame (48 x 32): every filter in one stack, each filter alone
// under the short class form "@<line>", and the inputs that once took seconds:
// a gradient claiming 8000 and 65536 points, the particle preset above, and a
// 100 x 100 grid warp.
void Stacks()
{
    using namespace nFilterStack;
    // Current for as long as filters are made and saved. Each stack lives in an inner block, so
    // all of them are gone before the project is deleted at the end.
    auto* project = new cMultiProject(48, 32, "seeds", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(project);
    // Makes the filter on the given line of the registry table and leaves it with the stack. It is
    // returned only so that the caller can change it; callers do not free it.
    auto make = [](cStack& stack, int line) {
        cFilter* f = cFilterRegistry::New(cAuid(kRegisteredFilters[line].classId, nullptr), cAuid(), &stack, nullptr);
        if (!f) {
            std::fprintf(stderr, "no filter of class %s\n", kRegisteredFilters[line].name);
            std::exit(1);
        }
        stack.AddFilter(f);
        return f;
    };
    {
        cStack all(cWString(L"all"));
        for (int line = 0; line < kRegisteredFilterCount; ++line)
            make(all, line);
        Write("filterstack", "all", StackText(all));
    }
    // The class is replaced by the line number, so these seeds depend on the order of the registry
    // table and must be written again when that changes.
    for (int line = 0; line < kRegisteredFilterCount; ++line) {
        cStack one(cWString(L"one"));
        make(one, line);
        Write("filterstack", std::string("filter-") + kRegisteredFilters[line].name,
              Replaced(StackText(one), "classauid", "@" + std::to_string(line)));
    }
    {
        cStack ramp(cWString(L"ramp"));
        // The distance from the start of the table is the line number, which holds only if the
        // name is found.
        make(ramp, int(FindRegisteredFilter("LumaRange") - kRegisteredFilters));
        Bytes const text = StackText(ramp);
        // Only the two counts are changed; the text still holds no more points than the default
        // gradient, so the counts claim far more than is there.
        for (char const* count : {"8000", "65536"})
            Write("filterstack", std::string("gradient-") + count,
                  Replaced(Replaced(text, "param_2_numpc", count), "param_2_numpa", count));
    }
    {
        cStack sparks(cWString(L"sparks"));
        // The cast is right because make has just been given the line of this very class.
        auto* particles = static_cast<cFSFParticles*>(
            make(sparks, int(FindRegisteredFilter("Particles") - kRegisteredFilters)));
        cFileConfig set;
        // The size leaves out the literal's closing 0 byte. The same preset gives two seeds: the
        // stack saved after the import, and the old text itself for the particleset harness.
        cFileMemory in(reinterpret_cast<unsigned char const*>(kSlowParticles),
                       static_cast<long long>(sizeof kSlowParticles - 1));
        cError::Delete(set.LoadFile(&in));
        particles->LoadSET(&set);
        Write("filterstack", "particles-preroll", StackText(sparks));
        Write("particleset", "preroll", kSlowParticles);
    }
    {
        // The densest grid warp, built from its counts alone.
        std::string const line = std::to_string(FindRegisteredFilter("WrappingGrid") - kRegisteredFilters);
        // The value of filter_00 must equal the name of the second section, since that is how the
        // filter's entry is tied to its values. Everything else about the grid is left out of the
        // text.
        Write("filterstack", "wrappinggrid-dense",
              "[Stack]\ncount=1\nfilter_00=5eed0000-0000-4000-8000-000000000000\n\n"
              "[5eed0000-0000-4000-8000-000000000000]\nclassauid=@" +
                  line + "\nparam_0__value=100\nparam_1__value=100\nparam_2__value=1\n");
    }
    // The project stops being the current one before it is deleted, so the current pointer never
    // refers to freed memory.
    MultiProject_SetCurrentDirect(nullptr);
    delete project;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    sgFolder = argv[1];
    // The error is not tested here: if the folder cannot be made, the first Write fails with a
    // message and ends the program.
    std::error_code error;
    std::filesystem::create_directories(sgFolder, error);
    // Builders that use this folder remove their files again, because the rmdir at the end takes
    // only an empty folder.
    std::string const scratch = FuzzTempFolder("velmora-seeds");
    Configs();
    KeyFiles();
    Curves(scratch);
    Rows();
    Patterns();
    Pngs(scratch);
    Codecs(scratch);
    Sounds();
    LocalTables();
    Records();
    ImageFiles(scratch);
    Footage();
    Texts();
    Stacks();
    ::rmdir(scratch.c_str());
    return 0;
}
