/*
 * Checks the widgets of group parameters by showing them in a test requester and comparing ids,
 * heights, labels and parameter values. Build gives a parameter to the filter, makes its widget,
 * hands it to the host and shows it. Messages and menu choices then go straight to the widget, and
 * a redraw it asks of the host comes back to the fixture, which hides and shows it again. The
 * tests therefore read ids and height after a click without laying out themselves, but call
 * Relayout or Layout when they changed the parameter directly.
 */
#include "widgetfixture.h"

#include "core/localstring.h"
#include "filterstack/gui/grouparraygui.h"
#include "filterstack/gui/groupenumgui.h"
#include "filterstack/gui/groupwidgets.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/tabsgadget.h"

#include <string>
#include <vector>

using namespace nWidgetTest;

namespace {

cParameterDouble* NewDouble(cFilter* f, wchar_t const* name)
{
    return new cParameterDouble(f, cWString(name), 1.0, false, 0, cParameter::eDisplayDefault, cWString(), cWString(),
                                1.0);
}

// The children all carry the name "Value"; tests vary their number because it changes the height
// and the ids an open group takes.
cParameterGroup* NewGroup(cFilter* f, wchar_t const* name, int doubles,
                          cParameter::eDisplay display = cParameter::eDisplayDefault)
{
    auto* g = new cParameterGroup(f, cWString(name), display, cWString());
    for (int i = 0; i < doubles; ++i)
        g->AddParameter(NewDouble(f, L"Value"));
    return g;
}

// Kinds "Spot" (a group of one real) and "Pair" (two), unless made without kinds.
class cLightList : public cParameterGroupArray {
public:
    cLightList(cFilter* f, eDisplay display, bool kinds = true)
        : cParameterGroupArray(f, cWString(L"Lights"), display, cWString()), mKinds(kinds)
    {
    }
    // The order here fixes the kind numbers: index 0 is "Spot" and index 1 is "Pair", which
    // NewParameter relies on and the popup offers as ids 1 and 2.
    cArray<cWString> ParameterList() override
    {
        cArray<cWString> names;
        if (mKinds) {
            names.Append(cWString(L"Spot"));
            names.Append(cWString(L"Pair"));
        }
        return names;
    }
    // The kind also gives the number of reals, type + 1, so kind 1 makes a "Pair" of two. The kind
    // is passed on to AddParameter, which is what Type(i) is later checked against. Another number
    // adds nothing.
    void NewParameter(int type) override
    {
        if (type == 0 || type == 1)
            AddParameter(NewGroup(mFilter, type == 0 ? L"Spot" : L"Pair", type + 1), type);
    }
    // Copies the name and no values, so a duplicate keeps the reals NewParameter gave it.
    void CopyParameter(cParameter* to, cParameter const* from, int) override { to->Name(from->Name()); }

private:
    bool mKinds;
};

// Takes over the popup and frees it, so a caller must not use it afterwards; the texts are copied
// into strings first. The list ends at a null text, while a separator has an empty one and stays
// in the result.
std::vector<std::pair<std::string, int>> Lines(PopTool* pop)
{
    std::vector<std::pair<std::string, int>> lines;
    for (Pop const* l = pop->GetList(); l && l->text; ++l)
        lines.emplace_back(l->text, l->id);
    FreePopTool(pop);
    return lines;
}

// The widget shown and hidden at a chosen level; the host lays it out again
// on a redraw, as the panel does.
class GroupWidgets : public Widgets {
protected:
    // Redraw lays out before it returns, so ids and height are already new when a Send or Choose
    // that caused it comes back. The count covers these calls alone: Build and a direct Relayout
    // leave it as it was, which lets a test expect exactly 0 or 1.
    struct cRelayHost : cHost {
        GroupWidgets* test = nullptr;
        int layouts = 0;
        void Redraw() override
        {
            ++layouts;
            test->Relayout();
        }
    };
    void SetUp() override
    {
        Widgets::SetUp();
        auto relay = std::make_unique<cRelayHost>();
        relay->test = this;
        // The raw pointer is taken before the move because host has the base type and does not
        // show layouts. It stays valid as long as host keeps this object.
        relayHost = relay.get();
        host = std::move(relay);
    }
    // Builds and shows the widget; the height it took, the ids in `ids`.
    int Build(cParameter* p, int level = 0)
    {
        filter->AddParameter(p);
        widget = NewParameterWidget(host.get(), p);
        host->AddChild(widget, false);
        mLevel = level;
        return Layout(true);
    }
    // Both passes start a new context at the same first id and level, so hiding walks the same ids
    // as the showing before it. The id counter's advance is the number of ids used, and the final
    // Y is the height.
    int Layout(bool show)
    {
        cGUIContext ctx(req, first, 0);
        sgTabsPanel.InitContext(ctx);
        for (int i = 0; i < mLevel; ++i)
            ctx.NextLevel();
        if (show)
            widget->Show(ctx);
        else
            widget->Hide(ctx);
        ids = ctx.ID() - first;
        return ctx.Y();
    }
    // Hides before showing, so that gadgets of the old layout do not stay beside the new ones. The
    // show pass comes last and leaves its count in ids; height is set here and not by Build, which
    // returns it instead.
    void Relayout()
    {
        Layout(false);
        height = Layout(true);
    }
    // A missing gadget and one without a label both give an empty string, so comparing with ""
    // does not prove that the gadget exists.
    std::string Label(int id) const
    {
        HMenu* g = ChercheBoutonReq(req, id);
        return g && g->label ? g->label : "";
    }
    int Tab(int id) const
    {
        HMenu* g = ChercheBoutonReq(req, id);
        return g && g->tabs ? g->tabs->selected : -1;
    }
    bool Exists(int id) const { return ChercheBoutonReq(req, id) != nullptr; }

