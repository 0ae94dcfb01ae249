// The rows of the file formats against one another and against what the
// program does with them: kinds and extensions of one row each, the save
// modes' words, popup lines and texts of their rows, the refusals that name
// their format, and each writer's file found and read back by its row.
#include "formats/fileformat.h"

#include "core/loadrefusal.h"
#include "formats/filemode.h"
#include "formats/formatshooks.h"
#include "formats/imageinfo.h"
#include "formats/savesettings.h"
#include "formats/tga.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"
#include "tests/core/shippedtexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nFileFormatRows {

struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Whether the text holds the name as a word of its own, in any case.
// Where the text first names the name as a word of its own (any case); npos for nowhere.
std::size_t NamedAt(std::string const& text, std::string const& name)
{
    std::string const t = Upper(text), n = Upper(name);
    for (std::size_t at = t.find(n); at != std::string::npos; at = t.find(n, at + 1)) {
        bool const before = at == 0 || !std::isalnum(static_cast<unsigned char>(t[at - 1]));
        std::size_t const end = at + n.size();
        bool const after = end == t.size() || !std::isalnum(static_cast<unsigned char>(t[end]));
        if (before && after)
            return at;
    }
    return std::string::npos;
}

bool Names(std::string const& text, std::string const& name)
{
    return NamedAt(text, name) != std::string::npos;
}

// The names a row goes by: its names in the lists and its script words.
std::vector<std::string> NamesOf(cFileFormat const& f)
{
    std::vector<std::string> names;
    for (char const* n : {f.saverName, f.browserName})
        if (n)
            names.emplace_back(n);
    for (char const* const* w = f.words; *w; ++w)
        names.emplace_back(*w);
    return names;
}

