/*
 * Drives the widgets of point and point-grid parameters with gadget messages and typed text, and
 * the path menu that copies key tracks between points and named paths. The widget tests check what
 * a field shows apart from what the parameter holds, since the two differ during a drag. The menu
 * tests build a small stack, look points up by menu id and then choose lines. Named paths live in
 * a global list, so the menu fixture empties it after each test.
 */
#include "widgetfixture.h"

#include "core/localstring.h"
#include "filterstack/gui/pathmenu.h"
#include "filterstack/gui/pointgui.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterpointgrid.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "tests/requester/queuedinput.h"

#include <string>
#include <vector>

using namespace nWidgetTest;

namespace {

// The point comes back unattached; PathMenu puts it in a filter or group itself, and that place
// decides whether and in which order the menu lists it.
cParameterPoint2* NewPoint2(cFilter* f, wchar_t const* name)
{
    return new cParameterPoint2(f, cWString(name), cPathPoint2D{1, 2, 0}, false, 0, cParameter::eDisplayDefault,
                                cWString());
}

// The three coordinates differ, so an edit that reached the wrong axis would show.
cParameterPoint3* NewPoint3(cFilter* f, wchar_t const* name)
{
    return new cParameterPoint3(f, cWString(name), cPathPoint3D{1, 10, 3, 0}, false, 0, cParameter::eDisplayDefault,
                                cWString());
}

class PointWidgets : public Widgets {
protected:
    void SetUp() override
    {
        Widgets::SetUp();
        // Automatic keys are off, so a key count of 0 after an edit means something, and the menu
        // tests start their tracks explicitly.
        AutoCreateKey = 0;
    }
    // Counts the keys on the parameter's first key id only, so a key for the whole point counts
    // once, not once per axis.
    int Keys(cParameter* p)
    {
        KeyList* l = p->Filter()->Keys();
        return l->ops.getnumkeys(l, p->KeyIDs()[0]);
    }
};

TEST_F(PointWidgets, APointLocksAxesAndADragWritesOnRelease)
{
    cParameterPoint3* p = NewPoint3(filter.get(), L"Spot");
    // Each axis takes a row 20 high: 60 for three axes, 40 for the flat point below.
    EXPECT_EQ(Show(p), 60);
    auto* w = static_cast<cParameterPoint3DefaultGUI*>(widget);
    EXPECT_EQ(Hide(), 16 + 3);
    cGUIContext ctx(req, 5000, 0);
    sgTabsPanel.InitContext(ctx);
    widget->Show(ctx);
    EXPECT_EQ(ctx.ID() - 5000, 13 + 3);
    EXPECT_EQ(Text(w->FieldId(1)), "10");

    // A drag shows the new y; the release writes it with the rest as it was.
    Send(kAIMsgGadgetDown, w->SliderId(1));
    // The message carries a step, not a value: 10 - 4 = 6. Until the release only the field
    // changes, and the parameter keeps 10.
    Send(kAIMsgMiniSlider, w->SliderId(1), -4);
    EXPECT_EQ(Text(w->FieldId(1)), "6");
    EXPECT_EQ(p->Value().y, 10.0);
    Send(kAIMsgGadgetUp, w->SliderId(1));
    EXPECT_EQ(p->Value().y, 6.0);
    EXPECT_EQ(p->Value().x, 1.0);
    EXPECT_EQ(p->Value().z, 3.0);

    // Locked, a typed x leaves the value; the toggle itself makes no key.
    Send(kAIMsgGadgetUp, w->LockId(0));
    EXPECT_TRUE(p->Locked(0));
    EXPECT_EQ(AIGetCheckBox(req, w->LockId(0)), 1);
    EXPECT_EQ(Keys(p), 0);
    Type(w->FieldId(0), L"42");
    EXPECT_EQ(p->Value().x, 1.0);
    // The refused text is replaced by the value still held, so the field does not go on showing
    // 42.
    EXPECT_EQ(Text(w->FieldId(0)), "1");
    EXPECT_EQ(Keys(p), 0);
    // The lock belongs to one axis: with x locked, z still takes typed text.
    Type(w->FieldId(2), L"-7");
    EXPECT_EQ(p->Value().z, -7.0);

    cParameterPoint2* flat = NewPoint2(filter.get(), L"Centre");
    EXPECT_EQ(Show(flat), 40);
    EXPECT_EQ(Hide(), 12 + 3);
}

TEST_F(PointWidgets, AGridEditsOnlyItsCentre)
{
    cPointGrid3D grid;
    // Every point gets its own index as coordinates, so a write to the wrong point is visible. The
    // centre is point 0, which is why the check below starts at 1.
    for (int i = 0; i < cPointGrid3D::kPoints; ++i)
        grid.Point(i) = cPoint3D{double(i), double(i), double(i)};
    auto* p = new cParameterPointGrid3(filter.get(), cWString(L"Grid"), grid, false, cParameter::eDisplayDefault,
                                       cWString());
    EXPECT_EQ(Show(p), 60);
    auto* w = static_cast<cParameterPointGrid3DefaultGUI*>(widget);
    Type(w->FieldId(1), L"9");
    cPointGrid3D const v = p->Value();
    EXPECT_EQ(v.center.y, 9.0);
    EXPECT_EQ(v.center.x, 0.0);
    for (int i = 1; i < cPointGrid3D::kPoints; ++i)
        EXPECT_EQ(v.Point(i).y, double(i)) << i;
    // A grid has no lock toggles, and -1 stands for the absent id.
    EXPECT_EQ(w->LockId(0), -1);
    EXPECT_EQ(Hide(), 12 + 3);
}

// Three filters of a stack: one point, none, and two (one inside a choice's option group).
class PathMenu : public PointWidgets {
protected:
    void SetUp() override
    {
        PointWidgets::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* f = new cHostFilter();
            f->UserName(cWString(i == 0 ? L"One" : i == 1 ? L"None" : L"Two"));
            stack.AddFilter(f);
            filters.push_back(f);
        }
        // The first filter's point is a direct child, the simplest case for the walk.
        filters[0]->AddParameter(first = NewPoint2(filters[0], L"A"));
        // The choice has value 0, which selects Opt, its first child. C inside it is listed, while
        // Loose, the second child, is not.
        auto* choice = new cParameterGroupEnum(filters[2], cWString(L"Mode"), 0, cParameter::eDisplayDefault,
                                               cWString());
        auto* option = new cParameterGroup(filters[2], cWString(L"Opt"), cParameter::eDisplayDefault, cWString());
        choice->AddParameter(option);
        choice->AddParameter(NewPoint2(filters[2], L"Loose"));
        // B is added before the choice, so it is numbered first and C second.
        filters[2]->AddParameter(second = NewPoint3(filters[2], L"B"));
        filters[2]->AddParameter(choice);
        option->AddParameter(third = NewPoint2(filters[2], L"C"));
        // This group is made with true, yet the walk still does not enter it, so Hidden never
        // appears.
        auto* off = new cParameterGroupBool(filters[2], cWString(L"Off"), true, cParameter::eDisplayDefault,
                                            cWString());
        filters[2]->AddParameter(off);
        off->AddParameter(NewPoint2(filters[2], L"Hidden"));
    }
    void TearDown() override
    {
        // Deleting a path also takes it off the global list, so index 0 is the next one each time.
        // Paths left behind would upset the counts and free names that a later test expects.
        while (kfGetNumKeyFrame() > 0)
            delete kfEnumKeyFrame(0);
        PointWidgets::TearDown();
    }
    // Returns the text and id of the menu's point lines, without the submenu's name in front. The
    // ids pick them out: those from kFirstPoint up to, but not including, kNewPath.
    std::vector<std::pair<std::string, int>> PointLines()
    {
        cPathMenu menu(&stack);
        PopTool* pop = menu.BuildMenu();
        std::vector<std::pair<std::string, int>> lines;
        std::string const sub = std::string(GetLocalString(25883)) + "/";
        for (Pop const* l = pop->GetList(); l && l->text; ++l)
            if (l->id >= cPathMenu::kFirstPoint && l->id < cPathMenu::kNewPath)
                lines.emplace_back(std::string(l->text).substr(sub.size()), l->id);
        // The lines hold copies of the texts, so the menu can be freed before they are returned.
        FreePopTool(pop);
        return lines;
    }

