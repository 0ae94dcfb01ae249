// The effect stack panel on a headless screen: its preferences kept in a map
// through the platform hooks, a filter class registered under the first menu
// type free for tests (a keyed real, a static bounded integer), and the panel's
// messages sent as the toolkit sends them.
#pragma once

#include "freefiltertype.h"
#include "stackfixture.h"

#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/panelprefs.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/registeredfilters.h"
#include "keyframes/filter16state.h"
#include "platform/platformhooks.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"

#include <cstring>
#include <map>
#include <string>

namespace nPanelTest {

using namespace nFilterStack;

inline cAuid ClassOf(char const* name)
{
    cRegisteredFilter const* line = FindRegisteredFilter(name);
    return cAuid(line->classId, line->name);
}

// A keyed real "Amount" and a static integer "Count" bounded to 0..100.
class cTwoFilter : public cFilter {
public:
    explicit cTwoFilter(cStack* stack, bool cloneable = true)
        : cFilter(stack, nFreeFilterType::FreeName(), cWString(L"Two"), true), mCloneable(cloneable)
    {
        amount = new cParameterDouble(this, cWString(L"Amount"), 0.5, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 0.1);
        count = new cParameterBoundedInteger(this, cWString(L"Count"), 3, 0, 100, true, 0,
                                             cParameter::eDisplayDefault, cWString(), cWString());
        AddParameter(amount);
        AddParameter(count);
    }
    cFilter* Clone() const override { return mCloneable ? new cTwoFilter(Stack()) : nullptr; }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nFreeFilterType::FreeClass(); }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterDouble* amount;
    cParameterBoundedInteger* count;

private:
    bool mCloneable;
};

// The preferences: "key" to value, section left out (one section is read).
inline std::map<std::string, std::string> gPrefs;

inline std::string Narrow(cWString const& text)
{
    std::string s;
    for (int i = 0; i < text.Length(); ++i)
        s += char(text[i]);
    return s;
}

// A gadget message as the toolkit sends it to the panel.
inline int Send(HReq* req, int msg, int id, double x = 0, double y = 0)
{
    AIGadgetMsg m{};
    m.id = id;
    m.x = x;
    m.y = y;
    return cStackGUI::AIMessage(req, msg, &m);
}

struct cRect {
    int x = -1, y = -1, w = -1, h = -1;
};

inline cRect Gadget(HReq* req, int id)
{
    cRect r;
    AIGetButtonPos(req, id, &r.x, &r.y, &r.w, &r.h, 0);
    return r;
}

inline bool Exists(HReq* req, int id)
{
    return AIGetButtonType(req, id) >= 0;
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        lines.Register(0, [](cAuid const&, cStack* stack, cFileConfig*) -> cFilter* { return new cTwoFilter(stack); });
        gPrefs.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = [](cWString const&, cWString const& key, char* buffer, cWString const& def,
                                  int size) {
            auto const it = gPrefs.find(Narrow(key));
            std::string const text = it == gPrefs.end() ? Narrow(def) : it->second;
            std::strncpy(buffer, text.c_str(), std::size_t(size - 1));
            buffer[size - 1] = 0;
            return int(std::strlen(buffer));
        };
        hooks.savePrefString = [](cWString const&, cWString const& key, cWString const& value) {
            gPrefs[Narrow(key)] = Narrow(value);
            return 1;
        };
        SetPlatformHooks(hooks);
        InitStackGUI();
        panel = GetCurrentStackGUI();
        ASSERT_NE(panel, nullptr);
        stack = panel->Stack();
    }
    void TearDown() override
    {
        DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        SetPlatformHooks(cPlatformHooks());
        CloseHeadlessScreen();
    }

    // Opens the panel at the given size.
    void Open(int w = 372, int h = 400)
    {
        panel->mWidth = w;
        panel->mHeight = h;
        OpenEffectStackPanel(false);
        ASSERT_NE(panel->Requester(), nullptr);
    }
    cTwoFilter* Add(bool open = true)
    {
        cTwoFilter* f = new cTwoFilter(stack);
        f->Disclosed(open);
        panel->AddFilter(f, -1);
        return f;
    }
    // The test class's line, given back after TearDown.
    nFreeFilterType::cBorrowedLines lines;
    cStackGUI* panel = nullptr;
    cStack* stack = nullptr;
};

} // namespace nPanelTest