    cRelayHost* relayHost = nullptr;
    int ids = 0;
    int height = 0;
    int mLevel = 0;
};

TEST_F(GroupWidgets, HeadersIndentTheirArrowAndDiscloseTheirChildren)
{
    cParameterGroup* g = NewGroup(filter.get(), L"Group", 2);
    g->Disclosed(false);
    EXPECT_EQ(Build(g, 3), 20);
    // Closed, the group takes one line of height 20 and three ids, the baseline for the
    // comparisons after it is opened.
    EXPECT_EQ(ids, 3);
    auto* w = static_cast<cParameterGUIGroup*>(widget);
    EXPECT_EQ(Left(w->DisclosureId()), 13);
    EXPECT_EQ(Label(first + 1), "Group");

    // Opening it shows the children below, one level deeper.
    EXPECT_EQ(Send(kAIMsgGadgetUp, w->DisclosureId()), 1);
    EXPECT_TRUE(g->Disclosed());
    // One click must cost one layout; Build's own showing is not in this count.
    EXPECT_EQ(relayHost->layouts, 1);
    EXPECT_GT(height, 20);
    EXPECT_GT(ids, 3);
    EXPECT_EQ(Left(w->DisclosureId()), 13);

    // Without a header and closed, nothing at all.
    cParameterGroup* bare = NewGroup(filter.get(), L"Bare", 2, cParameter::eDisplayGroupNoHeader);
    bare->Disclosed(false);
    EXPECT_EQ(Build(bare, 2), 0);
    EXPECT_EQ(ids, 0);
    bare->Disclosed(true);
    // The flag was set on the parameter, not through a click, so no redraw came and the test hides
    // and shows by hand.
    Layout(false);
    EXPECT_GT(Layout(true), 0);
}

TEST_F(GroupWidgets, ASwitchedGroupKeepsItsArrowAtTheFirstStopAndItsLayout)
{
    auto* g = new cParameterGroupBool(filter.get(), cWString(L"On"), false, cParameter::eDisplayDefault, cWString());
    g->AddParameter(NewDouble(filter.get(), L"Value"));
    g->Disclosed(false);
    EXPECT_EQ(Build(g, 2), 20);
    auto* w = static_cast<cParameterGUIGroupBool*>(widget);
    // The group is shown two levels deep, yet its arrow stands at 1, where the plain group's arrow
    // moved in to 13 at level three.
    EXPECT_EQ(Left(w->DisclosureId()), 1);
    // Kept from before the click so that the last check can tell whether the gadgets were
    // renumbered.
    int const box = w->CheckBoxId();
    EXPECT_EQ(Send(kAIMsgGadgetUp, box), 1);
    EXPECT_TRUE(g->Value());
    EXPECT_EQ(AIGetCheckBox(req, box), 1);
    // The host hears of the new value through its redraws counter while layouts stays 0: ticking
    // the box must not rebuild the lines.
    EXPECT_GE(host->redraws, 1);
    EXPECT_EQ(relayHost->layouts, 0);
    EXPECT_EQ(w->CheckBoxId(), box);
}

TEST_F(GroupWidgets, ArraysShowTheCurrentElementAndEditTheList)
{
    auto* lights = new cLightList(filter.get(), cParameter::eDisplayDefault);
    filter->AddParameter(lights);
    lights->NewParameter(0);
    lights->NewParameter(1);
    lights->NewParameter(0);
    // Makes the "Pair" at index 1 current, between two elements of kind 0, so a mix-up of index
    // and kind shows in the checks below.
    lights->Value(1);
    lights->Parameter(2)->Name(cWString(L"Third"));
    host->AddChild(widget = NewParameterWidget(host.get(), lights), false);
    Relayout();
    auto* w = static_cast<cParameterGUIGroupArray*>(widget);
    EXPECT_EQ(w->ShownElement(), 1);
    EXPECT_EQ(Label(w->PopupId()), "Pair");

    using L = std::vector<std::pair<std::string, int>>;
    // Kinds have their index plus 1 as id and elements 1000 plus their index. The element lines
    // carry names, not kinds: the third is of kind 0 but reads "Third".
    EXPECT_EQ(Lines(w->BuildMenu()), (L{{std::string(GetLocalString(25825)) + "/Spot", 1},
                                        {std::string(GetLocalString(25825)) + "/Pair", 2},
                                        {GetLocalString(25824), 99},
                                        {GetLocalString(25826), 100},
                                        {GetLocalString(25827), 101},
                                        {"", kPopSeparatorId},
                                        {"Spot", 1000},
                                        {"Pair", 1001},
                                        {"Third", 1002}}));

    // Choosing the current element again still opens the line and lays it out.
    lights->Disclosed(false);
    // The count is compared with its earlier value and not with a fixed number, so the choice may
    // lay out more than once.
    int const before = relayHost->layouts;
    w->Choose(1001);
    EXPECT_TRUE(lights->Disclosed());
    EXPECT_GT(relayHost->layouts, before);

    // Deleting the current element rebuilds the widgets and names the new current one.
    w->Choose(cParameterGUIGroupArray::kDelete);
    // Removing index 1 of three leaves "Spot" and "Third"; the value steps down from 1 to 0, and
    // the child widgets must match the remaining elements in number.
    EXPECT_EQ(lights->ParameterCount(), 2);
    EXPECT_EQ(w->Children().Count(), 2);
    EXPECT_EQ(lights->Value(), 0);
    EXPECT_EQ(w->ShownElement(), 0);
    EXPECT_EQ(Label(w->PopupId()), "Spot");

    // Duplicating copies into a new last element of the same kind.
    w->Choose(cParameterGUIGroupArray::kDuplicate);
    EXPECT_EQ(lights->ParameterCount(), 3);
    EXPECT_EQ(lights->Type(2), 0);
    EXPECT_EQ(w->Children().Count(), 3);

    // Id 2 is a kind line, not an element: it adds a "Pair" (kind 1) at index 3 and makes it
    // current.
    w->Choose(2);
    EXPECT_EQ(lights->ParameterCount(), 4);
    EXPECT_EQ(lights->Type(3), 1);
    EXPECT_EQ(w->ShownElement(), 3);
}

TEST_F(GroupWidgets, ArrayPopupsWithoutEditingKindsOrElements)
{
    using L = std::vector<std::pair<std::string, int>>;
    auto* flat = new cLightList(filter.get(), cParameter::eDisplayGroupArrayFlat);
    flat->NewParameter(0);
    Build(flat);
    // The list has two kinds, but the flat display offers neither them nor the editing commands,
    // just the element.
    EXPECT_EQ(Lines(static_cast<cParameterGUIGroupArray*>(widget)->BuildMenu()), (L{{"Spot", 1000}}));

    // No element: no element widget, the popup says so and offers the kinds.
    auto* empty = new cLightList(filter.get(), cParameter::eDisplayDefault);
    EXPECT_EQ(Build(empty), 20);
    auto* w = static_cast<cParameterGUIGroupArray*>(widget);
    EXPECT_EQ(w->ShownElement(), -1);
    EXPECT_EQ(Label(w->PopupId()), GetLocalString(25828));
    // The two lines are the kinds; the commands and the separator are left out while there is no
    // element.
    EXPECT_EQ(Lines(w->BuildMenu()).size(), 2u);

    // Editing with no kinds offers no kind line.
    auto* none = new cLightList(filter.get(), cParameter::eDisplayDefault, false);
    Build(none);
    EXPECT_TRUE(Lines(static_cast<cParameterGUIGroupArray*>(widget)->BuildMenu()).empty());
}

TEST_F(GroupWidgets, TabsBringAStrayValueBackWithoutLayingOutAgain)
{
    // Value 4 has no child to match, since two are added; showing the widget must bring it to 0.
    auto* choice = new cParameterGroupEnum(filter.get(), cWString(L"Mode"), 4, cParameter::eDisplayTabsGroupEnum,
                                           cWString());
    choice->AddParameter(NewGroup(filter.get(), L"A", 1));
    choice->AddParameter(NewGroup(filter.get(), L"B", 2));
    Build(choice);
    auto* w = static_cast<cParameterTabsGUIGroupEnum*>(widget);
    EXPECT_EQ(choice->Value(), 0);
    EXPECT_EQ(w->ShownChild(), 0);
    EXPECT_EQ(Tab(w->TabsId()), 0);
    EXPECT_EQ(relayHost->layouts, 0);

    // Tab 0 is already selected: the message is accepted with 1 but must not lead to a layout.
    AIIndexMsg m{w->TabsId(), 0};
    EXPECT_EQ(widget->AIMsg(req, kAIMsgTab, &m), 1);
    EXPECT_EQ(relayHost->layouts, 0);
    m.index = 1;
    widget->AIMsg(req, kAIMsgTab, &m);
    EXPECT_EQ(choice->Value(), 1);
    EXPECT_EQ(w->ShownChild(), 1);
    EXPECT_EQ(Tab(w->TabsId()), 1);
}

TEST_F(GroupWidgets, PopupAndCheckBoxChoicesShowOnlyAChildThatExists)
{
    auto* choice = new cParameterGroupEnum(filter.get(), cWString(L"Mode"), 0, cParameter::eDisplayDefault,
                                           cWString());
    choice->AddParameter(NewGroup(filter.get(), L"A", 1));
    choice->AddParameter(NewDouble(filter.get(), L"Loose"));
    choice->AddParameter(NewGroup(filter.get(), L"C", 1));
    Build(choice);
    auto* w = static_cast<cParameterGUIGroupEnum*>(widget);
    int initial = -1;
    using L = std::vector<std::pair<std::string, int>>;
    // An id is the child's index plus 1. "Loose" is no group and gets no line but keeps its
    // number, so "C" at index 2 has id 3 and choosing 3 sets the value 2.
    EXPECT_EQ(Lines(w->BuildMenu(initial)), (L{{"A", 1}, {"C", 3}}));
    w->Choose(3);
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_EQ(w->ShownChild(), 2);
    EXPECT_EQ(Label(w->PopupId()), "C");
    // A value outside the children (a loaded file) shows none.
    choice->Value(7);
    Relayout();
    EXPECT_EQ(w->ShownChild(), -1);
    EXPECT_EQ(Label(w->PopupId()), "<NONE>");

    // Flat: no arrow, the children follow the disclosed flag.
    auto* flat = new cParameterGroupEnum(filter.get(), cWString(L"Flat"), 0, cParameter::eDisplayGroupEnumFlat,
                                         cWString());
    flat->AddParameter(NewGroup(filter.get(), L"A", 1));
    flat->Disclosed(false);
    // Closed, the flat form still shows its own line of height 20; what is missing is the arrow,
    // whose id is -1.
    EXPECT_EQ(Build(flat), 20);
    EXPECT_EQ(static_cast<cParameterGUIGroupEnum*>(widget)->DisclosureId(), -1);
    EXPECT_EQ(ids, 3);

    // A check box over a single child: off shows it, on shows nothing.
    auto* single = new cParameterGroupEnum(filter.get(), cWString(L"Use"), 0, cParameter::eDisplayCheckBoxGroupEnum,
                                           cWString());
    single->AddParameter(NewGroup(filter.get(), L"Off", 1));
    Build(single);
    auto* box = static_cast<cParameterCheckBoxGUIGroupEnum*>(widget);
    EXPECT_EQ(box->ShownChild(), 0);
    Send(kAIMsgGadgetUp, box->CheckBoxId());
    EXPECT_EQ(single->Value(), 1);
    EXPECT_EQ(AIGetCheckBox(req, box->CheckBoxId()), 1);
    // The click made the value 1, and with a single child at index 0 there is nothing at that
    // index to show.
    EXPECT_EQ(box->ShownChild(), -1);
}

} // namespace
