// The colour filters' lines in the effect stack panel: each parameter gets the
// widget its type and display style name, nested as the parameters are.
#include "panelfixture.h"

#include "filterstack/filters/colour/colourcorrect.h"
#include "filterstack/filters/colour/curves.h"
#include "filterstack/filters/colour/levels.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/groupenumgui.h"
#include "filterstack/gui/groupwidgets.h"
#include "filterstack/gui/histogramgui.h"
#include "filterstack/gui/profilegui.h"
#include "filterstack/gui/smhrangegui.h"

#include <string>

using namespace nPanelTest;

namespace {

// A short name for the widget of a line.
std::string Kind(nHierarchicalGUI::cGUILine* line)
{
// A match returns from Kind itself, so the uses below form an ordered list in which the first
// successful cast wins.
#define KIND(type, name)                                                                                           \
    if (dynamic_cast<type*>(line))                                                                                 \
    return name
    // dynamic_cast also succeeds for a base class. Where one of these types derives from another,
    // the derived one has to stand first, or its lines would be reported under the name of the
    // base.
    KIND(cParameterTabsGUIGroupEnum, "tabs");
    KIND(cParameterGUIGroupEnum, "choice");
    KIND(cParameterGUIGroupNoHeader, "bare");
    KIND(cParameterGUIGroup, "group");
    KIND(cParameterProfileDefaultGUI, "curve");
    KIND(cParameterHistogramLumaGUI, "levels-luma");
    KIND(cParameterHistogramRedGUI, "levels-red");
    KIND(cParameterHistogramGreenGUI, "levels-green");
    KIND(cParameterHistogramBlueGUI, "levels-blue");
    KIND(cParameterHistogramAlphaGUI, "levels-alpha");
    KIND(cParameterSMHRangeDefaultGUI, "range");
    KIND(cParameterDoubleSliderTemperatureGUI, "temperature");
    KIND(cParameterDoubleSliderMagentaGUI, "magenta");
    KIND(cParameterDoubleSliderLumaGUI, "luma");
    KIND(cParameterDoubleSliderRedGUI, "red");
    KIND(cParameterDoubleSliderGreenGUI, "green");
    KIND(cParameterDoubleSliderBlueGUI, "blue");
    KIND(cParameterDoubleSliderAlphaGUI, "alpha");
#undef KIND
    // A widget of no listed type, or a null line, ends up here and shows as a mismatch in the
    // compared outline.
    return "?";
}

// The lines under a group, each with its own children in brackets.
std::string Outline(nHierarchicalGUI::cGUIGroup const* group)
{
    // Built depth first: a group holding one range line comes out as group[range], and a group
    // without children still gets an empty pair of brackets.
    std::string s;
    for (int i = 0; i < group->Children().Count(); ++i) {
        nHierarchicalGUI::cGUILine* line = group->Children()[i];
        s += (i ? " " : "") + Kind(line);
        if (auto const* sub = dynamic_cast<nHierarchicalGUI::cGUIGroup const*>(line))
            s += "[" + Outline(sub) + "]";
    }
    return s;
}

// Uses the same separator as Outline, so the results compare exactly: three times "red" gives "red
// red red" with no space at the end, and a count of zero gives an empty string.
std::string Times(int n, std::string const& each)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? " " : "") + each;
    return s;
}

} // namespace

TEST_F(PanelTest, ColourFiltersLinesShowCurvesLevelsTabsSlidersAndRanges)
{
    std::string const levels = "levels-luma levels-red levels-green levels-blue levels-alpha";
    std::string const sliders = "temperature magenta luma red green blue alpha";
    // The counts multiply through the nesting: Sliders expects 4 outer sets of 4 inner ones with 7
    // sliders each, 112 slider lines, and Histogram 4 sets of 5 level lines, 20 in all.
    struct {
        char const* name;
        std::string outline;
    } const cases[] = {
        {"Curves", "choice[bare[" + Times(4, "curve") + "] bare[" + Times(4, "curve") + "]]"},
        {"Histogram", "tabs[" + Times(4, "tabs[" + levels + "]") + "] group[range]"},
        {"Sliders", "tabs[" + Times(4, "tabs[" + Times(4, "bare[" + sliders + "]") + "]") + "] group[range]"},
    };
    Open(372, 900);
    for (auto const& c : cases) {
        cFilter* filter = cFilterRegistry::New(ClassOf(c.name), cAuid(), stack, nullptr);
        ASSERT_NE(filter, nullptr) << c.name;
        filter->Disclosed(true);
        panel->AddFilter(filter, -1);
        // The loop does not take out the filters of earlier cases, so the line is looked up by its
        // filter and not by a fixed index. A null Line(i) ends the search.
        cFilterGUI* line = nullptr;
        for (int i = 0; panel->Line(i); ++i)
            if (panel->Line(i)->Filter() == filter)
                line = panel->Line(i);
        ASSERT_NE(line, nullptr) << c.name;
        EXPECT_EQ(Outline(line), c.outline) << c.name;
    }
}

TEST_F(PanelTest, ColourFiltersTabsShowTheChosenSetOnly)
{
    Open(372, 900);
    auto* sliders = new cFSFCCorrect(stack);
    sliders->Disclosed(true);
    // Chosen before the filter is added to the panel, so the tabs have to start from the stored
    // value rather than follow a later change.
    sliders->setTabs->Value(2);
    panel->AddFilter(sliders, -1);
    auto* tabs = dynamic_cast<cParameterTabsGUIGroupEnum*>(panel->Line(0)->Children()[0]);
    ASSERT_NE(tabs, nullptr);
    EXPECT_GE(tabs->TabsId(), 0);
    EXPECT_EQ(tabs->ShownChild(), 2);
    // The midtones' own tabs, then its bias sliders: seven slider lines shown.
    auto* midtones = dynamic_cast<cParameterTabsGUIGroupEnum*>(tabs->Children()[2]);
    ASSERT_NE(midtones, nullptr);
    EXPECT_GE(midtones->TabsId(), 0);
    // Only the outer choice was set, so the inner tabs stand at their first child.
    EXPECT_EQ(midtones->ShownChild(), 0);
    // Set 1 is not the chosen one: its line still exists among the children, but the negative id
    // tells that its own tabs are not up.
    auto* others = dynamic_cast<cParameterTabsGUIGroupEnum*>(tabs->Children()[1]);
    ASSERT_NE(others, nullptr);
    EXPECT_LT(others->TabsId(), 0);
}
