// Project files: what the writer puts in each chunk, a round trip of every
// setting and image, damaged files, and saves that fail half-way.
#include "core/savebreak.h"
#include "core/cpuinfo.h"
#include "../project/editfixture.h"

#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/byteorder.h"
#include "formats/sixrn.h"
#include "platform/quitflag.h"
#include "playback/moviesequence.h"
#include "project/projecthooks.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "display/compositeplan.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "raster/heldmemory.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectformat.h"
#include "projectfile/projectlength.h"
#include "projectfile/projectsave.h"
#include "tests/support/heard.h"
#include "tests/tools/shippedtexts.h"
#include "tests/support/cpuclock.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct ChunkInfo {
    std::string id;
    std::size_t at;   // offset of the data
    std::uint32_t size;
};

// The chunks of a project file, in order; empty when the form is broken.
std::vector<ChunkInfo> Chunks(std::string const& file)
{
    std::vector<ChunkInfo> out;
    auto const* b = reinterpret_cast<unsigned char const*>(file.data());
    if (file.size() < 12 || file.compare(0, 4, "FORM") != 0 || file.compare(8, 4, "VLMP") != 0 ||
        std::uint32_t(GetBE32(b + 4)) != file.size() - 8)
        return out;
    std::size_t p = 12;
    while (p + 8 <= file.size()) {
        std::uint32_t const size = std::uint32_t(GetBE32(b + p + 4));
        out.push_back({file.substr(p, 4), p + 8, size});
        p += 8 + size + (size & 1);
    }
    return p == file.size() ? out : std::vector<ChunkInfo>{};
}

std::int32_t Word(std::string const& file, std::size_t at)
{
    return std::int32_t(GetBE32(reinterpret_cast<unsigned char const*>(file.data()) + at));
}

// A file with the chunks of the given ids removed.
std::string Without(std::string const& file, std::string const& id)
{
    std::string out = file.substr(0, 12);
    for (ChunkInfo const& c : Chunks(file))
        if (c.id != id)
            out += file.substr(c.at - 8, 8 + c.size + (c.size & 1));
    PutBE32(reinterpret_cast<unsigned char*>(out.data()) + 4, std::int32_t(out.size() - 8));
    return out;
}

class ProjectFileTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        // Files of their own, apart from the image cache's folder.
        std::filesystem::create_directory(mFolder / "p");
    }
    void TearDown() override
    {
        for (cMultiProject* p : mLoaded)
            MultiProject_Delete(p);
        EditTest::TearDown();
    }
    // The warnings given since the test began or last cleared them.
    int Warned() { return int(mHeard.Said().size()); }

    cHeard mHeard;

    // Two layers: an animation of four frames whose third repeats the second,
    // above a still of noise; settings away from their defaults.
    void Build()
    {
        cMultiProject* p = mProject;
        ASSERT_TRUE(p->mFrameRate.Set(29.97));
        p->mPixelRatio = 0.9;
        p->mFieldOrder = 1;
        ASSERT_TRUE(p->SetFirstFrame(7));
        p->mBackgroundFlags = cMultiProject::kBackgroundChecker;
        p->mBackground1 = nPixel::Make(255, 10, 20, 30);
        p->mBackground2 = nPixel::Make(200, 40, 50, 60);
        p->mMarks.Append(3);
        p->mMarks.Append(10);
        cLayer* still = PUGetFirstLayer(p);
        still->Compress(NoiseBlock(W, H, 7).get(), 0, nullptr);
        PUSetLayerName(still, "Paper");
        ASSERT_TRUE(still->SetRange(2, 9));
        still->mDensity = 128;
        still->mFlags = 0x4;
        still->mAfter = 3;
        still->mBefore = 1;
        still->mWord12a = 11;
        still->mWord12b = -12;
        still->mReal = 0.25;
        still->mThumbnail = 0;
        still->mMode = 5;
        cLayer* anim = AnimLayer(nullptr, 4, 40, 1);
        anim->mAnim->RemoveImage(2);
        anim->mAnim->DuplicateImage(1);
        PUSetLayerName(anim, "Ink1");
        anim->mCollapsed = 1;
        anim->mThumbnail = 1;
        p->mCurrentLayer = still;
        EXPECT_TRUE(p->SetCurrentFrame(still->Start()));
    }

    std::string Save(std::string const& name)
    {
        std::string const path = mFolder / ("p/" + name);
        EXPECT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
        return mFolder.ReadFile("p/" + name);
    }
    cMultiProject* Load(std::string const& name)
    {
        cMultiProject* p = LoadProjectEx((mFolder / ("p/" + name)).c_str());
        if (p)
            mLoaded.push_back(p);
        return p;
    }

    std::size_t Files() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(mFolder / "p"), {}));
    }
    void Write(std::string const& name, std::string const& bytes) const { mFolder.WriteFile("p/" + name, bytes); }

    // A project of its own size in place of the fixture's.
    void NewProject(int w, int h, char const* name)
    {
        DropProject();
        mProject = new cMultiProject(w, h, name, 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        mPage.reset(AllocBlock(w, h));
        mUndo.reset(AllocBlock(w, h));
        HImage.page = mPage.get();
        HImage.undo = mUndo.get();
    }

    std::vector<cMultiProject*> mLoaded;
};

