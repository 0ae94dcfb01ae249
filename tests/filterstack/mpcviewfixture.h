// The multiplane camera over an 80 x 60 project on a headless screen, its
// preferences kept in a map through the platform hooks, and the 3D view's
// messages sent as the toolkit sends them.
#pragma once

#include "mpcfixture.h"

#include "filterstack/meta/mpc3dview/mpc3dview.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametersource.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/aimessage.h"
#include "tests/requester/headlessscreen.h"

#include <cstring>
#include <map>
#include <string>

namespace nMPCViewTest {

using namespace nFilterStack;
using cView = cFSFMultiPlaneCamera3DView;

inline std::map<std::string, std::string> gViewPrefs;

inline std::string Narrow(cWString const& text)
{
    std::string s;
    for (int i = 0; i < text.Length(); ++i)
        s += char(text[i]);
    return s;
}

class MPCViewTest : public cMPCFilter {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        gViewPrefs.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = [](cWString const&, cWString const& key, char* buffer, cWString const& def,
                                  int size) {
            auto const it = gViewPrefs.find(Narrow(key));
            std::string const text = it == gViewPrefs.end() ? Narrow(def) : it->second;
            std::strncpy(buffer, text.c_str(), std::size_t(size - 1));
            buffer[size - 1] = 0;
            return int(std::strlen(buffer));
        };
        hooks.savePrefString = [](cWString const&, cWString const& key, cWString const& value) {
            gViewPrefs[Narrow(key)] = Narrow(value);
            return 1;
        };
        SetPlatformHooks(hooks);
        cMPCFilter::SetUp();
    }
    void TearDown() override
    {
        mpc.Close3DView();
        cMPCFilter::TearDown();
        SetPlatformHooks(cPlatformHooks());
        CloseHeadlessScreen();
    }

    // Presses the 3D view button.
    cView* Open()
    {
        mpc.action->ValueGUI(1);
        return mpc.View3D();
    }
    // A plane of w x h (an image source that cannot be resolved reports 75 x 75,
    // so the size comes from a project of that size), at a position.
    cParameterGroup* Plane(double x, double y, double z, int tile = 0)
    {
        cParameterGroup* plane = AddPlane();
        Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value(cPathPoint3D{x, y, z, 0});
        Child<cParameterEnumA>(plane, cFSFMultiPlaneCamera::kPlaneTile)->ValueGUI(tile);
        return plane;
    }
    cPathPoint3D PlaneAt(int i)
    {
        auto* plane = static_cast<cParameterGroup*>(mpc.planes->Parameter(i));
        return Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value();
    }

    static int Send(cView* view, int msg, int id, double x, double y, int qualifiers = 0, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.qualifiers = qualifiers;
        m.buttons = buttons;
        return AIMessage(view->Requester(), msg, &m);
    }
};

// The pixel of a view's image, 0 outside it.
inline Pixel At(cView::cViewGUI const& v, int x, int y)
{
    if (!v.image || x < 0 || y < 0 || x >= v.image->width || y >= v.image->height)
        return 0;
    return v.image->pixels[(std::size_t)y * v.image->width + x];
}

} // namespace nMPCViewTest
