// A one-layer project of W x H with the effect stack panel open on it, for the
// tests that add a filter from the panel's Effects menu, set it through the
// widgets of its lines and apply the stack.
#pragma once

#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstring>

template <int W, int H>
class cStackPanelTest : public PackTest {
protected:
    static constexpr int kW = W, kH = H;

    void SetUp() override
    {
        PackTest::SetUp();
        panel = OpenStackPanelProject(kW, kH, "stack");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        PackTest::TearDown();
    }
    // The widget of type Widget that shows p in the first filter's lines.
    template <class Widget>
    Widget* WidgetOf(nFilterStack::cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<Widget*>(lines[i]); w && w->BaseParameter() == p)
                return w;
        return nullptr;
    }
    HReq* Lines() const { return panel->Line(0)->SubRequester(); }
    void Send(int msg, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        AISendMessage(Lines(), msg, &m);
    }
    // Types text into a field of the lines and lets go of it.
    void Type(int id, wchar_t const* text)
    {
        AITextMsg m{};
        m.id = id;
        m.text = cWString(text);
        AISendMessage(Lines(), kAIMsgValidateText, &m);
        AISetTextButton(Lines(), id, m.text);
        Send(kAIMsgGadgetUp, id);
    }
    // The current layer holding image as its only frame, edited on the page.
    cLayer* HoldImage(RGBABlock* image)
    {
        cMultiProject* p = cMultiProject::Current();
        cLayer* layer = p->mCurrentLayer;
        if (!layer || layer->Compress(image, 0, nullptr) != 1)
            return nullptr;
        EXPECT_TRUE(p->SetCurrentFrame(0));
        if (layer->Edit(HImage.page, 0) != 1)
            return nullptr;
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
        return layer;
    }

    nFilterStack::cStackGUI* panel = nullptr;
};
