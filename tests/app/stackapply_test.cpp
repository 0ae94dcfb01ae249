// The effect stack with the shell: a filter class added from the Effects menu
// and applied with its key over the current layer's frames, project stacks
// kept across project changes and in project files.
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "core/filesystempath.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/keyframer/keyframer.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "keyframes/keylist.h"
#include "project/himage.h"
#include "project/imageedit.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/packanim.h"
#include "project/preservemode.h"
#include "project/projectchange.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectsave.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "tests/filterstack/freefiltertype.h"
#include "tests/project/packfixture.h"
#include "tests/support/heard.h"
#include "tools/newfoncdraw.h"
#include "tests/app/stackpanelproject.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace {

constexpr int kW = 8, kH = 6;

// What the test filter saw while rendering. It lives outside the filter, so the counts don't
// depend on which instance the stack renders with or how long that instance lives.
struct cApplySeen {
    int renders = 0;
    int begins = 0, ends = 0;
    // These three start at values the apply test rejects: -1 has both bits of 0x30 set, preview is
    // expected to be false and quality 1. A render that never happened therefore can't pass for a
    // correct one.
    int preserve = -1;
    bool preview = true;
    double quality = 0;
    bool abortFirst = false;
};
cApplySeen gApply;

// The test class takes a line of the registry that no class of the program
// fills (as the panel's own tests do).
cAuid ShellClass()
{
    return nFreeFilterType::FreeClass();
}

// Inverts the colour in place; "Amount" tells stacks apart.
class cShellInvert : public cFilter {
public:
    explicit cShellInvert(cStack* stack) : cFilter(stack, nFreeFilterType::FreeName(), cWString(L"Invert"), true)
    {
        // Render reads neither parameter, so the picture is a plain inversion whatever their
        // values; they serve the tests of storing and keying.
        amount = new cParameterDouble(this, cWString(L"Amount"), 0.5, true, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 0.1);
        AddParameter(amount);
        level = new cParameterDouble(this, cWString(L"Level"), 0.0, false, 0, cParameter::eDisplayDefault,
                                     cWString(), cWString(), 1.0);
        AddParameter(level);
    }
    // The copy starts with the constructor's defaults; this filter's amount and level are not
    // carried over here.
    cFilter* Clone() const override { return new cShellInvert(Stack()); }
    // Render relies on this: it takes its input from dst itself and reads no other block.
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return ShellClass(); }
    cAuid BinAUID() const override { return ShellClass(); }
    void BeginRenderRange(int first, int last) override
    {
        ++gApply.begins;
        cFilter::BeginRenderRange(first, last);
    }
    void EndRenderRange(int first, int last) override
    {
        ++gApply.ends;
        cFilter::EndRenderRange(first, last);
    }
    void Render(RGBABlock* dst, cRenderContext const& context) override
    {
        ++gApply.renders;
        gApply.preserve = GetCurrentPreserveMode();
        gApply.preview = context.preview;
        gApply.quality = context.quality;
        // Flips the three colour bytes and leaves the low byte, the opacity, alone. A second run
        // restores the picture, so a frame rendered twice by mistake would look untouched and fail
        // the comparison.
        for (int i = 0; i < dst->width * dst->height; ++i)
            dst->pixels[i] ^= 0xffffff00u;
        // Set after the pixels are done: the frame being rendered is complete, and the stop can
        // only affect the frames after it.
        if (gApply.abortFirst)
            context.abort.store(true);
    }
    cParameterDouble* amount;
    cParameterDouble* level; // keyed
};

// Three different channels, so swapped ones would show: Colour(40) is 40, 80, 120. The argument
// must stay at or below 85 for 3 * c to fit a byte.
constexpr Pixel Colour(int c)
{
    return nPixel::Make(255, unsigned(c), unsigned(2 * c), unsigned(3 * c));
}

// The frame selection that the project hook reports. These are globals because the hook is a
// lambda without captures and can't reach the fixture's members.
int gSelected = 0, gSelFirst = 0, gSelLast = 0;

