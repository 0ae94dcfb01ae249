// The Particles filter's presets and previews with the shell: a ".set" file
// imported through the filter's preset menu, the preview window opened and
// closed by the filter's preview button, and the program's quit with both
// browser windows open ending their preview threads.
#include "app/closeall.h"
#include "app/maitre.h"
#include "app/paneltoggles.h"
#include "app/keyframehooks.h"
#include "core/clock.h"
#include "filterstack/binpopup.h"
#include "filterstack/binregistry.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlesbrowser.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/gui/previewpanelgui.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/stack.h"
#include "keyframes/keyframehooks.h"
#include "platform/quitflag.h"
#include "project/layer.h"
#include "raster/pointdevice.h"
#include "tools/newfoncdraw.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "tests/app/stackpanelfixture.h"
#include "tests/support/freshprocess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace nParticlesPresets {

constexpr int kParticlesType = 62;

// ChooseSetFile is installed as a plain function pointer and can't capture, so the path travels
// through this global. Set it before the menu asks for a file.
cWString gSetFile;
int ChooseSetFile(cWString& path, cWString const&, char const*, int)
{
    path = gSetFile;
    return 1;
}

// The preset browsers with a window, in requester order.
std::vector<cParticlesBrowser*> OpenBrowsers()
{
    // The requester list holds requesters of other kinds too, so the message function is compared
    // first; only a match makes the cast of the user data valid. The list's order is kept, and the
    // quit test relies on it when it indexes the result.
    std::vector<cParticlesBrowser*> browsers;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        auto* req = static_cast<HReq*>(sgReqList[i]);
        if (req->messageFunction == &cParticlesBrowser::MsgReq)
            browsers.push_back(static_cast<cParticlesBrowser*>(AIGetUserData(req)));
    }
    return browsers;
}

