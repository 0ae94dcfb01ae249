#include "pointerwidgetfixture.h"

#include "core/localstring.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/gui/sequencesourcegui.h"
#include "filterstack/gui/sethandlemeta.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metacontext.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/newfoncdraw.h"

#include <string>

using namespace nWidgetTest;

namespace {

NewFoncDraw gSequenceBase;

int gWrites = 0;

// Counts the interface writes.
class cCountedSource : public cParameterSequenceSource {
public:
    using cParameterSequenceSource::cParameterSequenceSource;
    void ValueGUI(cSequenceSource v) override
    {
        ++gWrites;
        cParameterSequenceSource::ValueGUI(v);
    }
};

// A context the panel holds while another is lent.
class cPlainContext : public cMetaContext {
public:
    cPlainContext() : cMetaContext(nullptr) {}
    void MetaMoveEvent(cPointDevice const*) override {}
    void MetaClearPreview() override {}
    void MetaRefreshPreview(int, int, int, int) override {}
    void MetaShutDown() override {}
    void MetaAbort() override {}
    void MetaTicks() override {}
    void MetaEnter() override {}
    void MetaActivate() override {}
    void MetaInactivate() override {}
    void MetaRefreshHud() override {}
    void MetaStart() override {}
    void MetaStop() override {}
};

// The file browser's answer, as the shell's hook gives it.
cWString gChosen;
int gBrowsed = 0;
bool FakeBrowse(cWString const&, cWString& path)
{
    ++gBrowsed;
    if (gChosen.IsEmpty())
        return false;
    path = gChosen;
    return true;
}

// A 10 x 6 current project and a 4 x 2 project as the sequence.
class Sequence : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        gSequenceBase = NewFoncDraw();
        HImage.CurrentShape = &gSequenceBase;
        InitStackGUI();
        panel = GetCurrentStackGUI();
        page = MultiProject_Alloc(10, 6, "page", 25.0, 1.0, 0, 0);
        sprite = MultiProject_Alloc(4, 2, "sprite", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(page);
        for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
            if (p == sprite)
                spriteIndex = i;
        cFilterStackHooks hooks;
        hooks.browseFile = FakeBrowse;
        SetFilterStackHooks(hooks);
        gChosen = cWString();
        gBrowsed = 0;
        gWrites = 0;
    }
    void TearDown() override
    {
        host.reset();
        DeleteCurrentStackGUI();
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        SetFilterStackHooks(cFilterStackHooks());
        MultiProject_SetCurrentDirect(nullptr);
        MultiProject_Delete(sprite);
        MultiProject_Delete(page);
        WidgetTest::TearDown();
    }
    cParameterSequenceSource* NewSource(bool handleRow)
    {
        cSequenceSource s;
        s.Type(cSequenceSource::eSrcType(cSequenceSource::kProjectAt + spriteIndex), sprite->mID, 0,
               cWString(L"sprite"), false);
        auto* p = new cCountedSource(filter.get(), cWString(L"Sprite"), s,
                                               handleRow ? cParameter::eDisplayDefault
                                                         : cParameter::eDisplaySequenceSourceFlat,
                                               cWString());
        return p;
    }
    cParameterSequenceSourceDefaultGUI* Widget() const
    {
        return static_cast<cParameterSequenceSourceDefaultGUI*>(widget);
    }
    void Canvas(int x, int y, bool down)
    {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = down ? 1u : 0u;
        sgMetaPreview.Event(&sgMetaPreview, &d);
    }
    std::string Label(int id) const
    {
        HMenu* g = ChercheBoutonReq(req, id);
        return g && g->label ? g->label : "";
    }

    cStackGUI* panel = nullptr;
    cMultiProject* page = nullptr;
    cMultiProject* sprite = nullptr;
    int spriteIndex = -1;
};

TEST_F(Sequence, APlacedHandleIsWrittenOnceOnRelease)
{
    panel->Preview(true);
    auto* own = new cPlainContext();
    panel->InstallMeta(own);
    EXPECT_EQ(Show(NewSource(true)), 80);
    cParameterSequenceSource* p = static_cast<cParameterSequenceSource*>(filter->Parameter(0));
    Widget()->ChooseHandle(cSequenceSource::kByHand);
    cSetHandleMetaContext* context = Widget()->Context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(panel->InstalledMeta(), context);
    EXPECT_TRUE(panel->Preview());
    EXPECT_EQ(gWrites, 0);
    Widget()->ChooseHandle(cSequenceSource::kByHand);
    EXPECT_EQ(Widget()->Context(), context);

    Canvas(5, 3, true);
    Canvas(8, 5, true);
    Canvas(6, 4, false);
    EXPECT_EQ(gWrites, 1);
    EXPECT_EQ(p->Value().HandleType(), cSequenceSource::kByHand);
    EXPECT_EQ(p->Value().Handle().x, 3.0);
    EXPECT_EQ(p->Value().Handle().y, 2.0);
    EXPECT_EQ(Widget()->Context(), nullptr);
    EXPECT_FALSE(panel->AltMetaInstalled());
    EXPECT_EQ(panel->InstalledMeta(), own);
    EXPECT_EQ(Label(Widget()->HandleId()), GetLocalString(25719));

    // Another lent context aborts a placement: the widget forgets and frees it.
    Widget()->ChooseHandle(cSequenceSource::kByHand);
    ASSERT_NE(Widget()->Context(), nullptr);
    cPlainContext other;
    panel->InstallAltMeta(&other);
    EXPECT_EQ(Widget()->Context(), nullptr);
    panel->UninstallAltMeta(&other);
    EXPECT_EQ(gWrites, 1);
}

TEST_F(Sequence, FileSourcesAddTheirRowsAndACancelledBrowserChangesNothing)
{
    EXPECT_EQ(Show(NewSource(false)), 60);
    EXPECT_EQ(Hide(), std::make_pair(3, 60));
    cParameterSequenceSource* p = static_cast<cParameterSequenceSource*>(filter->Parameter(0));
    ShowAgain();
    Widget()->ChooseSource(cSequenceSource::kFile);
    EXPECT_EQ(gBrowsed, 1);
    EXPECT_EQ(gWrites, 0);
    EXPECT_NE(p->Value().Type(), cSequenceSource::kFile);

    gChosen = cWString(L"/nonexistent/sprite.png");
    Widget()->ChooseSource(cSequenceSource::kFile);
    EXPECT_EQ(p->Value().Type(), cSequenceSource::kFile);
    EXPECT_EQ(p->Value().FileName(), gChosen);
    Hide();
    EXPECT_EQ(ShowAgain(), 60);
    EXPECT_EQ(Hide(), std::make_pair(5, 60));
    ShowAgain();
    EXPECT_EQ(Text(Widget()->FileNameId()), "/nonexistent/sprite.png");
}

} // namespace