class StackWithShell : public PackTest {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        PackTest::SetUp();
        lines.Register(0, [](cAuid const&, cStack* stack, cFileConfig*) -> cFilter* {
            return new cShellInvert(stack);
        });
        // The counts and the selection outlive a test, so each one starts by clearing them;
        // otherwise results would depend on the order of the tests.
        gApply = cApplySeen();
        mHeard.Said().clear();
        gSelected = 0;
        // The hooks are kept as a whole and only one entry is replaced in a copy, so the project
        // code keeps its other hooks and TearDown can put the exact set back.
        mHooks = GetProjectHooks();
        cProjectHooks hooks = mHooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gSelFirst;
            *last = gSelLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        panel = OpenStackPanelProject(kW, kH, "fx");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The panel and project close first, while the test's hooks are still in place, and the
        // base fixture is taken down last.
        CloseStackPanelProject();
        Toggle_Panel_Effect = 0;
        SetCurrentPreserveMode(0);
        SetProjectHooks(mHooks);
        PackTest::TearDown();
    }
    // Adds the filter as the Effects menu does.
    cShellInvert* AddFromMenu(double amount)
    {
        // The filter goes in before the panel is opened. The stack is asked for afterwards and its
        // last filter taken as the new one; if that is of another class, the cast gives null and
        // so does this method.
        panel->ManageAddFilter(nFreeFilterType::FreeFilterType());
        OpenEffectStackPanel(true);
        cStack* stack = panel->Stack();
        auto* f = dynamic_cast<cShellInvert*>(stack->Filter(stack->FilterCount() - 1));
        if (f)
            f->amount->Value(amount);
        return f;
    }
    // The current layer's image f as one colour; the page and its untouched copy too.
    void Paint(cLayer* layer, int f, Pixel colour)
    {
        Block solid = SolidBlock(kW, kH, colour);
        // An animation (type 2) numbers its images from its own start, so frame f becomes f -
        // Start(); another layer has a single image and f is not used. A failed ASSERT leaves only
        // this helper, not the test that called it.
        if (layer->mType == 2)
            ASSERT_EQ(layer->mAnim->PutImage(solid.get(), f - layer->Start(), 0), 1);
        else
            ASSERT_EQ(layer->Compress(solid.get(), 0, nullptr), 1);
    }
    // Makes f the current frame, then brings the layer's image to the page and to the undo copy,
    // which must match before an edit. Call it after Paint. The copy is kW * kH pixels, so it
    // doesn't suit a project of another size.
    void LoadPage(int f)
    {
        cMultiProject* p = cMultiProject::Current();
        EXPECT_TRUE(p->SetCurrentFrame(f));
        ASSERT_EQ(p->mCurrentLayer->Edit(HImage.page, f), 1);
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
    }
    // Reads one pixel, index 8 + 1 = 9, which is (1, 1). A failed read gives 0, which can't equal
    // a Colour() because those are opaque.
    Pixel ImageOf(cLayer* layer, int f)
    {
        Block b(AllocBlock(kW, kH));
        return layer->DisplayRead(b.get(), f) == 1 ? b->pixels[kW + 1] : Pixel(0);
    }
    // An animation layer of three images from frame 0, made current.
    cLayer* Animation()
    {
        // The new layer already has one image, so two more are added, each at the Stop() read anew
        // in that pass. The images get Colour(10), Colour(11) and Colour(12), so a mixed-up frame
        // is noticed, and the selection covers frames 0 to 2.
        cMultiProject* p = cMultiProject::Current();
        cLayer* l = PUNewLayerEx(p, nullptr, 2);
        for (int i = 1; i < 3; ++i)
            l->AddImage(l->Stop());
        for (int i = 0; i < 3; ++i)
            Paint(l, i, Colour(10 + i));
        p->mCurrentLayer = l;
        LoadPage(0);
        gSelected = 1;
        gSelFirst = 0;
        gSelLast = 2;
        return l;
    }

    // The test class's line, given back after TearDown.
    nFreeFilterType::cBorrowedLines lines;
    cStackGUI* panel = nullptr;
    cProjectHooks mHooks;
};

