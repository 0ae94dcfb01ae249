#include "stackfixture.h"

#include "filterstack/parametersource.h"
#include "project/layer.h"
#include "project/layerdisplay.h"
#include "project/multiproject.h"
#include "raster/byteblock.h"

#include <cstring>

using namespace nStackTest;

namespace {

class cHolder : public cFilter {
public:
    cHolder() : cFilter(nullptr, cWString(L"Holder"), cWString(L"Holder"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassA; }
    cAuid BinAUID() const override { return kTestBin; }
};

// A current project whose current layer covers frames start .. start + length - 1.
class cProjectFixture {
public:
    cProjectFixture(int w, int h, int start, int length, int fieldOrder = 0)
        : project(w, h, "fixture", 25.0, 1.0, fieldOrder, 0)
    {
        MultiProject_SetCurrentDirect(&project);
        layer = project.mCurrentLayer;
        EXPECT_TRUE(layer->SetRange(start, start + length - 1));
        std::strcpy(layer->mName, "Back/ground");
    }
    ~cProjectFixture() { MultiProject_SetCurrentDirect(nullptr); }
    cMultiProject project;
    cLayer* layer;
};

TEST(ImageSource, PositionsFollowTheBehaviours)
{
    cProjectFixture fixture(8, 8, 5, 20);
    cImageSource source(cImageSource::kLayerAt + 0);
    ASSERT_EQ(source.Type(), cImageSource::kLayer);
    EXPECT_EQ(source.SrcLength(), 20);
    EXPECT_EQ(source.SrcStart(), 5);
    source.Offset(10);
    source.PreBehavior(2);
    EXPECT_DOUBLE_EQ(source.SrcPosition(3), 13);
    EXPECT_DOUBLE_EQ(source.SrcPosition(-10), 20);
    // Far before the range the loop takes no longer.
    EXPECT_DOUBLE_EQ(source.SrcPosition(-1e9 + 0.25), 5 + 5.25);

    // Ping-pong over a 4-frame source at 0, after and before its range.
    ASSERT_TRUE(fixture.layer->SetRange(0, 3));
    source.Offset(0);
    source.PostBehavior(3);
    source.PreBehavior(3);
    double const after[] = {2, 1, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(source.SrcPosition(4 + i), after[i]) << "time " << 4 + i;
    EXPECT_DOUBLE_EQ(source.SrcPosition(-1), 1);
    EXPECT_DOUBLE_EQ(source.SrcPosition(-3), 3);
    EXPECT_DOUBLE_EQ(source.SrcPosition(-6e8), 0);
    source.Behavior(5);
    EXPECT_DOUBLE_EQ(source.SrcPosition(1), 3.5);
    // A one-frame source in ping-pong always gives its start.
    ASSERT_TRUE(fixture.layer->SetRange(fixture.layer->Start(), 0));
    EXPECT_DOUBLE_EQ(source.SrcPosition(7), 0);
    EXPECT_DOUBLE_EQ(source.SrcPosition(-7), 0);

    // Random frames stay within the range, whole or half.
    ASSERT_TRUE(fixture.layer->SetRange(fixture.layer->Start(), 9));
    source.Behavior(3);
    for (int i = 0; i < 50; ++i) {
        double const p = source.SrcPosition(4);
        EXPECT_GE(p, 0);
        EXPECT_LT(p, 10);
        EXPECT_EQ(p * 2, static_cast<int>(p * 2));
    }
}

TEST(ImageSource, LayerFoundByNameAfterLoadingAndErrorBlockWhenGone)
{
    cProjectFixture fixture(6, 4, 0, 3);
    cImageSource source(cImageSource::kLayerAt + 0);
    source.FlipX(true);
    cFileConfig config;
    source.Save(&config, cWString(L"S"), cWString(L"P_"));
    EXPECT_EQ(config.Get(cWString(L"S"), cWString(L"P_path"), cWString()), cWString(L"Back/ground"));

    cImageSource loaded;
    loaded.Load(&config, cWString(L"S"), cWString(L"P_"));
    EXPECT_EQ(loaded.GetLayer(), fixture.layer);
    EXPECT_TRUE(loaded.FlipX());
    RGBABlock* block = loaded.LockImageSourceBlock(nullptr, false, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->width, 6);
    EXPECT_EQ(block->height, 4);
    cImageSource::UnlockImageSourceBlock(block);

    // Renamed after saving: not found again; the 75 x 75 error block, with red edges.
    std::strcpy(fixture.layer->mName, "Other");
    cImageSource lost;
    lost.Load(&config, cWString(L"S"), cWString(L"P_"));
    EXPECT_EQ(lost.GetLayer(), nullptr);
    RGBABlock* error = lost.LockImageSourceBlock(nullptr, false, false);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->width, 75);
    EXPECT_EQ(error->pixels[74 * 75 + 40], nPixel::Make(255, 255, 0, 0));
    cImageSource::UnlockImageSourceBlock(error);
}

TEST(ImageSource, AProjectNeverSavedIsTakenOnlyWhenTheUserAgrees)
{
    cProjectFixture fixture(6, 4, 0, 3);
    cImageSource source(cImageSource::kLayerAt + 0);
    // Unanswered, the question declines: the value stays the layer it was.
    EXPECT_EQ(source.Type(cImageSource::kProjectAt + 0), 0);
    EXPECT_EQ(source.Type(), cImageSource::kLayer);
    EXPECT_EQ(source.GetLayer(), fixture.layer);
    // Taken without asking, it is the project.
    EXPECT_EQ(source.UseProject(0), 1);
    EXPECT_EQ(source.Type(), cImageSource::kProject);
    EXPECT_EQ(source.GetProject(), &fixture.project);
    EXPECT_EQ(source.UseProject(1), 0);
    EXPECT_EQ(source.GetProject(), &fixture.project);
}

TEST(ImageSource, MaskSamplesNearestAndKeepsTheLastColumn)
{
    ByteBlock mask(100, 50, true);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            mask.samples[y * 100 + x] = static_cast<std::uint8_t>(x + y);
    RGBABlock out(200, 100, true);
    BlitMask(&mask, &out);
    EXPECT_EQ(out.pixels[0], nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(nPixel::Red(out.pixels[2 * 200 + 4]), 1u + 2u);
    EXPECT_EQ(nPixel::Red(out.pixels[99 * 200 + 199]), 99u + 49u);
    EXPECT_EQ(nPixel::Red(out.pixels[10 * 200 + 199]), 99u + 5u);

    // One column and one row take the last byte of the first row, without dividing by zero.
    RGBABlock thin(1, 1, true);
    BlitMask(&mask, &thin);
    EXPECT_EQ(thin.pixels[0], nPixel::Make(255, 99, 99, 99));
}

TEST(ImageSource, FlipYWithFieldsKeepsEachLineInItsField)
{
    cImageSource source;
    nFilterStack::cRenderContext context(2, 4, 25.0, 1.0, nField::kLowerFirst, 0, 0, 0, 1.0, false);
    source.Set(context);
    source.FlipY(true);
    RGBABlock block(2, 4, true);
    for (int y = 0; y < 4; ++y)
        block.pixels[y * 2] = block.pixels[y * 2 + 1] = nPixel::Make(255, 10 * (y + 1), 0, 0);
    source.FlipBlock(&block, true);
    // Rows 0, 2 swap among themselves; so do rows 1, 3.
    unsigned const want[4] = {30, 40, 10, 20};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(nPixel::Red(block.pixels[y * 2]), want[y]) << "row " << y;
}

TEST(ImageSource, ParameterSetsTheRenderTimeAndReturnsItsChoiceAtATime)
{
    cProjectFixture fixture(8, 8, 0, 10);
    cHolder filter;
    auto* p = new cParameterImageSource(&filter, cWString(L"Source"), cImageSource(cImageSource::kSpare), true, 0,
                                        cParameter::eDisplayDefault, cWString());
    auto* keyed = new cParameterImageSource(&filter, cWString(L"Keyed"), cImageSource(cImageSource::kLayerAt), false,
                                            0, cParameter::eDisplayDefault, cWString());
    filter.AddParameter(p);
    filter.AddParameter(keyed);
    p->RenderTime(3, 12.0);
    EXPECT_EQ(p->Value().Time(), 12.0);
    cImageSource const at = keyed->ValueTime(7.5);
    EXPECT_EQ(at.Type(), cImageSource::kLayer);
    EXPECT_EQ(at.Time(), 7.5);

    // The key button adds no key; a key made through the list changes the key state.
    MoveTo(&filter, 2);
    keyed->KeysStateKButton();
    EXPECT_EQ(keyed->KeyCount(), 0);
    struct cGui {
        int calls = 0;
        void Update(cParameter::eUpdateGUIReason) { ++calls; }
    } gui;
    keyed->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&gui, &cGui::Update));
    KeyList* l = filter.Keys();
    l->ops.addkey(l, keyed->KeyIDs()[0]);
    keyed->KeysChanged();
    EXPECT_EQ(keyed->KeysState(), 2);
    EXPECT_GE(gui.calls, 1);
}

TEST(SequenceSource, SpotAndDefaults)
{
    cSequenceSource spot;
    EXPECT_EQ(spot.ImageCount(), 1);
    EXPECT_EQ(spot.Width(), 64);
    RGBABlock const* image = spot.GetImage(5);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels[32 * 64 + 32], nPixel::Make(255, 255, 255, 255));
    // Distance 16: 255 - trunc(127.5) = 128; the corner is out of the spot.
    EXPECT_EQ(nPixel::Alpha(image->pixels[32 * 64 + 48]), 128u);
    EXPECT_EQ(image->pixels[0], 0u);
    EXPECT_EQ(spot.Handle().x, 32);