TEST_F(ProjectFileTest, ChunksHoldTheProjectInTheirOrderAndSizes)
{
    Build();
    std::string const file = Save("shot.vlm");
    std::vector<ChunkInfo> const chunks = Chunks(file);
    ASSERT_FALSE(chunks.empty());
    std::string order;
    std::map<std::string, std::vector<ChunkInfo>> byId;
    for (ChunkInfo const& c : chunks) {
        order += c.id + " ";
        byId[c.id].push_back(c);
        EXPECT_EQ(c.size % 2, 0u) << c.id;
    }
    EXPECT_EQ(order, "XS24 DGBL DPEL DLOC BGMD ARAT CRLR BGP1 BGP2 ANNO FRAT FILD MARK "
                     "LNAM LRHD DBOD SRAW SRAW SRAW LNAM LRHD DBOD FCFG ");
    EXPECT_EQ(Word(file, byId["FRAT"][0].at), 29970);
    EXPECT_EQ(Word(file, byId["FILD"][0].at), 6);
    EXPECT_EQ(Word(file, byId["FILD"][0].at + 4), 7);
    EXPECT_EQ(byId["MARK"][0].size, 16u);
    EXPECT_EQ(Word(file, byId["ARAT"][0].at + 4), 900000);
    EXPECT_EQ(Word(file, byId["CRLR"][0].at), 1);
    // "Ink1" and its zero take a pad byte; "Paper" and its zero are even already.
    EXPECT_EQ(byId["LNAM"][0].size, 6u);
    EXPECT_EQ(byId["LNAM"][1].size, 6u);
    // Animation header counts its images; a still's counts none.
    EXPECT_EQ(Word(file, byId["LRHD"][0].at + 12), 4);
    EXPECT_EQ(Word(file, byId["LRHD"][1].at + 12), 0);
    // The held frame is a reference to image 1.
    ChunkInfo const held = byId["SRAW"][1];
    EXPECT_EQ(Word(file, held.at), 2);
    EXPECT_EQ(Word(file, held.at + 4), 1);
    // Nothing is left beside the file.
    EXPECT_EQ(Files(), 1u);
    EXPECT_EQ(Warned(), 0);
}

TEST_F(ProjectFileTest, EmptyMarksAndOddBodiesStayEven)
{
    // A body of 3 x 1 noise pixels packs to an odd length (a literal run of 3
    // pixels: 1 + 12 bytes) and gets the filler byte.
    NewProject(3, 1, "odd");
    PUGetFirstLayer(mProject)->Compress(NoiseBlock(3, 1, 3).get(), 0, nullptr);
    std::string const file = Save("odd.vlm");
    std::vector<ChunkInfo> const chunks = Chunks(file);
    ASSERT_FALSE(chunks.empty());
    for (ChunkInfo const& c : chunks) {
        if (c.id == "MARK") {
            EXPECT_EQ(c.size, 0u);
        }
        if (c.id == "DBOD") {
            EXPECT_EQ(c.size, 14u);
            EXPECT_EQ(static_cast<unsigned char>(file[c.at + 13]), 0x80);
        }
        if (c.id == "FILD") {
            EXPECT_EQ(Word(file, c.at), 5);
        }
    }
}

// A loaded project's work block holds no pixels until it is first drawn.
bool WorkIsClear(cMultiProject const* p)
{
    RGBABlock const* w = p->mWork;
    return w && std::all_of(w->pixels, w->pixels + std::size_t(w->width) * std::size_t(w->height),
                            [](Pixel q) { return q == 0; });
}