std::string Trimmed(char const* text)
{
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// The save settings these tests change, put back when they go.
class FileFormatRows : public testing::Test {
protected:
    void SetUp() override
    {
        mHooks = FormatsHooks();
        mMode = GetFileMode();
        mTga = GetTGACompression();
        mJpeg = gJPegPower;
        mSun = DModeSun;
        mSets = {IlbmPalMode, IlbmDitherMode, IlbmNumColor, BMPPalMode, BMPDitherMode, BMPNumColor,
                 PCXPalMode,  PCXDitherMode,  PCXNumColor,  PNGPalMode, PNGDitherMode, PNGNumColor,
                 GifPalMode,  GifDitherMode,  GifNumColor,  FliPalMode, FliDitherMode, FliNumColor};
    }
    void TearDown() override
    {
        SetFormatsHooks(mHooks);
        SetFileMode(mMode);
        SetTGACompression(mTga);
        gJPegPower = mJpeg;
        DModeSun = mSun;
        int* const sets[] = {&IlbmPalMode, &IlbmDitherMode, &IlbmNumColor, &BMPPalMode, &BMPDitherMode, &BMPNumColor,
                             &PCXPalMode,  &PCXDitherMode,  &PCXNumColor,  &PNGPalMode, &PNGDitherMode, &PNGNumColor,
                             &GifPalMode,  &GifDitherMode,  &GifNumColor,  &FliPalMode, &FliDitherMode, &FliNumColor};
        for (std::size_t i = 0; i < mSets.size(); ++i)
            *sets[i] = mSets[i];
    }

    static std::string Scan(std::string const& command)
    {
        char reply[256];
        EXPECT_EQ(GoScanWMode(command.c_str(), reply, sizeof reply), 0);
        return reply;
    }

private:
    cFormatsHooks mHooks;
    int mMode = 0, mTga = 0, mJpeg = 0, mSun = 0;
    std::vector<int> mSets;
};

TEST_F(FileFormatRows, EachKindAndEachExtensionIsOneRows)
{
    std::set<int> kinds;
    std::map<std::string, int> extensionKind;
    for (cFileFormat const& f : FileFormats()) {
        SCOPED_TRACE(f.kind);
        EXPECT_TRUE(kinds.insert(f.kind).second) << "a second row of the kind";
        EXPECT_EQ(FileFormatOf(f.kind), &f);
        EXPECT_TRUE(f.kind > 0 || f.kind < -100) << "no kind of a file test, a mode or another program's";
        ASSERT_NE(f.extensions, nullptr);
        ASSERT_NE(f.words, nullptr);
        for (char const* const* e = f.extensions; *e; ++e) {
            std::string const ext = *e;
            ASSERT_GE(ext.size(), 2u);
            EXPECT_EQ(ext[0], '.') << ext;
            EXPECT_TRUE(std::none_of(ext.begin(), ext.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
                << ext << ": written in small letters, found in any";
            auto const [at, added] = extensionKind.emplace(ext, f.kind);
            EXPECT_TRUE(added) << ext << " of the kinds " << at->second << " and " << f.kind;
            // A name of the extension, in any case, is of its row.
            EXPECT_EQ(FileFormatOfName(("shot" + ext).c_str()), &f) << ext;
            EXPECT_EQ(FileFormatOfName(("SHOT" + Upper(ext)).c_str()), &f) << ext;
            EXPECT_TRUE(HasFormatExtension(f, ("a.b" + ext).c_str())) << ext;
        }
        // What a row has goes with what else it must have.
        if (f.detect && f.byExtension) {
            EXPECT_NE(f.extensions[0], nullptr) << "a detector by extension of no extension";
        }
        EXPECT_EQ(f.writer == eWriter::kHere, f.write != nullptr);
        if (!f.savesExtension) {
            EXPECT_EQ(f.writer, eWriter::kModule) << "only a module's file takes the module's extension";
        }
        if (f.reply || f.scanOptions) {
            EXPECT_NE(f.modeText, nullptr) << "options of a mode without a text";
        }
        if (f.notRead || f.notReadUndetected || f.layerCount || f.leastBytes || f.fileLeastBytes) {
            EXPECT_NE(f.read, nullptr) << "facts of a reader of a kind no reader takes";
        }
        if (f.signature) {
            EXPECT_TRUE(f.read || f.kind == nFileKind::kProject) << "a signature of a kind refused as unknown";
        }
        if (f.frameBytes) {
            EXPECT_TRUE(nFileKind::IsMovie(f.kind));
        }
        if (nFileKind::IsMovie(f.kind)) {
            EXPECT_TRUE(!f.detect || f.kind == nFileKind::kDeep) << "a movie is the movie test's";
        }
        if (f.kind < -100) {
            // Another program's format: named in the browser, and no more.
            EXPECT_NE(f.browserName, nullptr);
            EXPECT_FALSE(f.modeName || f.saverName || *f.words || f.modeText || f.detect || f.signature || f.read);
            EXPECT_EQ(f.writer, eWriter::kNobody);
        }
    }
    EXPECT_EQ(FileFormatOf(-1), nullptr);
    EXPECT_EQ(FileFormatOf(0), nullptr);
    EXPECT_EQ(FileFormatOfName("shot.xyz"), nullptr);
    EXPECT_EQ(FileFormatOfName("tga"), nullptr);
}

TEST_F(FileFormatRows, EverySaveModeWordAndTextIsItsRows)
{
    for (cFileFormat const& f : FileFormats()) {
        SCOPED_TRACE(f.kind);
        for (char const* const* w = f.words; *w; ++w) {
            std::size_t length = 0;
            EXPECT_EQ(FileFormatOfWord(*w, &length), &f) << *w;
            EXPECT_EQ(length, std::strlen(*w)) << *w;
            EXPECT_EQ(FileFormatOfWord(Upper(*w).c_str()), &f) << *w;
            // The script's command takes the word to the row's mode.
            SetFileMode(nFileKind::kDeep == f.kind ? nFileKind::kTga : nFileKind::kDeep);
            Scan(std::string(*w) + " ");
            EXPECT_EQ(GetFileMode(), f.kind) << *w;
        }
        // The mode's text names it; given back, it is the same mode again.
        SetFileMode(f.kind);
        std::string const text = Scan("");
        if (!f.modeText) {
            EXPECT_EQ(text, "Mode=" + std::to_string(f.kind) + " ");
            continue;
        }
        EXPECT_EQ(text.rfind(f.modeText, 0), 0u) << text;
        if (*f.words) {
            EXPECT_EQ(FileFormatOfWord(Trimmed(f.modeText).c_str()), &f) << f.modeText;
            SetFileMode(f.kind == nFileKind::kDeep ? nFileKind::kTga : nFileKind::kDeep);
            Scan(text);
            EXPECT_EQ(GetFileMode(), f.kind) << text;
            SetFileMode(f.kind);
            EXPECT_EQ(Scan(""), text) << "options read back as they were given";
        }
    }
    EXPECT_EQ(FileFormatOfWord("nothing"), nullptr);
    EXPECT_EQ(FileFormatOfWord(nullptr), nullptr);
}

TEST_F(FileFormatRows, ThePopupHoldsTheRowsLinesOnce)
{
    std::map<int, std::string> lines;
    bool separator = false, movies = true;
    for (cModeLine const* l = GetModePop(); l->text; ++l) {
        if (l->id == -2) {
            EXPECT_FALSE(separator);
            separator = true;
            movies = false;
            continue;
        }
        cFileFormat const* const f = FileFormatOf(l->id);
        if (!f || (!f->modeName && f->writer == eWriter::kModule))
            continue; // a module's line, its name the module's
        EXPECT_TRUE(lines.emplace(l->id, l->text).second) << l->text;
        EXPECT_STREQ(l->text, f->modeName);
        EXPECT_EQ(nFileKind::IsMovie(l->id), movies) << l->text << ": the movies stand above the separator";
    }
    EXPECT_TRUE(separator);
    for (cFileFormat const& f : FileFormats()) {
        if (!f.modeName && f.writer == eWriter::kModule)
            continue;
        EXPECT_EQ(lines.count(f.kind), f.modeName ? 1u : 0u) << f.kind;
        SetFileMode(f.kind);
        EXPECT_STREQ(GetFileModeName(), f.modeName ? f.modeName : "") << f.kind;
    }
}

TEST_F(FileFormatRows, EveryRefusalOfAFormatNamesItsRow)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    std::map<eRefusalDetail, int> owner;
    for (cFileFormat const& f : FileFormats())
        for (eRefusalDetail const d : f.details) {
            SCOPED_TRACE(LoadRefusalText(RefuseFor(d, 1)));
            EXPECT_TRUE(owner.emplace(d, f.kind).second) << "given by the kinds " << owner[d] << " and " << f.kind;
            eLoadRefusal const why = RefusalDetailReason(d);
            EXPECT_TRUE(why == eLoadRefusal::kUnknownKind || why == eLoadRefusal::kDamaged) << LoadRefusalName(why);
            // As the row's reader says it.
            std::string const said = LoadRefusalText(SaidBy(f.speaker, RefuseFor(d, 1)));
            bool named = false;
            for (std::string const& name : NamesOf(f))
                named = named || Names(said, name);
            EXPECT_TRUE(named) << f.kind << ": " << said;
        }
    // Every detail whose own words name a format is the row's of the format they
    // name first (a BMP file that holds a JPEG picture is BMP's).
    for (int i = 1; i < kRefusalDetails; ++i) {
        eRefusalDetail const d = eRefusalDetail(i);
        std::string const words = LoadRefusalText(RefuseFor(d, 1));
        std::size_t first = std::string::npos;
        int firstKind = 0;
        std::string firstName;
        for (cFileFormat const& f : FileFormats())
            for (std::string const& name : NamesOf(f))
                if (std::size_t const at = NamedAt(words, name); name.size() > 2 && at < first) {
                    first = at;
                    firstKind = f.kind;
                    firstName = name;
                }
        if (first != std::string::npos) {
            EXPECT_EQ(owner.count(d) ? owner[d] : 0, firstKind) << words << " names " << firstName;
        }
    }
    EXPECT_FALSE(owner.empty());
}

// A picture each writer of this folder writes with its row's first extension:
// the rows' detectors find its kind, and its reader reads it back.
TEST_F(FileFormatRows, EachWriterHereWritesWhatItsRowFindsAndReads)
{
    TempFolder folder;
    Block image(AllocBlock(12, 7));
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x)
            image->rows[y][x] = nPixel::Make(255, unsigned(x * 20), unsigned(y * 30), 90);
    // True colour where a format has it; GIF's palette of one grey, by a
    // quantizer of the test's (the program's own is above this folder).
    IlbmPalMode = BMPPalMode = PCXPalMode = 4;
    PNGPalMode = 5;
    GifPalMode = 3;
    cFormatsHooks hooks = FormatsHooks();
    hooks.getQuantize = [](RGBABlock const* picture, int n, Pixel** palette, int) {
        std::size_t const pixels = std::size_t(picture->width) * std::size_t(picture->height);
        *palette = static_cast<Pixel*>(std::calloc(std::size_t(n) + 1, sizeof(Pixel)));
        for (int i = 0; *palette && i <= n; ++i)
            (*palette)[i] = nPixel::Make(255, 128, 128, 128);
        return static_cast<unsigned char*>(std::calloc(pixels, 1));
    };
    SetFormatsHooks(hooks);
    int written = 0;
    for (cFileFormat const& f : FileFormats()) {
        if (f.writer != eWriter::kHere)
            continue;
        SCOPED_TRACE(f.kind);
        std::string const path = folder / ("w" + std::to_string(f.kind) + (f.extensions[0] ? f.extensions[0] : ""));
        ASSERT_EQ(f.write(path.c_str(), image.get()), 0);
        ++written;
        ASSERT_NE(f.read, nullptr) << "written, never read";
        // A movie of no still detector is read by the movie system, above this folder.
        if (nFileKind::IsMovie(f.kind) && !f.detect)
            continue;
        Block back(AllocBlock(12, 7));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(f.read(path.c_str(), back.get()), cLoadRefusal());
        if (!f.detect)
            continue;
        ImageInfo info;
        int const kind = ImageFileInfo(path.c_str(), &info, true);
        if (f.detect(path.c_str(), &info.width, &info.height) == eDetected::kMovie) {
            EXPECT_EQ(kind, -1) << "a movie's kind is the movie test's";
            continue;
        }
        EXPECT_EQ(kind, f.kind);
        EXPECT_EQ(info.width, 12);
        EXPECT_EQ(info.height, 7);
    }
    EXPECT_GE(written, 9);
}

} // namespace nFileFormatRows