    // A section without keys keeps the defaults; handle types place the hot spot.
    cFileConfig config;
    cSequenceSource loaded;
    loaded.Load(&config, cWString(L"S"), cWString(L"Q_"));
    EXPECT_EQ(loaded.Type(), cSequenceSource::kSpot);
    EXPECT_EQ(loaded.ImageCount(), 1);
    loaded.HandleType(cSequenceSource::kBottomMiddle);
    EXPECT_EQ(loaded.Handle().x, 32);
    EXPECT_EQ(loaded.Handle().y, 64);
    loaded.HandleType(cSequenceSource::kByHand);
    loaded.Handle(cPoint3D(3, 4, 0));
    loaded.Type(cSequenceSource::kFile, 0, 0, cWString(L"/nonexistent/sprite.png"), false);
    EXPECT_EQ(loaded.Handle().x, 3);
    EXPECT_EQ(loaded.ImageCount(), 1);
}

TEST(SequenceSource, ProjectWithAFieldOrderGivesTwoImagesPerFrame)
{
    cMultiProject* project = MultiProject_Alloc(4, 4, "tenframes", 25.0, 1.0, 1, 0);
    ASSERT_NE(project, nullptr);
    MultiProject_SetCurrentDirect(project);
    ASSERT_TRUE(project->mCurrentLayer->SetRange(0, 9));
    int index = -1;
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (p == project)
            index = i;
    ASSERT_GE(index, 0);
    {
        cSequenceSource source;
        source.Type(static_cast<cSequenceSource::eSrcType>(cSequenceSource::kProjectAt + index), project->mID, 0,
                    cWString(L"tenframes"), false);
        EXPECT_EQ(source.ImageCount(), 20);
        EXPECT_DOUBLE_EQ(source.FrameRate(), 50.0);
        // Copies share the record: reads by turns still give each its own image.
        cSequenceSource copy = source;
        EXPECT_NE(copy.GetImage(3), nullptr);
        EXPECT_NE(source.GetImage(40), nullptr);
        EXPECT_EQ(copy.ImageCount(), 20);
    }
    MultiProject_SetCurrentDirect(nullptr);
    ASSERT_EQ(MultiProject_Delete(project), 1);
}

TEST(SequenceSource, FoundThroughASearchFolderByItsLastFolders)
{
    cTempDir dir;
    std::filesystem::create_directories(dir.path + "/presets/sprites");
    FILE* f = std::fopen((dir.path + "/presets/sprites/star.tga").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    cSequenceSource source;
    source.AddPath(cFileSystemPath(dir.W("presets")));
    source.AddPath(cFileSystemPath(dir.W("presets")));
    source.Type(cSequenceSource::kFile, 0, 0, cWString(L"/old/disk/sprites/star.tga"), false);
    EXPECT_EQ(source.FileName(), dir.W("presets/sprites/star.tga"));
}

} // namespace