// Frames whose records are large, read beside their parse and across the cache's pages,
// with colours above their alpha in the body: the loaded project holds the same pixels
// however many processors there are.
TEST_F(ProjectFileTest, LargeFramesLoadTheSameOnAnyProcessorCount)
{
    int const w = 700, h = 500;
    NewProject(w, h, "large");
    cLayer* l = PUGetFirstLayer(mProject);
    l->ConvertToAnim();
    std::vector<Block> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(NoiseBlock(w, h, unsigned(30 + i)));
        if (i == 0) // the body, limited to the alpha as it is read
            for (int k = 0; k < w * h; k += 3)
                frames[0]->pixels[k] = nPixel::Make(unsigned(k % 200), 250, unsigned(k % 256), 220);
        if (i)
            l->AddImage(l->Stop());
        ASSERT_EQ(l->Compress(frames.back().get(), i, nullptr), 1);
    }
    Save("large.vlm");
    auto limited = [](Pixel p) {
        unsigned const a = p & 0xffu;
        return nPixel::Make(a, std::min(nPixel::Red(p), a), std::min(nPixel::Green(p), a), std::min(nPixel::Blue(p), a));
    };
    Block back(AllocBlock(w, h));
    for (int const processors : {1, 2, 8}) {
        nOS::nCPUInfo::SetFakeProcessorCount(processors);
        cMultiProject* p = Load("large.vlm");
        ASSERT_NE(p, nullptr) << processors;
        EXPECT_EQ(Warned(), 0);
        cLayer* loaded = PUGetFirstLayer(p);
        ASSERT_EQ(loaded->Stop() - loaded->Start() + 1, 4);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(loaded->mAnim->GetImage(back.get(), i), 1);
            bool same = true;
            for (int k = 0; k < w * h && same; ++k)
                same = back->pixels[k] == (i == 0 ? limited(frames[i]->pixels[k]) : frames[i]->pixels[k]);
            EXPECT_TRUE(same) << processors << " frame " << i;
        }
        EXPECT_TRUE(WorkIsClear(p));
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

TEST_F(ProjectFileTest, RoundTripKeepsEverySettingAndImage)
{
    Build();
    std::string const before = State();
    Save("shot.vlm");
    cMultiProject* p = Load("shot.vlm");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Warned(), 0);
    EXPECT_EQ(p->mWidth, W);
    EXPECT_EQ(p->mHeight, H);
    EXPECT_NEAR(p->mFrameRate, 29.97, 0.001);
    EXPECT_NEAR(p->mPixelRatio, 0.9, 1e-6);
    EXPECT_EQ(p->mFieldOrder, 1);
    EXPECT_EQ(p->FirstFrame(), 7);
    EXPECT_EQ(p->mBackgroundFlags & 0x2004, cMultiProject::kBackgroundChecker);
    EXPECT_EQ(p->mBackground1, mProject->mBackground1);
    EXPECT_EQ(p->mBackground2, mProject->mBackground2);
    ASSERT_EQ(p->mMarks.Count(), 2);
    EXPECT_EQ(p->mMarks[0], 3);
    EXPECT_EQ(p->mMarks[1], 10);
    EXPECT_EQ(p->mSavedChangeCount, p->mChangeCount);
    EXPECT_STREQ(p->mName, (mFolder / "p/shot.vlm").c_str());
    ASSERT_EQ(p->mLayerCount, 2);

    Block a(AllocBlock(W, H)), b(AllocBlock(W, H));
    cLayer* l2 = PUGetFirstLayer(p);
    for (cLayer* l1 = PUGetFirstLayer(mProject); l1; l1 = PUGetNextLayer(mProject, l1), l2 = PUGetNextLayer(p, l2)) {
        ASSERT_NE(l2, nullptr);
        EXPECT_STREQ(l2->mName, l1->mName);
        EXPECT_EQ(l2->mType, l1->mType);
        EXPECT_EQ(l2->Start(), l1->Start());
        EXPECT_EQ(l2->Stop(), l1->Stop());
        EXPECT_EQ(l2->mDensity, l1->mDensity);
        EXPECT_EQ(l2->mFlags, l1->mFlags);
        EXPECT_EQ(l2->mAfter, l1->mAfter);
        EXPECT_EQ(l2->mBefore, l1->mBefore);
        EXPECT_EQ(l2->mWord12a, l1->mWord12a);
        EXPECT_EQ(l2->mWord12b, l1->mWord12b);
        EXPECT_EQ(l2->mReal, l1->mReal);
        EXPECT_EQ(l2->mCollapsed, l1->mCollapsed);
        EXPECT_EQ(l2->mThumbnail, l1->mThumbnail);
        EXPECT_EQ(l2->mMode, l1->mMode);
        for (int f = l1->Start(); f <= l1->Stop(); ++f) {
            l1->DisplayRead(a.get(), f);
            l2->DisplayRead(b.get(), f);
            EXPECT_TRUE(SamePixels(a.get(), b.get())) << l1->mName << " frame " << f;
        }
        if (l1->mType == 2) {
            EXPECT_EQ(l2->mAnim->CmpImage(1, 2), 1) << "the held frame stays shared";
        }
    }
    EXPECT_EQ(p->mCurrentLayer, PUFindLayerFromPos(p, 1));
    EXPECT_TRUE(WorkIsClear(p)) << "the bodies are read through the work block, cleared after";
    EXPECT_EQ(State(), before) << "saving changes nothing";
}

