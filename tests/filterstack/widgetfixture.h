// One parameter widget of the stack panel at a time, shown alone in a
// requester with the panel's tab stops: its filter, a group that counts
// preview redraws, and the messages sent as the toolkit sends them.
#pragma once

#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/guicontext.h"
#include "filterstack/gui/stackgui.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/bigslider.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "stackfixture.h"
#include "tests/requester/headlessscreen.h"

#include <memory>
#include <string>

namespace nWidgetTest {

using namespace nFilterStack;
using nHierarchicalGUI::cGUIContext;

class cHostFilter : public cFilter {
public:
    cHostFilter() : cFilter(nullptr, cWString(L"Host"), cWString(L"Host"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }
};

// A group that only holds the widget under test and counts preview redraws.
class cHost : public cGroupGUI {
public:
    cHost() : cGroupGUI(nullptr, nullptr) {}
    void ShowSelf(cGUIContext&) override {}
    void HideSelf(cGUIContext&) override {}
    int AIMsgSelf(HReq*, int, void*) override { return 0; }
    void RedrawPreview() override { ++redraws; }
    int redraws = 0;
};

inline int NoMessages(HReq*, int, void*)
{
    return 1;
}

class Widgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        req = AIOpenReq(400, 200, 10, 10, 0, "", NoMessages);
        ASSERT_NE(req, nullptr);
    }
    void TearDown() override
    {
        host.reset();
        filter.reset();
        CloseHeadlessScreen();
    }
    // Builds the parameter's widget and shows it at y 0, its identifiers
    // from a hundred past the last widget's; the height it took.
    int Show(cParameter* p)
    {
        filter->AddParameter(p);
        widget = NewParameterWidget(host.get(), p);
        EXPECT_NE(widget, nullptr);
        host->AddChild(widget, false);
        first += 100;
        cGUIContext ctx(req, first, 0);
        sgTabsPanel.InitContext(ctx);
        widget->Show(ctx);
        return ctx.Y();
    }
    // Hides the last widget; the identifiers its walk took.
    int Hide()
    {
        cGUIContext ctx(req, first, 0);
        sgTabsPanel.InitContext(ctx);
        widget->Hide(ctx);
        return ctx.ID() - first;
    }
    int Send(int msg, int id, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        return widget->AIMsg(req, msg, &m);
    }
    void Type(int id, wchar_t const* text)
    {
        AITextMsg m{};
        m.id = id;
        m.text = cWString(text);
        widget->AIMsg(req, kAIMsgValidateText, &m);
        AISetTextButton(req, id, m.text);
        Send(kAIMsgGadgetUp, id);
    }
    std::string Text(int id) const
    {
        cWString const t = AIGetTextButton(req, id);
        return std::string(t.Chars(), t.Chars() + t.Length());
    }
    int Left(int id) const
    {
        int x = -1;
        AIGetButtonPos(req, id, &x, nullptr, nullptr, nullptr, 0);
        return x;
    }
    int Width(int id) const
    {
        int w = -1;
        AIGetButtonPos(req, id, nullptr, nullptr, &w, nullptr, 0);
        return w;
    }
    int SliderPosition(int id) const
    {
        HMenu* g = ChercheBoutonReq(req, id);
        return g && g->slider ? g->slider->posX : -1;
    }

    HReq* req = nullptr;
    int first = 900;
    std::unique_ptr<cHostFilter> filter = std::make_unique<cHostFilter>();
    std::unique_ptr<cHost> host = std::make_unique<cHost>();
    nHierarchicalGUI::cGUILine* widget = nullptr;
    // Only its tab stops are used.
    static inline struct cTabs {
        void InitContext(cGUIContext& ctx) const
        {
            cArray<int> tabs;
            for (int t : {1, 23, 44, 100, 207, 283, 285})
                tabs.Append(t);
            ctx.Tabs(tabs);
        }
    } sgTabsPanel;
};

} // namespace nWidgetTest