int ThreadCount()
{
    // Linux keeps one entry per thread of the process here, the calling thread included. Only a
    // comparison of two counts says something about the browsers.
    int n = 0;
    for ([[maybe_unused]] auto const& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class ParticlesPresets : public cStackPanelTest<64, 48> {
protected:
    // Gives null unless the stack then holds exactly one filter and it is a Particles filter, so a
    // caller must assert on the result before using it.
    cFSFParticles* AddParticles()
    {
        panel->ManageAddFilter(kParticlesType);
        OpenEffectStackPanel(true);
        return panel->Stack()->FilterCount() == 1 ? dynamic_cast<cFSFParticles*>(panel->Stack()->Filter(0))
                                                   : nullptr;
    }
    void PressPreview(cFSFParticles* particles)
    {
        // The widget is looked up anew for each press, and the message carries its toggle's id as
        // a real click would. A failed assertion leaves only this helper; the calling test runs
        // on.
        auto* toggle = WidgetOf<cParameterPreviewPanelDefaultGUI>(particles->preview);
        ASSERT_NE(toggle, nullptr);
        Send(kAIMsgGadgetUp, toggle->ToggleId());
    }
};

TEST_F(ParticlesPresets, ThePresetMenuImportsASetFile)
{
    cFSFParticles* particles = AddParticles();
    ASSERT_NE(particles, nullptr);
    std::string const file = mFolder.Path() + "/Fountain.SET";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the import reads it. The checks below tie the numbers to parameters: 2.5, first in World, is
    // the gravity, 7, last there, the seed, and 30, the 18th value of Emitter0, the width.
    std::ofstream(file) << "[Particle Data]\nWorld=2.5 0 0 0 0 1 7\nEmitter0=1 1 0 0 0 1 1 1 1 1 1 1 1 1 0 "
                           "10 20 30 40 1\nEmitter0-Name=Jet\nEm0-Type0-Var=0 0 1 0 25\n";
    gSetFile = cWString(file.c_str(), cWString::eUTF8);
    cKeyframeHooks hooks;
    hooks.chooseFile = &ChooseSetFile;
    SetKeyframeHooks(hooks);

    cBinPopupGUI presets(cBinRegistry::Locate(particles->BinAUID()), cFunctor1<cBinable*>(),
                         cFunctor0r<cBinable*>(), particles->CBBrowseObjects(), cWString(L"Particles"));
    presets.Choose(cBinGUI::kImport, nullptr, particles);
    // The program's hooks go back before the first assertion on the result, since a failing ASSERT
    // returns at once and would leave the stub chooser to later tests.
    InstallKeyframeHooks();

    EXPECT_EQ(particles->gravity->Value(), 2.5);
    EXPECT_EQ(particles->seed->Value(), 7);
    nFSFEmittersLOCAL::cEM_Array* emitters = particles->Emitters();
    ASSERT_EQ(emitters->ParameterCount(), 1);
    EXPECT_EQ(emitters->Parameter(0)->Name(), cWString(L"Jet"));
    EXPECT_EQ(emitters->EmitterWidth(0)->Value(), 30.0);
    ASSERT_EQ(emitters->ParticleTypes(0)->ParameterCount(), 1);
}

TEST_F(ParticlesPresets, ThePreviewButtonOpensThePreviewAndClosingItClearsTheButton)
{
    cFSFParticles* particles = AddParticles();
    ASSERT_NE(particles, nullptr);
    particles->Emitters()->NewParameter(nFSFEmittersLOCAL::kPoint);
    PressPreview(particles);
    EXPECT_TRUE(particles->preview->Value());
    std::vector<cParticlesBrowser*> browsers = OpenBrowsers();
    ASSERT_EQ(browsers.size(), 1u);
    // Preset browser and preview share one class; the mode tells them apart.
    EXPECT_FALSE(browsers[0]->BinMode());
    EXPECT_TRUE(browsers[0]->IsRunning());
    ASSERT_NE(browsers[0]->PreviewFilter(), nullptr);
    // The preview works on a filter of its own, which must have received the one emitter added
    // above.
    EXPECT_EQ(browsers[0]->PreviewFilter()->Emitters()->ParameterCount(), 1);

    browsers[0]->Close();
    // Closing the window has to write back to the parameter. Were it still on, the next press
    // would switch it off instead of opening a window.
    EXPECT_FALSE(particles->preview->Value());
    EXPECT_TRUE(OpenBrowsers().empty());
    // Pressed again it opens again, and once more it closes.
    PressPreview(particles);
    EXPECT_EQ(OpenBrowsers().size(), 1u);
    PressPreview(particles);
    EXPECT_TRUE(OpenBrowsers().empty());
}

// Quitting is the process's last step: checked in a process of its own.
TEST_F(ParticlesPresets, QuittingWithBothBrowsersOpenEndsTheirThreads)
{
    // The first count is taken with the filter in place but no window open, so the rise comes from
    // the browsers. The preset browser is opened first and so is entry 0, the preview entry 1. The
    // equal count at the end shows the threads have ended, not merely been told to stop.
    EXPECT_IN_FRESH_PROCESS({
        cFSFParticles* particles = AddParticles();
        ASSERT_NE(particles, nullptr);
        int const before = ThreadCount();
        particles->CBBrowseObjects()();
        PressPreview(particles);
        std::vector<cParticlesBrowser*> browsers = OpenBrowsers();
        ASSERT_EQ(browsers.size(), 2u);
        EXPECT_TRUE(browsers[0]->BinMode());
        EXPECT_TRUE(browsers[1]->IsRunning());
        EXPECT_GT(ThreadCount(), before);

        CloseAll();
        EXPECT_EQ(ThreadCount(), before);
    });
}

nFilterStack::cParameterBoundedDouble* At0Spread(nFSFEmittersLOCAL::cEM_Array* emitters)
{
    // Index 3 depends on the order of parameters in the first emitter's group; null if another
    // kind of parameter stands there.
    return dynamic_cast<cParameterBoundedDouble*>(emitters->Group0(0)->Parameter(3));
}

// A press on an emitter's centre through the main loop's canvas step makes
// that emitter current; the handles are rebuilt as emitters come and go.
TEST_F(ParticlesPresets, APressOnTheCanvasPicksTheEmitterWhoseHandleItHits)
{
    // A local object that the global shape pointer refers to, so the pointer has to be cleared
    // before the test returns.
    NewFoncDraw base = NewFoncDraw();
    HImage.CurrentShape = &base;
    cMetaHudContext::ResetState();
    cFSFParticles* particles = AddParticles();
    ASSERT_NE(particles, nullptr);
    panel->Preview(true);
    ASSERT_EQ(HImage.CurrentShape, &sgMetaPreview);
    auto* context = dynamic_cast<cMetaHudContext*>(panel->InstalledMeta());
    ASSERT_NE(context, nullptr);
    nFSFEmittersLOCAL::cEM_Array* emitters = particles->Emitters();
    emitters->NewParameter(nFSFEmittersLOCAL::kPoint);
    emitters->NewParameter(nFSFEmittersLOCAL::kLine);
    EXPECT_EQ(context->ObjectCount(), 5);
    emitters->EmitterCenter(1)->Value(cPathPoint3D{10, 10, 0, 0});
    // The first emitter's fan, closed, covers nothing.
    At0Spread(emitters)->Value(0.0);
    // Starting from emitter 0 makes the later value 1 the work of the press alone.
    emitters->Value(0);

    auto sample = [](double x, double y, unsigned buttons) {
        cPointDevice& d = HImage.device;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = buttons;
        d.Qualifiers = 0;
        trace();
    };
    // Hover, press, release at one spot: the step has to see the button change from 0 to 1 and
    // back. Without movement the press selects but drags nothing, so the centre stays at 10.
    sample(10, 10, 0);
    sample(10, 10, 1);
    sample(10, 10, 0);
    EXPECT_EQ(emitters->Value(), 1);
    EXPECT_EQ(emitters->EmitterCenter(1)->Value().x, 10.0);

    emitters->DeleteCurrentParameter();
    EXPECT_EQ(context->ObjectCount(), 2);
    panel->Preview(false);
    // Done after the preview is off, as that may make the base shape current again. Neither
    // pointer may outlive the local shape.
    if (HImage.CurrentShape == &sgMetaPreview || HImage.CurrentShape == &base)
        HImage.CurrentShape = nullptr;
    HImage.SetAsideShape = nullptr;
    HImage.device = cPointDevice();
    cMetaHudContext::ResetState();
}

} // namespace nParticlesPresets