// The browser counts a project's frames from its layer headers, as loading it would.
// A declared rate outside the one range of frame rates (0.01 to 1000 a
// second) loads at the default 30, which is said once; the rest of the project
// loads as saved.
TEST_F(ProjectFileTest, ARateOutsideTheRangeLoadsAtTheDefault)
{
    Build();
    std::string const file = Save("shot.vlm");
    std::size_t at = 0;
    for (ChunkInfo const& c : Chunks(file))
        if (c.id == "FRAT")
            at = c.at;
    ASSERT_NE(at, 0u);
    struct {
        std::int32_t word;
        double rate;
    } const cases[] = {{2100000000, 30.0}, {1000001, 30.0}, {9, 30.0}, {-25000, 30.0}, {0, 30.0},
                       {1000000, 1000.0}, {10, 0.01}, {25000, 25.0}};
    for (auto const& c : cases) {
        std::string patched = file;
        PutBE32(reinterpret_cast<unsigned char*>(patched.data()) + at, c.word);
        Write("rate.vlm", patched);
        mHeard.Clear();
        cMultiProject* p = Load("rate.vlm");
        ASSERT_NE(p, nullptr) << c.word;
        EXPECT_DOUBLE_EQ(p->mFrameRate, c.rate) << c.word;
        EXPECT_EQ(p->FirstFrame(), 7) << c.word;
        EXPECT_EQ(mHeard.Said().size(), c.word == std::int32_t(c.rate * 1000) ? 0u : 1u) << c.word;
    }
}

