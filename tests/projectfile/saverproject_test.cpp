// The project saver: one layered document per image of the project, read back.
#include "../project/editfixture.h"

#include "formats/psd.h"
#include "core/mbstring.h"
#include "project/layerdisplay.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "projectfile/psdload.h"
#include "projectfile/saverlist.h"
#include "projectfile/savers.h"

#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Each layer of a document: its name and the colour of its first pixel.
struct cReadLayer {
    // The entries keep the order in which the reader hands the layers over, so the tests can check
    // stacking as well as content.
    std::string name;
    int width, height;
    // Stays 0 when the reader gives a layer without a block.
    Pixel first;
};

// Gathers the layers through the reader's two callbacks: the first accepts only a document of 16
// by 8, the second copies what the tests compare and returns true to go on. A refusal is recorded
// as a failure without ending the test, and the caller gets the layers gathered so far.
std::vector<cReadLayer> ReadLayers(std::string const& path)
{
    std::vector<cReadLayer> layers;
    cLoadRefusal const r = ReadPhotoshopLayers(
        path.c_str(), [](int w, int h, int) { return w == 16 && h == 8; },
        [&](cPsdLayer& l) {
            layers.push_back({l.name, l.width, l.height, l.block ? l.block->pixels[0] : 0});
            return true;
        });
    EXPECT_EQ(r, cLoadRefusal()) << path;
    return layers;
}

// Returns a set because a folder is listed in no fixed order; comparing whole sets also catches a
// file too many.
std::set<std::string> Files(TempFolder const& folder)
{
    std::set<std::string> found;
    for (auto const& e : std::filesystem::directory_iterator(folder.Path()))
        found.insert(e.path().filename().string());
    return found;
}

class SaverProject : public EditTest {
protected:
    TempFolder out;
};

} // namespace

TEST_F(SaverProject, EveryImageOfTheProjectIsALayeredFile)
{
    cLayer* paper = PUGetFirstLayer(mProject);
    paper->Compress(SolidBlock(W, H, Colour(5)).get(), 0, nullptr);
    PUSetLayerName(paper, "Paper");
    // Together with the three drawings of Ink this gives images 0 to 2. Paper shows one colour
    // throughout while Ink goes through colours 10, 11 and 12, so each file can be told from the
    // others.
    ASSERT_TRUE(paper->SetRange(paper->Start(), 2));
    cLayer* ink = AnimLayer(paper, 3, 10);
    PUSetLayerName(ink, "Ink");
    ASSERT_EQ(PULastImage(mProject), 2);

    std::unique_ptr<cFileFormatSaver> saver(NewFileSaver(12));
    // The cast checks that entry 12 of the list is a saver of whole projects.
    auto* project = dynamic_cast<cFileFormatSaverProject*>(saver.get());
    ASSERT_NE(project, nullptr);
    std::string const name = out / "shot_0001.psd";
    project->FileName(cWString(name.c_str(), cWString::eUTF8));
    ASSERT_TRUE(project->Save(mProject));
    EXPECT_EQ(Files(out), (std::set<std::string>{"shot_0001.psd", "shot_0002.psd", "shot_0003.psd"}));
    // Numbering the files must leave the saver's own name as it was given.
    EXPECT_EQ(cMBString(project->FileName(), cWString::eUTF8).Chars(), name);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Files count from 1 and images from 0: i = 1 reads shot_0002.psd, where Ink has colour
        // 11.
        auto const layers = ReadLayers(out / ("shot_000" + std::to_string(i + 1) + ".psd"));
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0].name, "Ink");
        EXPECT_EQ(layers[0].width, W);
        EXPECT_EQ(layers[0].first, Colour(10 + i));
        EXPECT_EQ(layers[1].name, "Paper");
        EXPECT_EQ(layers[1].first, Colour(5));
    }

    // The second file read back as layers of a fresh project.
    MakeProject(0);
    ASSERT_EQ(LoadPhotoshopProject((out / "shot_0002.psd").c_str(), 0), 0);
    // The two layers loaded join the one the fresh project already has, hence three, and the loop
    // below picks the loaded ones by name.
    ASSERT_EQ(mProject->mLayerCount, 3);
    std::vector<cLayer*> added;
    for (cLayer* l = PUGetFirstLayer(mProject); l; l = cMultiProject::NextLayer(l))
        if (std::string(l->mName) == "Ink" || std::string(l->mName) == "Paper")
            added.push_back(l);
    ASSERT_EQ(added.size(), 2u);
    for (cLayer* l : added) {
        SCOPED_TRACE(l->mName);
        Block b(AllocBlock(W, H));
        ASSERT_EQ(l->DisplayRead(b.get(), l->Start()), 1);
        // The second file holds image 1, so Ink must come back as 10 + 1 = 11 over its whole area,
        // not just in the first pixel.
        EXPECT_TRUE(SamePixels(b.get(), SolidBlock(W, H, Colour(std::string(l->mName) == "Ink" ? 11 : 5)).get()));
    }
}

TEST_F(SaverProject, AOneImageProjectKeepsItsNameAndAFailureStops)
{
    PUGetFirstLayer(mProject)->Compress(SolidBlock(W, H, Colour(9)).get(), 0, nullptr);
    // With last image 0 the project has a single image, and the file keeps its plain name without
    // a number.
    ASSERT_EQ(PULastImage(mProject), 0);
    cSaverPS saver;
    saver.FileName(cWString((out / "still.psd").c_str(), cWString::eUTF8));
    ASSERT_TRUE(saver.Save(mProject));
    EXPECT_EQ(Files(out), std::set<std::string>{"still.psd"});
    auto const layers = ReadLayers(out / "still.psd");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].first, Colour(9));

    AnimLayer(PUGetFirstLayer(mProject), 2, 20);
    // The folder "none" does not exist, so no file can be made there; the save must report it and
    // still leave the name unchanged.
    saver.FileName(cWString((out / "none/x_0001.psd").c_str(), cWString::eUTF8));
    EXPECT_FALSE(saver.Save(mProject));
    EXPECT_EQ(cMBString(saver.FileName(), cWString::eUTF8).Chars(), out / "none/x_0001.psd");
}
