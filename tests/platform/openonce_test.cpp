// Movies, sounds and fonts are opened by name once: the name is opened without
// waiting, the open descriptor is checked (a regular file), and the library
// reads that descriptor, never the name again. A name that comes to stand for
// another file or a FIFO right after the check (a hook of the checked open
// swaps it) changes nothing of what is read; a folder, FIFO or device is
// refused at once; ordinary files still load.
#include "core/openregular.h"
#include "platform/fontengine.h"
#include "platform/moviereader.h"
#include "platform/moviewriter.h"
#include "platform/sounddecode.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/wavfile.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

extern "C" {
#include <libavutil/log.h>
}

namespace {

using nSpecialFiles::eKind;

constexpr char const* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char const* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

std::string gName, gOther;
int gOpens = 0;

// Once the name has been opened and checked, what stands at gOther takes its
// place.
void SwapAfterTheCheck(char const* path)
{
    if (gName != path)
        return;
    if (++gOpens == 1)
        std::rename(gOther.c_str(), gName.c_str());
}

// What a swap puts in the name's place: another file, or a FIFO.
enum class eSwap { kOtherFile, kFifo };

// Runs load on name while a swap after the check puts other (a file made by
// the caller) or a FIFO in its place; the number of checked opens of the name.
template <class F>
int LoadSwapped(std::string const& name, std::string const& other, eSwap swap, F load)
{
    gName = name;
    gOther = other;
    if (swap == eSwap::kFifo) {
        std::filesystem::remove(other);
        EXPECT_TRUE(nSpecialFiles::Make(eKind::kFifo, other));
    }
    gOpens = 0;
    {
        // Whatever would open the FIFO by name is released instead of hanging.
        nSpecialFiles::cFifoRelease release(name);
        nSpecialFiles::cWatchdog watchdog("a load after a swap");
        SetOpenedRegularFileHook(SwapAfterTheCheck);
        load();
        SetOpenedRegularFileHook(nullptr);
    }
    return gOpens;
}

// The special names a load must refuse at once, made in folder.
std::vector<std::string> SpecialNames(TempFolder const& folder)
{
    std::vector<std::string> names;
    for (eKind kind : {eKind::kFolder, eKind::kFifo, eKind::kDevice}) {
        std::string const name = folder / (std::string("special-") + nSpecialFiles::Name(kind));
        // Without the right to make a device, a link to the null device.
        if (nSpecialFiles::Make(kind, name) || (kind == eKind::kDevice && ::symlink("/dev/null", name.c_str()) == 0))
            names.push_back(name);
    }
    return names;
}

template <class F>
void ExpectRefusedAtOnce(std::vector<std::string> const& names, F refused)
{
    for (std::string const& name : names) {
        nSpecialFiles::cWatchdog watchdog(name.c_str());
        nSpecialFiles::cFifoRelease release(name);
        EXPECT_TRUE(refused(name)) << name;
        EXPECT_FALSE(release.Released()) << name << ": waited";
    }
}

std::string FamilyOf(std::string const& file)
{
    FT_FaceRec_* face = OpenFontFace(file.c_str(), 0);
    if (!face)
        return "(none)";
    std::string family = face->family_name ? face->family_name : "";
    // The glyphs read through the face's stream too.
    if (FT_Load_Char(face, 'A', FT_LOAD_NO_BITMAP) != 0 || face->glyph->outline.n_points == 0)
        family += " without glyphs";
    CloseFontFace(face);
    return family;
}

} // namespace

