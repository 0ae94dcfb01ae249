// The key framer: where the card's corners land (size, rotation, depth,
// aspect, jitter), what it renders (the card, opacity, motion blur), and the
// import of key files.
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"

#include "filterstack/filters/keyframer/keyframer.h"
#include "filterstack/filters/presetfiles.h"
#include "filterstack/imagesource.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterrotation.h"
#include "filterstack/parametersource.h"
#include "keyframes/keyedit.h"
#include "keyframes/keysettings.h"
#include "project/multiproject.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

using namespace nFilterStack;
using nStackTest::Context;

namespace {

// Tests call Project before anything else, because Corners reads the frame size from mProject and
// the filter takes its default centre from the current project.
class KeyFramer : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The current project pointer is cleared before the delete, so nothing that still asks for
        // the current project, such as a filter held as a member of a derived fixture and
        // destroyed later, meets a freed one.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    void Project(int w, int h)
    {
        mProject = new cMultiProject(w, h, "fly", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
    }
    // Asks the filter for its four corners at frame 0 of the full project size, without rendering.
    // Noise is off unless the caller wants it, so exact positions can be compared.
    void Corners(cFSFKeyFramer& k, cPoint3D* c, bool noise = false)
    {
        cImageSource source(cImageSource::kInput);
        k.Position(0, source, mProject->mWidth, mProject->mHeight, c, 1.0, noise);
    }

    // As a base class member it is built before the filter in the derived fixtures and destroyed
    // after it.
    cNoAutoKey mNoAutoKey;
    cMultiProject* mProject = nullptr;
};

// Compares just as many corners as the list holds, so a list of one checks the first corner alone.
// The order is top left, top right, bottom right, bottom left for an unrotated card; z is not
// compared.
void ExpectCorners(cPoint3D const* c, std::initializer_list<cPoint2D> expected)
{
    int i = 0;
    for (cPoint2D const& e : expected) {
        EXPECT_NEAR(c[i].x, e.x, 1e-9) << "corner " << i;
        EXPECT_NEAR(c[i].y, e.y, 1e-9) << "corner " << i;
        ++i;
    }
}

TEST_F(KeyFramer, CornersFollowPositionSizeRotationAndDepth)
{
    Project(160, 90);
    cFSFKeyFramer k(nullptr);
    cPoint3D c[4];
    Corners(k, c);
    ExpectCorners(c, {{0, 0}, {160, 0}, {160, 90}, {0, 90}});

    // The position is the card's centre and the sizes are percentages of the frame: 25 % of 160 is
    // 40, so x runs from 80 to 120, and 50 % of 90 is 45, so y runs from 7.5 to 52.5.
    k.position->Value(cPathPoint3D{100, 30, 0, 0});
    k.width->Value(25);
    k.height->Value(50);
    Corners(k, c);
    ExpectCorners(c, {{80, 7.5}, {120, 7.5}, {120, 52.5}, {80, 52.5}});
    // Half a turn about the centre swaps opposite corners: the first goes from (80, 7.5) to (120,
    // 52.5). The order of the array follows the card, not the screen.
    k.bank->Value(cRotationAlign{180, false});
    Corners(k, c);
    ExpectCorners(c, {{120, 52.5}, {80, 52.5}, {80, 7.5}, {120, 7.5}});

    k.ResetAllValues();
    // At this depth the card shrinks to a quarter about the frame's centre: 160 becomes 40 and 90
    // becomes 22.5. The corners come back projected in x and y but keep their depth in z.
    k.position->Value(cPathPoint3D{80, 45, 3000, 0});
    Corners(k, c);
    ExpectCorners(c, {{60, 33.75}, {100, 33.75}, {100, 56.25}, {60, 56.25}});
    EXPECT_EQ(c[0].z, 3000);

    // Size and aspect: an aspect below 0.01 acts as 0.01.
    k.ResetAllValues();
    // In this mode one size and an aspect replace width and height. Size 10 gives a width of 16
    // whatever the aspect, and the height is 10 % of 90 divided by the aspect: 9 / 0.01 = 900.
    // Both aspects must give the same card.
    k.sizeMode->Value(1);
    k.size->Value(10);
    for (double aspect : {0.004, 0.01}) {
        k.aspect->Value(aspect);
        Corners(k, c);
        EXPECT_NEAR(c[2].y - c[1].y, 900, 1e-6) << aspect;
        EXPECT_NEAR(c[1].x - c[0].x, 16, 1e-9) << aspect;
    }
}

TEST_F(KeyFramer, NoiseJittersByWholePixelsAndOnlyWhenAsked)
{
    Project(160, 90);
    cFSFKeyFramer k(nullptr);
    // The fraction is cut off, so 2.9 allows shifts of -2 to 2 and never 3.
    k.noise->Value(2.9);
    std::set<int> seen;
    cPoint3D c[4];
    for (int i = 0; i < 200; ++i) {
        Corners(k, c, true);
        // The unshifted first corner lies at (0, 0), so its coordinates are the shifts themselves.
        for (double shift : {c[0].x, c[0].y}) {
            EXPECT_EQ(shift, std::round(shift));
            EXPECT_GE(shift, -2);
            EXPECT_LE(shift, 2);
            seen.insert(int(shift));
        }
    }
    // The loop collects 400 shifts, plenty for each of the five values to turn up.
    EXPECT_EQ(seen.size(), 5u);
    Corners(k, c, false);
    ExpectCorners(c, {{0, 0}});

    // A preview render never jitters: the card covers the frame exactly.
    RGBABlock* in = AllocBlock(160, 90);
    RGBABlock* out = AllocBlock(160, 90);
    for (int i = 0; i < 160 * 90; ++i)
        in->pixels[i] = nPixel::Make(255, 10, 200, 30);
    // The last argument makes this a preview. The noise is still 2.9 here, so a jittered card
    // would uncover an edge and change the first or the last pixel.
    cRenderContext preview(160, 90, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    k.Render(in, out, preview);
    EXPECT_EQ(out->pixels[0], in->pixels[0]);
    EXPECT_EQ(out->pixels[160 * 90 - 1], in->pixels[0]);
    rgbablock_free(in);
    rgbablock_free(out);
}

TEST_F(KeyFramer, TheCanvasShowsTheOutlineThePathAndTheTripod)
{
    Project(160, 90);
    cFSFKeyFramer k(nullptr);
    k.ResetAllValues();
    // Half the width is 80 pixels, centred: x runs from 40 to 120 at full height.
    k.width->Value(50);
    k.noise->Value(5); // the outline never jitters
    std::unique_ptr<cMetaContext> meta(k.InstallMeta());
    auto* context = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ObjectCount(), 2);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    // The recording hud has to be attached before the refresh, as the refresh does the drawing.
    context->DrawingContext(&tool);
    context->MetaRefreshHud();
    // The outline comes first; the loop below indexes four lines, so fewer must stop the test
    // here.
    ASSERT_GE(hud.lines.size(), 4u);
    cPoint2D const outline[4] = {{40, 0}, {120, 0}, {120, 90}, {40, 90}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hud.lines[i].colour, nPixel::Make(255, 255, 255, 255));
        EXPECT_NEAR(hud.lines[i].from.x, outline[i].x, 1e-9);
        EXPECT_NEAR(hud.lines[i].from.y, outline[i].y, 1e-9);
        EXPECT_NEAR(hud.lines[i].to.x, outline[(i + 1) % 4].x, 1e-9);
    }
    EXPECT_EQ(hud.segments.size(), 4u); // the tripod
    EXPECT_EQ(hud.handles.size(), 1u);  // the path's current value (no keys)
}