TEST_F(StackWithShell, TheApplyKeyInvertsAStillLayerInOneUndoStep)
{
    cMultiProject* p = cMultiProject::Current();
    cLayer* still = p->mCurrentLayer;
    ASSERT_NE(still, nullptr);
    Paint(still, 0, Colour(40));
    LoadPage(0);
    ASSERT_NE(AddFromMenu(0.5), nullptr);
    EXPECT_TRUE(panel->Preview());
    SetCurrentPreserveMode(0x10);
    ASSERT_EQ(GetCurrentPreserveMode() & 0x10, 0x10);
    // Emptying the undo list here, after the set-up edits, means the one ULUndo below can only
    // take back the apply.
    ULReset();
    // The preview may have rendered already, so the render count restarts. The range counts are
    // not reset, which is why they are only compared with each other.
    gApply.renders = 0;
    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    EXPECT_EQ(gApply.renders, 1);
    EXPECT_FALSE(gApply.preview);
    EXPECT_DOUBLE_EQ(gApply.quality, 1.0);
    // While the filter renders, both bits of 0x30 are off, although 0x10 was set just before. The
    // next check shows that the user's setting is back afterwards.
    EXPECT_EQ(gApply.preserve & 0x30, 0);
    EXPECT_EQ(GetCurrentPreserveMode() & 0x10, 0x10);
    EXPECT_EQ(gApply.begins, gApply.ends);
    EXPECT_FALSE(panel->ApplyRangeOpen());
    // The preview went off with the apply.
    EXPECT_FALSE(panel->Preview());
    EXPECT_EQ(AIGetCheckBox(panel->Requester(), cStackGUI::kPreview), 0);
    // The result must reach both the stored image and the visible page; either one alone would
    // leave the two out of step.
    EXPECT_EQ(ImageOf(still, 0), Colour(40) ^ 0xffffff00u);
    EXPECT_EQ(HImage.page->pixels[0], Colour(40) ^ 0xffffff00u);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(ImageOf(still, 0), Colour(40));
}

TEST_F(StackWithShell, PosterizeFromTheMenuPosterizesAStillLayerInOneUndoStep)
{
    cMultiProject* p = cMultiProject::Current();
    cLayer* still = p->mCurrentLayer;
    ASSERT_NE(still, nullptr);
    Pixel const colour = nPixel::Make(255, 36, 100, 200);
    Paint(still, 0, colour);
    LoadPage(0);
    panel->ManageAddFilter(14);
    OpenEffectStackPanel(true);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    EXPECT_EQ(panel->Stack()->Filter(0)->Name(), cWString(L"Posterize"));
    ULReset();
    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    // Five levels: 36 to 0, 100 to 63, 200 to 191.
    EXPECT_EQ(ImageOf(still, 0), nPixel::Make(255, 0, 63, 191));
    EXPECT_EQ(HImage.page->pixels[0], nPixel::Make(255, 0, 63, 191));
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(ImageOf(still, 0), colour);
}

TEST_F(StackWithShell, AnEmptyStackWarnsOnceAndChangesNoFrame)
{
    cLayer* anim = Animation();
    ULReset();
    panel->DoApply();
    // The whole list is compared, so a second warning, or one repeated for each of the three
    // frames, fails as well.
    EXPECT_EQ(mHeard.Said(), (std::vector<std::string>{GetLocalString(25761)}));
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(ImageOf(anim, f), Colour(10 + f)) << f;
    // Nor is an undo step left of it.
    EXPECT_FALSE(IsUndoPresent());
}

TEST_F(StackWithShell, FramesRenderInOneRangeAndARunStoppedAtItsFirstFrameClosesIt)
{
    cLayer* anim = Animation();
    AddFromMenu(0.5);
    // Cleared after the filter was added, so that renders made for the preview don't count towards
    // the three expected below.
    gApply = cApplySeen();
    panel->DoApply();
    EXPECT_EQ(gApply.renders, 3);
    // One begin and one end for three renders: the range surrounds the whole run, not each frame.
    EXPECT_EQ(gApply.begins, 1);
    EXPECT_EQ(gApply.ends, 1);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(ImageOf(anim, f), Colour(10 + f) ^ 0xffffff00u) << f;

    gApply = cApplySeen();
    // The frames are already inverted when this run starts. It ends after one render, yet the
    // range must be closed once, or the next apply would begin inside an open one.
    gApply.abortFirst = true;
    panel->DoApply();
    EXPECT_EQ(gApply.renders, 1);
    EXPECT_EQ(gApply.begins, 1);
    EXPECT_EQ(gApply.ends, 1);
    EXPECT_FALSE(panel->ApplyRangeOpen());
    // Still inverted once, from the first run: had the second run gone on to frame 1, the colour
    // would be back to Colour(11).
    EXPECT_EQ(ImageOf(anim, 1), Colour(11) ^ 0xffffff00u);
    EXPECT_TRUE(mHeard.Said().empty());
}

