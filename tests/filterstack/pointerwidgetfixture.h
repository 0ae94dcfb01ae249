// One parameter widget shown alone in a requester with the panel's tab
// stops, as in widgetfixture.h, with pointer positions in its messages.
#pragma once

#include "widgetfixture.h"

#include <utility>

namespace nWidgetTest {

using cOwnerFilter = cHostFilter;

class WidgetTest : public Widgets {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        req = AIOpenReq(420, 300, 10, 10, 0, "", NoMessages);
        ASSERT_NE(req, nullptr);
    }
    // The widget the factory makes for the parameter, shown at y 0 with
    // identifiers from `first`; the height it took.
    int Show(cParameter* p, bool add = true)
    {
        if (add)
            filter->AddParameter(p);
        widget = NewParameterWidget(host.get(), p);
        EXPECT_NE(widget, nullptr);
        host->AddChild(widget, false);
        return ShowAgain();
    }
    int ShowAgain()
    {
        cGUIContext ctx(req, first, 0);
        sgTabsPanel.InitContext(ctx);
        widget->Show(ctx);
        return ctx.Y();
    }
    // Hides the widget: the identifiers its walk took and the height.
    std::pair<int, int> Hide()
    {
        cGUIContext ctx(req, first, 0);
        sgTabsPanel.InitContext(ctx);
        widget->Hide(ctx);
        return {ctx.ID() - first, ctx.Y()};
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
    int Top(int id) const
    {
        int y = -1;
        AIGetButtonPos(req, id, nullptr, &y, nullptr, nullptr, 0);
        return y;
    }
    bool Exists(int id) const { return AIGetButtonType(req, id) >= 0; }
    RGBABlock* Picture(int id) const { return AIGetButtonImage(req, id, 0); }
    static Pixel At(RGBABlock const* b, int x, int y) { return b->pixels[y * b->width + x]; }
};

} // namespace nWidgetTest