// Renders a half-size card on a 96 by 54 frame: it covers x from 24 to 72 and y from 13.5 to 40.5.
class KeyFramerRender : public KeyFramer {
protected:
    void SetUp() override
    {
        Project(96, 54);
        in = AllocBlock(96, 54);
        out = AllocBlock(96, 54);
        for (int i = 0; i < 96 * 54; ++i)
            in->pixels[i] = colour;
        // The filter is a member and so was built before there was a project; only this reset
        // gives it the right centre.
        k.ResetAllValues(); // centred on the project made above
        k.width->Value(50);
        k.height->Value(50);
    }
    void TearDown() override
    {
        rgbablock_free(in);
        rgbablock_free(out);
        KeyFramer::TearDown();
    }
    Pixel At(int x, int y) const { return out->pixels[y * 96 + x]; }

    Pixel const colour = nPixel::Make(255, 40, 120, 220);
    cFSFKeyFramer k{nullptr};
    RGBABlock* in = nullptr;
    RGBABlock* out = nullptr;
};

TEST_F(KeyFramerRender, TheCardFillsTheMiddleQuarterAndTheRestIsCleared)
{
    cRenderContext const context = Context(96, 54);
    k.Render(in, out, context);
    EXPECT_EQ(At(48, 27), colour);
    EXPECT_EQ(At(25, 15), colour);
    EXPECT_EQ(At(70, 39), colour);
    // These points lie a few pixels outside each side. Rows 13 and 40, which the card covers by
    // half, are left alone.
    for (auto [x, y] : {std::pair{2, 2}, {20, 27}, {76, 27}, {48, 10}, {48, 44}})
        EXPECT_EQ(At(x, y), 0u) << x << "," << y;

    k.opacity->Value(25);
    k.Render(in, out, context);
    // A quarter of 255 is 63.75.
    EXPECT_NEAR(int(nPixel::Alpha(At(48, 27))), 64, 1);
    EXPECT_EQ(At(2, 2), 0u);
}