TEST_F(ProjectFileTest, FrameCountReadFromTheLayerHeaders)
{
    Build();
    std::string const bytes = Save("count.vlm");
    std::string const path = mFolder / "p/count.vlm";
    cMultiProject* loaded = Load("count.vlm");
    ASSERT_NE(loaded, nullptr);
    int const frames = ProjectGetLastImageNum(loaded) + 1;
    EXPECT_EQ(frames, 10); // the still runs from 2 to 9
    EXPECT_EQ(ProjectFileFrameCount(path.c_str()), frames);
    ImageInfo info;
    ASSERT_TRUE(GetCacheFileFastInfo(cWString(path.c_str(), cWString::eUTF8), &info));
    EXPECT_EQ(info.frameCount, frames);

    // An animation's header may say it ends far later than its images: its end is
    // trusted only as far as its images carry it, loaded or counted.
    for (ChunkInfo const& c : Chunks(bytes))
        if (c.id == "LRHD") {
            std::string far = bytes;
            PutBE32(reinterpret_cast<unsigned char*>(far.data()) + c.at + nProjectFile::kHdStop, INT_MAX);
            Write("far.vlm", far);
            EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/far.vlm").c_str()), frames);
            cMultiProject* p = Load("far.vlm");
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(ProjectGetLastImageNum(p) + 1, frames);
            break;
        }
    // A still layer's frames are its header's, as far as a file may give them.
    std::vector<ChunkInfo> const chunks = Chunks(bytes);
    auto const still = std::find_if(chunks.rbegin(), chunks.rend(), [](ChunkInfo const& c) { return c.id == "LRHD"; });
    ASSERT_NE(still, chunks.rend());
    std::string far = bytes;
    PutBE32(reinterpret_cast<unsigned char*>(far.data()) + still->at + nProjectFile::kHdStop, INT_MAX);
    Write("far.vlm", far);
    EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/far.vlm").c_str()), 0);

    // Cut inside a chunk, or no project at all: nothing is counted.
    Write("cut.vlm", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/cut.vlm").c_str()), 0);
    Write("other.vlm", "FORMxxxxDEEP");
    EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/other.vlm").c_str()), 0);
    EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/none.vlm").c_str()), 0);
}

// Numbers stored as signed words come back negative.
TEST_F(ProjectFileTest, NegativeNumbersReadBackSigned)
{
    Build();
    auto named = [](cMultiProject* p, char const* name) {
        cLayer* l = PUGetFirstLayer(p);
        while (l && std::strcmp(l->mName, name) != 0)
            l = PUGetNextLayer(p, l);
        return l;
    };
    ASSERT_TRUE(mProject->SetFirstFrame(-30));
    named(mProject, "Ink1")->mMode = -2; // a 16-bit word
    cLayer* paper = named(mProject, "Paper");
    ASSERT_TRUE(paper->SetRange(-8, -5)); // wholly before the first frame: not counted
    Save("signed.vlm");
    cMultiProject* p = Load("signed.vlm");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(named(p, "Ink1"), nullptr);
    ASSERT_NE(named(p, "Paper"), nullptr);
    EXPECT_EQ(p->FirstFrame(), -30);
    EXPECT_EQ(named(p, "Ink1")->mMode, -2);
    EXPECT_EQ(named(p, "Paper")->mWord12b, -12);
    EXPECT_EQ(named(p, "Paper")->Start(), -8);
    EXPECT_EQ(ProjectFileFrameCount((mFolder / "p/signed.vlm").c_str()), 5) << "the animation ends at 4";
}

TEST_F(ProjectFileTest, LayerWithoutNameIsNamedAfterTheFile)
{
    Build();
    Write("take.vlm", Without(Save("shot.vlm"), "LNAM"));
    cMultiProject* p = Load("take.vlm");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(PUGetFirstLayer(p)->mName, "take-1");
}

// A damaged file says so once and gives no project: nothing of it is kept.
TEST_F(ProjectFileTest, DamagedFilesWarnOnceAndGiveNoProject)
{
    Build();
    std::string const good = Save("shot.vlm");
    std::vector<ChunkInfo> const chunks = Chunks(good);
    auto find = [&](std::string const& id, int nth = 0) {
        for (ChunkInfo const& c : chunks)
            if (c.id == id && nth-- == 0)
                return c;
        return ChunkInfo{};
    };
    auto patch = [](std::string s, std::size_t at, std::int32_t v) {
        PutBE32(reinterpret_cast<unsigned char*>(s.data()) + at, v);
        return s;
    };
    ChunkInfo const dloc = find("DLOC"), dbod = find("DBOD", 1), dpel = find("DPEL"), sraw = find("SRAW", 1);
    struct Case {
        char const* what;
        std::string bytes;
        int layers; // -1: no project, after one warning
    };
    std::string twice = good.substr(0, dloc.at + 8) + good.substr(dloc.at - 8, 16) + good.substr(dloc.at + 8);
    PutBE32(reinterpret_cast<unsigned char*>(twice.data()) + 4, std::int32_t(twice.size() - 8));
    std::string longName = good.substr(0, find("DBOD").at - 8) + "LNAM" + std::string("\0\0\1\0", 4) +
                           std::string(256, 'n') + good.substr(find("DBOD").at - 8);
    PutBE32(reinterpret_cast<unsigned char*>(longName.data()) + 4, std::int32_t(longName.size() - 8));
    std::string emptyName = good.substr(0, find("DBOD").at - 8) + "LNAM" + std::string(4, '\0') +
                            good.substr(find("DBOD").at - 8);
    PutBE32(reinterpret_cast<unsigned char*>(emptyName.data()) + 4, std::int32_t(emptyName.size() - 8));
    Case const cases[] = {
        {"cut inside the second body", good.substr(0, dbod.at + 3), -1},
        {"cut inside a chunk header", good.substr(0, dbod.at - 2), -1},
        {"cut inside the second image record", good.substr(0, sraw.at + 5), -1},
        {"body size past the file", patch(good, dbod.at - 4, 0x7ffffff0), -1},
        {"location twice", twice, -1},
        {"element count past the chunk", patch(good, dpel.at, 1000000), -1},
        {"reference to a later image", patch(good, sraw.at + 4, 9), -1},
        {"zero frame size", patch(good, dloc.at, 0), -1},
        {"long unterminated name", longName, 2},
        {"empty name", emptyName, 2},
        // Frames past the numbers a file may give: the animation's images, or a still
        // layer held to the last frame number there is.
        {"animation from the last frame number", patch(good, find("LRHD").at + nProjectFile::kHdStart, INT_MAX), -1},
        {"still to the last frame number", patch(good, find("LRHD", 1).at + nProjectFile::kHdStop, INT_MAX), -1},
        {"still from frame 400000000", patch(good, find("LRHD", 1).at + nProjectFile::kHdStart, 400000000), -1},
        {"first frame number past the limit", patch(good, find("FILD").at + 4, INT_MIN), -1},
        {"cut before the first body", good.substr(0, find("DBOD").at - 8), -1},
    };
    for (Case const& c : cases) {
        mHeard.Clear();
        int const projects = cMultiProject::ProjectCount();
        Write("bad.vlm", c.bytes);
        cMultiProject* p = Load("bad.vlm");
        if (c.layers < 0) {
            EXPECT_EQ(p, nullptr) << c.what;
            EXPECT_EQ(cMultiProject::ProjectCount(), projects) << c.what;
            EXPECT_EQ(Warned(), 1) << c.what;
        } else {
            ASSERT_NE(p, nullptr) << c.what;
            EXPECT_EQ(p->mLayerCount, c.layers) << c.what;
            EXPECT_TRUE(WorkIsClear(p)) << c.what;
            EXPECT_EQ(Warned(), 0) << c.what;
        }
    }
    Write("bad.vlm", longName);
    EXPECT_EQ(std::string(PUGetFirstLayer(Load("bad.vlm"))->mName), std::string(127, 'n'));
    // An empty name is no name: the layer is named after the file.
    Write("bad.vlm", emptyName);
    EXPECT_EQ(std::string(PUGetFirstLayer(Load("bad.vlm"))->mName), "bad-1");
}

// A file shorter than its FORM header says was cut, even at a chunk boundary, and a
// header still at 0 marks a save that never finished: the warning of a damaged file,
// and no project.
TEST_F(ProjectFileTest, FilesShorterThanTheirFormWarn)
{
    Build();
    std::string const good = Save("shot.vlm");
    std::vector<ChunkInfo> const chunks = Chunks(good);
    ASSERT_FALSE(chunks.empty());
    std::size_t secondBody = 0;
    int bodies = 0;
    for (ChunkInfo const& c : chunks)
        if (c.id == "DBOD" && ++bodies == 2)
            secondBody = c.at - 8;
    ASSERT_GT(secondBody, 0u);
    std::string unfinished = good;
    PutBE32(reinterpret_cast<unsigned char*>(unfinished.data()) + 4, 0);
    std::string padded = good + std::string(6, '\0');
    struct Case {
        char const* what;
        std::string bytes;
        int layers;
        int warnings;
    } const cases[] = {
        {"whole", good, 2, 0},
        {"cut before the second layer", good.substr(0, secondBody), -1, 1},
        {"cut before the last chunk", good.substr(0, chunks.back().at - 8), -1, 1},
        {"unfinished save", unfinished, -1, 1},
        {"bytes after the form", padded, 2, 0},
    };
    for (Case const& c : cases) {
        mHeard.Clear();
        Write("cut.vlm", c.bytes);
        cMultiProject* p = Load("cut.vlm");
        if (c.layers < 0) {
            EXPECT_EQ(p, nullptr) << c.what;
        } else {
            ASSERT_NE(p, nullptr) << c.what;
            EXPECT_EQ(p->mLayerCount, c.layers) << c.what;
        }
        EXPECT_EQ(Warned(), c.warnings) << c.what;
    }
}

// The older read-only layer record: five words, then the footage's path at 80 up to
// the chunk's end, whatever the chunks before it left in the reader's buffer.
TEST_F(ProjectFileTest, ReadOnlyLayerTakesItsWholePath)
{
    Build();
    std::string const footage = mFolder / "p/plate.6rn";
    ASSERT_EQ(Sauve6rn(footage.c_str(), NoiseBlock(W, H, 3).get()), 0);
    std::string const good = Save("shot.vlm");
    std::string record(80, '\0');
    auto* r = reinterpret_cast<unsigned char*>(record.data());
    PutBE32(r + 0, 0);  // first
    PutBE32(r + 4, 0);  // last
    PutBE32(r + 8, 0);  // field mode
    PutBE32(r + 12, 2); // the footage's own size
    PutBE32(r + 16, 0); // alpha mode
    record += footage;
    record += '\0';
    std::string chunk = "ROBD" + std::string(4, '\0') + record + (record.size() % 2 ? std::string(1, '\0') : "");
    PutBE32(reinterpret_cast<unsigned char*>(chunk.data()) + 4, std::int32_t(record.size()));
    std::string file = good + chunk;
    PutBE32(reinterpret_cast<unsigned char*>(file.data()) + 4, std::int32_t(file.size() - 8));
    Write("old.vlm", file);
    mHeard.Clear();
    cMultiProject* p = Load("old.vlm");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Warned(), 0);
    ASSERT_EQ(p->mLayerCount, 3);
    cLayer* last = PUGetFirstLayer(p);
    while (PUGetNextLayer(p, last))
        last = PUGetNextLayer(p, last);
    EXPECT_EQ(std::string(last->mName), footage);
    EXPECT_EQ(last->mType, 2);
}

