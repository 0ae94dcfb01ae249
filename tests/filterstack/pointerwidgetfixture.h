// One parameter widget shown alone in a requester with the panel's tab
// stops, its messages sent as the toolkit sends them, with pointer positions.
#pragma once

#include "stackfixture.h"

#include "filterstack/gui/groupgui.h"
#include "filterstack/gui/guicontext.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "tests/requester/headlessscreen.h"

#include <memory>
#include <string>

namespace nWidgetTest {

using namespace nFilterStack;
using nHierarchicalGUI::cGUIContext;

class cOwnerFilter : public cFilter {
public:
    cOwnerFilter() : cFilter(nullptr, cWString(L"Owner"), cWString(L"Owner"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }
};

// A group holding only the widget under test; it counts preview redraws.
class cOwnerGroup : public cGroupGUI {
public:
    cOwnerGroup() : cGroupGUI(nullptr, nullptr) {}
    void ShowSelf(cGUIContext&) override {}
    void HideSelf(cGUIContext&) override {}
    int AIMsgSelf(HReq*, int, void*) override { return 0; }
    void RedrawPreview() override { ++redraws; }
    int redraws = 0;
};

inline int Quiet(HReq*, int, void*)
{
    return 1;
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        req = AIOpenReq(420, 300, 10, 10, 0, "", Quiet);
        ASSERT_NE(req, nullptr);
    }
    void TearDown() override
    {
        group.reset();
        filter.reset();
        CloseHeadlessScreen();
    }
    // The widget the factory makes for the parameter, shown at y 0 with
    // identifiers from `first`; the height it took.
    int Show(cParameter* p, bool add = true)
    {
        if (add)
            filter->AddParameter(p);
        widget = NewParameterWidget(group.get(), p);
        EXPECT_NE(widget, nullptr);
        group->AddChild(widget, false);
        return ShowAgain();
    }
    int ShowAgain()
    {
        cGUIContext ctx(req, first, 0);
        Tabs(ctx);
        widget->Show(ctx);
        return ctx.Y();
    }
    // Hides the widget: the identifiers its walk took and the height.
    std::pair<int, int> Hide()
    {
        cGUIContext ctx(req, first, 0);
        Tabs(ctx);
        widget->Hide(ctx);
        return {ctx.ID() - first, ctx.Y()};
    }
    static void Tabs(cGUIContext& ctx)
    {
        cArray<int> tabs;
        for (int t : {1, 23, 44, 100, 207, 283, 285})
            tabs.Append(t);
        ctx.Tabs(tabs);
    }
    int Send(int msg, int id, double x = 0, double y = 0, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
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
    int Top(int id) const
    {
        int y = -1;
        AIGetButtonPos(req, id, nullptr, &y, nullptr, nullptr, 0);
        return y;
    }
    bool Exists(int id) const { return AIGetButtonType(req, id) >= 0; }
    RGBABlock* Picture(int id) const { return AIGetButtonImage(req, id, 0); }
    static Pixel At(RGBABlock const* b, int x, int y) { return b->pixels[y * b->width + x]; }

    HReq* req = nullptr;
    int first = 900;
    std::unique_ptr<cOwnerFilter> filter = std::make_unique<cOwnerFilter>();
    std::unique_ptr<cOwnerGroup> group = std::make_unique<cOwnerGroup>();
    nHierarchicalGUI::cGUILine* widget = nullptr;
};

} // namespace nWidgetTest