TEST_F(KeyFramerRender, MotionBlurOfAStillCardKeepsItsColour)
{
    k.motionBlur->Value(true);
    k.steps->Value(4);
    cRenderContext const context = Context(96, 54);
    k.Render(in, out, context);
    Pixel const p = At(48, 27);
    // Compares byte by byte, as blending four equal steps may round each channel slightly
    // differently.
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(int((p >> shift) & 255), int((colour >> shift) & 255), 2) << shift;
    EXPECT_EQ(At(2, 2), 0u);
}

TEST_F(KeyFramerRender, AnotherSourceIsLaidOverTheInput)
{
    k.image->Value(cImageSource(cImageSource::kCurrentImage));
    cRenderContext const context = Context(96, 54);
    k.Render(in, out, context);
    // With the input as the card's own source this pixel is 0.
    EXPECT_EQ(At(2, 2), colour); // the input outside the card
}

// A key file written the way key lists save themselves.
class KeyFile : public KeyFramer {
protected:
    void SetUp() override
    {
        Project(96, 54);
        file = dir.W("keys.akf");
    }
    // Saves a list with position keys at 0, 10 and 20 and, if asked, one opacity key. The list's
    // name is a parameter, while the section stays "KeyFrames".
    void Write(char const* listName, bool withOpacity, char const* badKey = nullptr)
    {
        KeyList* l = NewKeyList(listName, listName);
        kl_addparams(l, -65557, "Position", 5, 0.0, 0.0, 0.0);
        kl_addparams(l, -65556, "Opacity", 1, 0.0);
        for (int i = 0; i < 3; ++i) {
            // The list is moved first, because the value and the key go to its current position.
            l->ops.changepos(l, i * 10.0, 0);
            kl_setvalxyz(l, -65557, 7, KeyXYZ{10.0 * i, 20.0, 5.0});
            kl_addkey(l, -65557);
        }
        if (withOpacity) {
            // The list still stands at 20 after the loop, so the opacity key lands there. The file
            // holds a fraction: 0.25 reads back as 25 %.
            kl_setval(l, -65556, 0.25);
            kl_addkey(l, -65556);
        }
        cFileConfig config{cFileSystemPath(file)};
        KeyListSave(l, &config, "KeyFrames");
        // Finds the opacity channel by its name instead of relying on its place in the file, then
        // writes badKey as its second key; keys count from 0.
        for (int i = 0; badKey && i < 2; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "KP%d_Name", i);
            if (config.Get(cWString(L"KeyFrames"), cWString(key, cWString::eUTF8), cWString()) == cWString(L"Opacity")) {
                std::snprintf(key, sizeof key, "KE%d_1", i);
                config.Set(cWString(L"KeyFrames"), cWString(key, cWString::eUTF8), badKey);
            }
        }
        ASSERT_EQ(config.SaveFile(), nullptr);
        FreeKeyList(l);
    }
    int Keys(cParameter* p)
    {
        KeyList* l = k.Keys();
        return l->ops.getnumkeys(l, p->MainKeyID());
    }

    nStackTest::cTempDir dir;
    cWString file;
    cFSFKeyFramer k{nullptr};
};

TEST_F(KeyFile, ItsChannelsReplaceTheKeysOfTheNineParameters)
{
    // The key button sets its key at this time. Heading is among the parameters an import replaces
    // and anchor is not, so heading loses its key although the file has no such channel, and
    // anchor keeps its own.
    k.SetKeyTime(4);
    k.heading->Value(cRotationAlign{30, false});
    k.heading->KeysStateKButton();
    k.anchor->Value(cPathPoint3D{1, 2, 3, 0});
    k.anchor->KeysStateKButton();
    Write("KeyFrames", true, "30 nan");
    EXPECT_TRUE(LoadAKFFile(&k, file));
    EXPECT_EQ(Keys(k.position), 3);
    EXPECT_EQ(Keys(k.opacity), 1); // the key that is not finite is left out
    EXPECT_EQ(Keys(k.heading), 0);
    EXPECT_EQ(Keys(k.anchor), 1);
    // The third position key and the good opacity key both lie at 20.
    k.RenderTime(20);
    EXPECT_DOUBLE_EQ(k.opacity->Value(), 25);
    EXPECT_EQ(k.position->Value().x, 20);
}

TEST_F(KeyFile, AFileWithoutAKeyListChangesNothing)
{
    k.SetKeyTime(0);
    k.position->KeysStateKButton();
    EXPECT_FALSE(LoadAKFFile(&k, dir.W("missing.akf")));
    // The section is there but the list in it has another name, which must be refused. An import
    // would leave three position keys instead of one.
    Write("Other", true);
    EXPECT_FALSE(k.LoadAKFFile(file));
    EXPECT_EQ(Keys(k.position), 1);
}

} // namespace