TEST_F(ProjectFileTest, OtherFilesBecomeOneLayerProjects)
{
    // The clip over the file opens it as the program does.
    cProjectHooks const saved = GetProjectHooks();
    cProjectHooks hooks = saved;
    hooks.openMovieSource = OpenMovieSource;
    SetProjectHooks(hooks);
    std::string const path = mFolder / "p/still.6rn";
    ASSERT_EQ(Sauve6rn(path.c_str(), NoiseBlock(5, 3, 1).get()), 0);
    cMultiProject* p = Load("still.6rn");
    SetProjectHooks(saved);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mWidth, 5);
    EXPECT_EQ(p->mHeight, 3);
    ASSERT_EQ(p->mLayerCount, 1);
    cLayer* l = PUGetFirstLayer(p);
    EXPECT_EQ(l->mType, 2);
    EXPECT_EQ(l->mAnim->Count(), 1);
    EXPECT_STREQ(l->mName, path.c_str());

    mHeard.Clear();
    EXPECT_EQ(Load("missing.vlm"), nullptr);
    EXPECT_EQ(Warned(), 1);
}

// A save that cannot write its whole file leaves the old one byte for byte and
// nothing beside it.
TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFile)
{
    Build();
    for (cLayer* l = PUGetFirstLayer(mProject); l; l = PUGetNextLayer(mProject, l))
        l->Compress(NoiseBlock(W, H, 9).get(), l->Start(), nullptr);
    Write("shot.vlm", "the old project");
    std::string const path = mFolder / "p/shot.vlm";

    void (*const previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int const result = SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(Warned(), 1);
    EXPECT_EQ(mFolder.ReadFile("p/shot.vlm"), "the old project");
    EXPECT_EQ(Files(), 1u);
    EXPECT_NE(std::string(mProject->mName), path);

    mHeard.Clear();
    EXPECT_EQ(SaveProject(cFileSystemPath(cWString((mFolder / "no/such/folder.vlm").c_str(), cWString::eUTF8))), 0);
    EXPECT_EQ(Warned(), 1);
}

// Under a pending quit a load stops before it reads anything, without asking: no
// project comes of it and the current one stays. A save stops between two images,
// without asking, leaves the old file and says that it was not written.
TEST_F(ProjectFileTest, APendingQuitStopsLoadsAndSavesWithoutAsking)
{
    Build();
    AnimLayer(nullptr, 20, 100);
    Save("whole.vlm");
    Write("shot.vlm", "the old project");
    cHeard heard(cHeard::kWarnings | cHeard::kQuestions);
    std::vector<std::string> const& said = heard.Warnings();
    int const projects = cMultiProject::ProjectCount();

    ShippedTexts texts;
    // Saves stop on the break of saves, which the shell makes the pending quit.
    cSaveBreakHooks saveBreak;
    saveBreak.pending = QuitPending;
    SetSaveBreakHooks(saveBreak);
    RaiseQuitSignal();
    cMultiProject* const loaded = Load("whole.vlm");
    int const saved = SaveProject(cFileSystemPath(cWString((mFolder / "p/shot.vlm").c_str(), cWString::eUTF8)));
    // A new name: nothing was there to keep, and the message does not say so.
    int const savedNew = SaveProject(cFileSystemPath(cWString((mFolder / "p/new.vlm").c_str(), cWString::eUTF8)));
    // The quit, whether the event pump took the signal or not, goes with the test.
    bool const pending = QuitPending();
    TakeQuitSignalFlag();
    NeedConfirmQuit(false);
    QuitWithoutAsking(false);
    SetSaveBreakHooks(cSaveBreakHooks());

    EXPECT_TRUE(pending);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(cMultiProject::Current(), mProject);
    EXPECT_EQ(cMultiProject::ProjectCount(), projects);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(savedNew, 0);
    EXPECT_EQ(mFolder.ReadFile("p/shot.vlm"), "the old project");
    EXPECT_EQ(Files(), 2u);
    EXPECT_TRUE(heard.Questions().empty());
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find("The project is not opened."), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("the file that was there is kept"), std::string::npos) << said[1];
    EXPECT_NE(said[2].find("The file was not written."), std::string::npos) << said[2];
    EXPECT_EQ(said[2].find("kept"), std::string::npos) << said[2];

    // Without the quit the same file loads whole.
    cMultiProject* const again = Load("whole.vlm");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mLayerCount, mProject->mLayerCount);
}