    cStack stack{cWString(L"Stack")};
    std::vector<cHostFilter*> filters;
    cParameterPoint2* first = nullptr;
    cParameterPoint3* second = nullptr;
    cParameterPoint2* third = nullptr;
};

TEST_F(PathMenu, ListsThePointsOfEveryFilterAndFindsThemByTheirIds)
{
    using L = std::vector<std::pair<std::string, int>>;
    // An id is 100000 plus 1000 times the filter's index plus the point's position in it: C, the
    // second point of filter 2, is 100000 + 2000 + 1 = 102001.
    EXPECT_EQ(PointLines(), (L{{"0 - One - A", 100000}, {"2 - Two - B", 102000}, {"2 - Two - C", 102001}}));
    cPathMenu menu(&stack);
    EXPECT_EQ(menu.Target(100000), first);
    EXPECT_EQ(menu.Target(102000), second);
    EXPECT_EQ(menu.Target(102001), third);
    EXPECT_EQ(menu.Target(102002), nullptr);
    EXPECT_EQ(menu.Target(101000), nullptr);

    // The walks inside one parameter: a switched group's points are not reached.
    int id = 7;
    // Parameter 2 is the Off group. The id comes back as it went in, so no number was used up for
    // the hidden point.
    EnumeratePointParameters(nullptr, filters[2]->Parameter(2), id, cWString());
    EXPECT_EQ(id, 7);
    // Ids past a filter's block are counted, not listed.
    auto* many = new cParameterGroup(filters[1], cWString(L"Many"), cParameter::eDisplayDefault, cWString());
    // This gives the filter without points three of them, so it has to come after the check that
    // 101000 finds nothing.
    filters[1]->AddParameter(many);
    for (int i = 0; i < 3; ++i)
        many->AddParameter(NewPoint2(filters[1], L"P"));
    PopTool* pop = AllocPopTool();
    id = 0;
    // With a limit of 2, ids 0 and 1 get lines; the third point only moves the id on to 3.
    EnumeratePointParameters(pop, many, id, cWString(), 2);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(pop->Count(), 2);
    FreePopTool(pop);
    int index = 0;
    EXPECT_EQ(FindParameter(static_cast<cParameterGroupEnum*>(filters[2]->Parameter(1))->Parameter(0), index), third);

    // A choice copies the other point's track into the parameter's.
    nStackTest::MoveTo(filters[0], 0);
    first->Value(cPathPoint2D{5, 6, 0});
    // This starts the track with a key at frame 0. The value set at frame 4 then becomes the
    // second key although automatic keys are off.
    first->KeysStateKButton();
    nStackTest::MoveTo(filters[0], 4);
    first->Value(cPathPoint2D{9, 6, 0});
    menu.Choose(100000, "t", third);
    EXPECT_EQ(Keys(third), 2);
    // Frame 2 lies halfway between the copied keys, x 5 at frame 0 and x 9 at frame 4, which gives
    // 7.
    EXPECT_DOUBLE_EQ(third->ValueTime(2).x, 7.0);
}

