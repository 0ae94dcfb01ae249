// Point and sequence source widgets with the shell's hooks: the path menu's
// new path takes the point's keys, and the source popup's file line runs the
// program's file browser, whose cancel changes nothing.
#include "filterstack/filter.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/pathmenu.h"
#include "filterstack/gui/sequencesourcegui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "keyframes/filter16state.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/filebrowser.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

using namespace nFilterStack;

namespace {

// A minimal filter with one parameter for each widget under test: a point whose keys can be copied
// to a path, and a sequence source with a popup.
class cPathFilter : public cFilter {
public:
    explicit cPathFilter(cStack* stack) : cFilter(stack, cWString(L"Paths"), cWString(L"Paths"), true)
    {
        spot = new cParameterPoint2(this, cWString(L"Spot"), cPathPoint2D{4, 5, 0}, false, 0,
                                    cParameter::eDisplayDefault, cWString());
        sprite = new cParameterSequenceSource(this, cWString(L"Sprite"), cSequenceSource(),
                                              cParameter::eDisplayDefault, cWString());
        AddParameter(spot);
        AddParameter(sprite);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return cAuid("0d1e5e00-0000-4000-8000-000000000072", "test"); }
    cAuid BinAUID() const override { return cAuid("0d1e5e00-0000-4000-8000-0000000007bb", "test"); }

    cParameterPoint2* spot;
    cParameterSequenceSource* sprite;
};

class PathSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        SetCacheMemSize(std::int64_t(1) << 24);
        ASSERT_EQ(InitCaches(), 1);
        cFileBrowser::UseSystemBrowser(true);
        // A page left by an earlier test is freed and its pointer cleared before the new project
        // is made, so nothing can reach the freed block.
        delete HImage.page;
        HImage.page = nullptr;
        ASSERT_NE(MultiProject_NewEx(64, 48, "paths", 30.0, 1.0, 0, 0), nullptr);
        InitStackGUI();
        panel = GetCurrentStackGUI();
        ASSERT_NE(panel, nullptr);
        OpenEffectStackPanel(false);
        // The filter needs the panel's stack, so the panel comes first. It is disclosed before
        // being added because WidgetOf searches the lines beneath the filter's own line.
        filter = new cPathFilter(panel->Stack());
        filter->Disclosed(true);
        panel->AddFilter(filter, -1);
    }
    void TearDown() override
    {
        // Index 0 is deleted each time because a deleted path leaves the list and the rest move
        // up; counting upwards would skip some.
        while (kfGetNumKeyFrame() > 0)
            delete kfEnumKeyFrame(0);
        DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        CloseHeadlessScreen();
        CloseCacheFileIcon();
        FreeCacheFile();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        // The new project made a current shape on the shared drawing context.
        ForgetToolState();
    }
    template <class W>
    W* WidgetOf(cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<W*>(lines[i]); w && w->BaseParameter() == p)
                return w;
        return nullptr;
    }

    cStackGUI* panel = nullptr;
    cPathFilter* filter = nullptr;
};

TEST_F(PathSource, ANewPathCopiesThePointsKeys)
{
    KeyList* keys = filter->Keys();
    ASSERT_NE(keys, nullptr);
    int const track = filter->spot->KeyIDs()[0];
    // Turning keys on gives the first key, and setting a value at time 6 the second, hence 2. The
    // key time has to be set before the value, which is stored at that time.
    filter->spot->KeysStateKButton();
    filter->SetKeyTime(6.0);
    filter->spot->Value(cPathPoint2D{10, 20, 0});
    ASSERT_EQ(keys->ops.getnumkeys(keys, track), 2);

    cPathMenu menu(panel->Stack());
    // Queued ahead because Choose runs the request's modal loop itself and returns only when it is
    // answered.
    nQueued::Key(0x24, 13); // the name request takes its proposal
    menu.Choose(cPathMenu::kNewPath, "Paths - Spot", filter->spot);
    ASSERT_EQ(kfGetNumKeyFrame(), 1);
    KeyFrame* path = kfEnumKeyFrame(0);
    // The path's track holds 2 keys like the point's own, so the whole movement was copied and not
    // just the current value.
    EXPECT_EQ(path->list->ops.getnumkeys(path->list, -65557), 2);
    EXPECT_EQ(kfGetCurrentPath(), path);
}

TEST_F(PathSource, TheFileLineRunsTheBrowserAndItsCancelChangesNothing)
{
    auto* w = WidgetOf<cParameterSequenceSourceDefaultGUI>(filter->sprite);
    ASSERT_NE(w, nullptr);
    int const before = filter->sprite->Value().Type();
    nQueued::Key(0x35, 27);
    // Counted with the Escape already queued. A lower count afterwards proves that a modal loop
    // fetched input; an unchanged source alone would also pass if no browser had opened.
    int const queued = IntuiMessageCount();
    w->ChooseSource(cSequenceSource::kFile);
    EXPECT_LT(IntuiMessageCount(), queued); // the browser took the Escape
    // Drops whatever the browser left unread, so it can't reach a later modal loop.
    FlushHeadlessInput();
    EXPECT_EQ(filter->sprite->Value().Type(), before);
    // The widget is looked up again rather than reusing the earlier pointer, in case the panel
    // rebuilt its lines meanwhile.
    EXPECT_EQ(WidgetOf<cParameterSequenceSourceDefaultGUI>(filter->sprite)->FileButtonId(), -1);
}

} // namespace