// A project's load grows with what it holds: four times the layers and marks
// take about four times as long (each layer named by searching those before it,
// each mark added to a table grown by sixteen, they took sixteen).
TEST_F(ProjectFileTest, LoadingGrowsWithTheLayersAndMarks)
{
    int const layers[2] = {4000, 16000};
    int const marks[2] = {50000, 200000};
    for (int k = 0; k < 2; ++k) {
        NewProject(64, 48, "many");
        Block solid = SolidBlock(64, 48, Colour(k + 3));
        for (int i = 1; i < layers[k]; ++i)
            PUNewNamedLayer(mProject, PUGetLastLayer(mProject), 1, "many")->Compress(solid.get(), 0, nullptr);
        mProject->mMarks.Append(0, marks[k]);
        for (int i = 0; i < marks[k]; ++i)
            mProject->mMarks[i] = i * 3;
        Save("many" + std::to_string(k) + ".vlm");
    }
    double seconds[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto const start = cCpuClock::now();
        cMultiProject* const p = Load("many" + std::to_string(k) + ".vlm");
        seconds[k] = CpuSecondsSince(start);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->mLayerCount, layers[k]);
        ASSERT_EQ(p->mMarks.Count(), marks[k]);
        EXPECT_EQ(p->mMarks[marks[k] - 1], 3 * (marks[k] - 1));
        MultiProject_Delete(p);
        mLoaded.pop_back();
    }
    EXPECT_LT(seconds[1], 8 * seconds[0] + 0.05) << seconds[0] << " s, then " << seconds[1] << " s";
}