TEST(OpenedOnce, AFontReadsTheFileCheckedWhateverTheNameBecomes)
{
    if (::access(kSans, R_OK) != 0 || ::access(kSerif, R_OK) != 0)
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TempFolder folder;
    std::string const name = folder / "font.ttf";
    std::string const other = folder / "other.ttf";
    EXPECT_EQ(FamilyOf(kSans), "DejaVu Sans");
    EXPECT_EQ(FamilyOf(kSerif), "DejaVu Serif");
    for (eSwap swap : {eSwap::kOtherFile, eSwap::kFifo}) {
        std::filesystem::copy_file(kSans, name, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(kSerif, other, std::filesystem::copy_options::overwrite_existing);
        std::string family;
        EXPECT_EQ(LoadSwapped(name, other, swap, [&] { family = FamilyOf(name); }), 1);
        EXPECT_EQ(family, "DejaVu Sans");
        std::filesystem::remove(name);
    }
    ExpectRefusedAtOnce(SpecialNames(folder), [](std::string const& n) { return FamilyOf(n) == "(none)"; });
    // A file that is no font.
    folder.WriteFile("text.ttf", "not a font");
    EXPECT_EQ(FamilyOf(folder / "text.ttf"), "(none)");
    folder.WriteFile("empty.ttf", "");
    EXPECT_EQ(FamilyOf(folder / "empty.ttf"), "(none)");
}

TEST(OpenedOnce, AMovieReadsTheFileCheckedWhateverTheNameBecomes)
{
    av_log_set_level(AV_LOG_QUIET);
    TempFolder folder;
    std::string const name = folder / "movie.mov";
    std::string const other = folder / "other.mov";
    cMovieWriterSetup setup;
    setup.width = 8;
    setup.height = 6;
    std::vector<std::uint8_t> picture(std::size_t(setup.width) * setup.height * 4 + kMovieWriterSlack, 0);
    for (std::size_t i = 0; i + kMovieWriterSlack < picture.size(); i += 4) {
        picture[i] = 255;
        picture[i + 1] = 200;
        picture[i + 2] = 40;
        picture[i + 3] = 90;
    }
    {
        std::unique_ptr<cMovieWriter> w = cMovieWriter::Create(name.c_str(), setup);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->PutFrame(picture.data(), 24));
        ASSERT_TRUE(w->PutFrame(picture.data(), 24));
        ASSERT_TRUE(w->Finish());
    }
    std::string const movie = folder.ReadFile("movie.mov");
    auto reads = [&setup](std::string const& path) {
        std::unique_ptr<cMovieReader> r = cMovieReader::Open(path.c_str());
        if (!r || !r->Video() || r->Video()->width != setup.width)
            return std::string("(none)");
        std::uint8_t const* p = r->PictureAt(0.0);
        return p ? std::to_string(p[1]) + " " + std::to_string(p[2]) + " " + std::to_string(p[3]) : "(no picture)";
    };
    EXPECT_EQ(reads(name), "200 40 90");
    for (eSwap swap : {eSwap::kOtherFile, eSwap::kFifo}) {
        folder.WriteFile("movie.mov", movie);
        folder.WriteFile("other.mov", "hello, not a movie at all\n");
        std::string got;
        EXPECT_EQ(LoadSwapped(name, other, swap, [&] { got = reads(name); }), 1);
        EXPECT_EQ(got, "200 40 90");
        std::filesystem::remove(name);
    }
    ExpectRefusedAtOnce(SpecialNames(folder), [&reads](std::string const& n) {
        return reads(n) == "(none)" && !cMovieReader::Open(n.c_str(), true);
    });
}

TEST(OpenedOnce, ASoundReadsTheFileCheckedWhateverTheNameBecomes)
{
    av_log_set_level(AV_LOG_QUIET);
    TempFolder folder;
    std::string const name = folder / "sound.wav";
    std::string const other = folder / "other.wav";
    std::vector<int> samples;
    for (int i = 0; i < 800; ++i)
        samples.push_back((i * 37) % 2000 - 1000);
    std::vector<int> const quiet(800, 0);
    auto decoded = [](std::string const& path) {
        cDecodedSound sound;
        if (!DecodeSoundFile(path.c_str(), sound))
            return std::string("(none)");
        std::string const bytes(reinterpret_cast<char const*>(sound.data), std::size_t(sound.bytes));
        std::free(sound.data);
        return bytes;
    };
    ASSERT_TRUE(WriteWav(name, 1, 8000, 16, samples));
    std::string const expected = decoded(name);
    ASSERT_EQ(expected.size(), 1600u);
    for (eSwap swap : {eSwap::kOtherFile, eSwap::kFifo}) {
        ASSERT_TRUE(WriteWav(name, 1, 8000, 16, samples));
        ASSERT_TRUE(WriteWav(other, 1, 8000, 16, quiet));
        std::string got;
        EXPECT_EQ(LoadSwapped(name, other, swap, [&] { got = decoded(name); }), 1);
        EXPECT_TRUE(got == expected) << "not the sound checked";
        std::filesystem::remove(name);
    }
    ExpectRefusedAtOnce(SpecialNames(folder), [&decoded](std::string const& n) { return decoded(n) == "(none)"; });
}