TEST_F(StackWithShell, EachProjectKeepsItsOwnStack)
{
    cMultiProject* a = cMultiProject::Current();
    AddFromMenu(0.25);
    cMultiProject* b = MultiProject_NewEx(kW, kH, "second", 25.0, 1.0, 0, 0);
    ASSERT_NE(b, nullptr);
    // Creating the project makes it current, so the panel already shows its empty stack and the
    // next two filters go to b.
    EXPECT_EQ(panel->Stack()->FilterCount(), 0);
    AddFromMenu(0.75);
    AddFromMenu(0.5);
    // Asks the panel for its stack at every call, because the stack changes with the project. The
    // unchecked cast holds because these tests add nothing but cShellInvert.
    auto amounts = [&] {
        std::vector<double> v;
        for (int i = 0; i < panel->Stack()->FilterCount(); ++i)
            v.push_back(static_cast<cShellInvert*>(panel->Stack()->Filter(i))->amount->Value());
        return v;
    };
    ASSERT_EQ(MultiProject_Change(a->mID), a->mID);
    EXPECT_EQ(amounts(), (std::vector<double>{0.25}));
    EXPECT_EQ(panel->LineCount(), 1);
    ASSERT_EQ(MultiProject_Change(b->mID), b->mID);
    EXPECT_EQ(amounts(), (std::vector<double>{0.75, 0.5}));
    EXPECT_EQ(panel->LineCount(), 2);
}

TEST_F(StackWithShell, ASavedProjectBringsItsStackBack)
{
    AddFromMenu(0.125);
    AddFromMenu(0.375);
    std::string const path = mFolder / "stacked.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
    std::ifstream in(path, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The stack has to be in the project file itself; otherwise the reload could succeed from
    // something still in memory.
    EXPECT_NE(bytes.find("STCK"), std::string::npos);
    // Emptied before loading, so the two filters found below must come from the file.
    panel->DeleteAllFilters();
    ASSERT_EQ(LoadProject(path.c_str()), 1);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 2);
    EXPECT_DOUBLE_EQ(static_cast<cShellInvert*>(stack->Filter(0))->amount->Value(), 0.125);
    EXPECT_DOUBLE_EQ(static_cast<cShellInvert*>(stack->Filter(1))->amount->Value(), 0.375);
    EXPECT_EQ(panel->LineCount(), 2);
}