// Each layer read is counted at what it becomes: a project whose layers would not
// fit in the memory left once its page is made is refused once, and nothing stays.
TEST_F(ProjectFileTest, LayersBeyondTheMemoryAreRefusedOnce)
{
    int const w = 64, h = 48;
    std::uint64_t const each = LayerHoldBytes(w, h) + cCompositePlan::LayerBytes(w, h);
    // A limit the page fits in (the open projects and a page within its half), and
    // layers for twice the room that leaves.
    std::uint64_t const limit = 2 * (HeldMemoryBytes() + PageHoldBytes(w, h)) + (1 << 20);
    int const count = int(2 * (limit - HeldMemoryBytes()) / each);
    NewProject(w, h, "layers");
    for (int i = 1; i < count; ++i)
        PUNewNamedLayer(mProject, PUGetLastLayer(mProject), 1, "layer");
    Save("layers.vlm");
    int const projects = cMultiProject::ProjectCount();
    ShippedTexts texts;
    mHeard.Clear();
    std::vector<std::string> const& said = mHeard.Said();
    SetOutsideMemoryLimit(limit);
    cMultiProject* const refused = Load("layers.vlm");
    SetOutsideMemoryLimit(0);
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Not enough memory: ", 0), 0u) << said[0];
    EXPECT_EQ(cMultiProject::ProjectCount(), projects);
    cMultiProject* const loaded = Load("layers.vlm");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mLayerCount, count);
}

} // namespace