TEST_F(PathMenu, ANewPathTakesTheTrackAndTheNextFreeName)
{
    nStackTest::MoveTo(filters[0], 0);
    first->Value(cPathPoint2D{5, 6, 0});
    first->KeysStateKButton();
    nStackTest::MoveTo(filters[0], 8);
    first->Value(cPathPoint2D{1, 2, 0});
    std::string const base = GetLocalString(29230);
    // Names 1 and 2 are taken beforehand, so the next free one is 3.
    kfCreateKeyFrame((base + " 1").c_str());
    kfCreateKeyFrame((base + " 2").c_str());

    cPathMenu menu(&stack);
    // Cancelled (no input queued): nothing made.
    menu.Choose(cPathMenu::kNewPath, "t", first);
    EXPECT_EQ(kfGetNumKeyFrame(), 2);
    // The queued key press answers the name request, which was cancelled above for want of input.
    nQueued::Key(0x24, 13);
    menu.Choose(cPathMenu::kNewPath, "t", first);
    ASSERT_EQ(kfGetNumKeyFrame(), 3);
    // Two paths existed already, so the new one is at index 2, and its menu line is kFirstPath +
    // 2.
    KeyFrame* path = kfEnumKeyFrame(2);
    EXPECT_EQ(std::string(path->list->name), base + " 3");
    EXPECT_EQ(path->list->ops.getnumkeys(path->list, -65557), 2);

    // Its line copies the path back into another point.
    menu.Choose(cPathMenu::kFirstPath + 2, "t", third);
    EXPECT_EQ(Keys(third), 2);
    nStackTest::MoveTo(filters[2], 8);
    EXPECT_EQ(third->ValueTime(8).y, 2.0);
}

} // namespace