TEST_F(StackWithShell, TheKeyFramerFliesTheLayerAndItsPathFollowsTheCanvas)
{
    // Large enough to tell inside from outside of the shrunken picture. The fixture's LoadPage and
    // ImageOf assume kW × kH, so this test fills the page and reads the image itself.
    constexpr int w = 96, h = 54;
    cMultiProject* p = MultiProject_NewEx(w, h, "fly", 25.0, 1.0, 0, 0);
    ASSERT_NE(p, nullptr);
    cLayer* still = p->mCurrentLayer;
    Block solid = SolidBlock(w, h, Colour(40));
    ASSERT_EQ(still->Compress(solid.get(), 0, nullptr), 1);
    ASSERT_EQ(still->Edit(HImage.page, 0), 1);
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * w * h);

    panel->ManageAddFilter(56);
    OpenEffectStackPanel(true);
    cStack* stack = panel->Stack();
    auto* flyer = dynamic_cast<cFSFKeyFramer*>(stack->Filter(stack->FilterCount() - 1));
    ASSERT_NE(flyer, nullptr);
    flyer->width->Value(50);
    flyer->height->Value(50);

    // Saved and loaded with the project, the values come back.
    std::string const path = mFolder / "flying.vlm";
    ASSERT_EQ(SaveProject(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))), 1);
    panel->DeleteAllFilters();
    ASSERT_EQ(LoadProject(path.c_str()), 1);
    // Deleting the filters and loading the project leave the earlier stack and filter pointers
    // stale, so both are fetched again; the project and layer are renewed below for the same
    // reason.
    stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    flyer = dynamic_cast<cFSFKeyFramer*>(stack->Filter(0));
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->width->Value(), 50);
    EXPECT_EQ(flyer->height->Value(), 50);

    p = cMultiProject::Current();
    still = p->mCurrentLayer;
    ASSERT_EQ(still->Edit(HImage.page, 0), 1);
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * w * h);
    panel->DoApply();
    Block image(AllocBlock(w, h));
    ASSERT_EQ(still->DisplayRead(image.get(), 0), 1);
    // The index is row * w + column: 27 * 96 + 48 = 2640 is the middle of the page, which keeps
    // its colour. The points (2, 2) and (20, 27) lie outside the shrunken picture and must be
    // fully empty, opacity included.
    EXPECT_EQ(image->pixels[27 * w + 48], Colour(40));
    EXPECT_EQ(image->pixels[2 * w + 2], 0u);
    EXPECT_EQ(image->pixels[27 * w + 20], 0u);

    // A drag on the canvas, forwarded by the panel, moves the position's key.
    flyer->SetKeyTime(0);
    flyer->position->KeysStateKButton();
    panel->Preview(true);
    ASSERT_EQ(HImage.CurrentShape, &sgMetaPreview);
    auto forward = [](double x, double y, unsigned buttons) {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = buttons;
        sgMetaPreview.Event(&sgMetaPreview, &d);
    };
    // One whole gesture: hover, press at the page's middle (48, 27), two moves with the button
    // held, release. The position ends exactly where the pointer does, at (58, 31).
    forward(48, 27, 0);
    forward(48, 27, 1);
    forward(53, 30, 1);
    forward(58, 31, 1);
    forward(58, 31, 0);
    cPathPoint3D const moved = flyer->position->Value();
    EXPECT_EQ(moved.x, 58);
    EXPECT_EQ(moved.y, 31);
    // Reads the key from the list as well, because the parameter could show the new position while
    // its stored key kept the old one.
    KeyList* keys = flyer->Keys();
    KeyEntry* key = keys->ops.getkeyparam(keys, flyer->position->MainKeyID())->First();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->val.xyz[0], 58);
    EXPECT_EQ(key->val.xyz[1], 31);
}

// An apply moves through the frames and comes back: the open panel shows the
// values the keys give at the current frame afterwards, also when that frame
// was the last of the run.
TEST_F(StackWithShell, AfterAnApplyThePanelShowsTheValuesOfTheCurrentFrame)
{
    Animation();
    cShellInvert* f = AddFromMenu(0.5);
    ASSERT_NE(f, nullptr);
    // The parameter fields belong to the opened filter line, so it is disclosed and redrawn before
    // field() looks for them.
    f->Disclosed(true);
    panel->Redraw();
    ASSERT_EQ(panel->SelectedFilter(), f);
    // Keys 0 at frame 0 and 20 at frame 2: once keyed, a new value is keyed.
    f->SetKeyTime(0);
    f->level->KeysStateKButton();
    f->SetKeyTime(2);
    f->level->Value(20);
    ASSERT_EQ(f->level->KeyCount(), 2);
    // Finds the line that edits level and returns the text the user sees, not the parameter's
    // value. The lines are looked up at every call, so a rebuilt panel does no harm. If none
    // matches, the returned words differ from both expected numbers.
    auto field = [&] {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<cParameterDoubleDefaultGUI*>(lines[i]); w && w->BaseParameter() == f->level) {
                cWString const t = AIGetTextButton(panel->Line(0)->SubRequester(), w->FieldId());
                return std::string(t.Chars(), t.Chars() + t.Length());
            }
        return std::string("(no field)");
    };
    // Frame 1 lies halfway between the keys, so its value is 10; frame 2 is the last of the run
    // and gives 20.
    for (int const current : {1, 2}) {
        SCOPED_TRACE(current);
        pu_ChangeCurrentImageEx(current, 1);
        LoadPage(current);
        double const value = current == 1 ? 10 : 20;
        // Value and field are asserted before the apply too, so a later mismatch can only come
        // from the apply.
        ASSERT_DOUBLE_EQ(f->level->Value(), value);
        ASSERT_EQ(field(), current == 1 ? "10" : "20");
        panel->DoApply();
        // The run goes through frames 0 to 2, so the current frame has to be put back, and the
        // field refreshed after that.
        EXPECT_EQ(cMultiProject::Current()->CurrentFrame(), current);
        EXPECT_DOUBLE_EQ(f->level->Value(), value);
        EXPECT_EQ(field(), current == 1 ? "10" : "20");
    }
}

} // namespace
