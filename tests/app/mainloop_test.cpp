// The main loop run headless: it ends on the quit flag or on a quit request,
// ticks while idle each activity that asks for its next time, and runs each
// preview procedure once per change of the current project.
#include "app/maitre.h"
#include "core/functor.h"
#include "platform/eventloop.h"
#include "platform/intuimessage.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "platform/waketime.h"
#include "project/multiproject.h"
#include "requester/aievents.h"

#include "configfixture.h"

#include "tests/support/sanitizerslowdown.h"

#include <cstdlib>

namespace {

int sgTicks = 0;
int sgProcCalls = 0;
double sgStart = 0;
int sgQuitAfterTicks = 0;
double sgChangedAt = 0;
bool sgChanged = false;

// A periodic activity: it asks for its next tick a brief wait away.
void CountTicks()
{
    ++sgTicks;
    if (sgQuitAfterTicks && sgTicks >= sgQuitAfterTicks)
        Final = 1;
    WakeIn(kBriefWait);
}

// Changes the project once the procedures have run for it, then lets the loop idle
// for a second (many preview delays) before quitting; gives up after ten seconds.
void ChangeThenQuit()
{
    const double t = fCurrentTime();
    if (!sgChanged && sgProcCalls > 0) {
        sgChanged = true;
        sgChangedAt = t;
        ++cMultiProject::Current()->mChangeCount;
    }
    if ((sgChanged && t > sgChangedAt + 1.0) || t > sgStart + 10.0)
        Final = 1;
    WakeIn(kBriefWait);
}

void CountProc()
{
    ++sgProcCalls;
}

class MainLoop : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(PlatformInit());
        FlushIntuiMessages();
        sgTicks = sgProcCalls = sgQuitAfterTicks = 0;
        sgChanged = false;
        Final = 0;
        NeedConfirmQuit(false);
    }
    void TearDown() override
    {
        AIUnregisterTicks(cFunctor0(&CountTicks));
        AIUnregisterTicks(cFunctor0(&ChangeThenQuit));
        Final = 0;
        NeedConfirmQuit(false);
        ConfigTreeTest::TearDown();
    }
};

TEST_F(MainLoop, TicksWhileIdleUntilTheQuitFlagIsSet)
{
    sgQuitAfterTicks = 5;
    AIRegisterTicks(cFunctor0(&CountTicks));
    const double t0 = fCurrentTime();
    EXPECT_EQ(Maitre(nullptr), 0);
    EXPECT_EQ(sgTicks, 5);
    // Idle slices are short: five ticks take a fraction of a second, far below
    // this bound, which leaves room for a loaded machine.
    EXPECT_LT(fCurrentTime() - t0, 5.0 * kSanitizerSlowdown);
    // Leaving clears the flag and the request.
    EXPECT_EQ(Final, 0);
    EXPECT_EQ(NeedConfirmQuit(), 0);
}

TEST_F(MainLoop, QuitRequestMadeBeforeTheLoopIsNotLost)
{
    // The request's wake message is taken with the input queued before the loop.
    RequestQuit();
    EXPECT_EQ(Maitre(nullptr), 0);
    EXPECT_EQ(NeedConfirmQuit(), 0);
}

TEST_F(MainLoop, PreviewProceduresRunOncePerChange)
{
    cMultiProject* project = MultiProject_Alloc(8, 8, "preview", 25.0, 1.0, 0, 0);
    ASSERT_NE(project, nullptr);
    MultiProject_SetCurrentDirect(project);
    void (*saved)() = PrevProcs[1].proc;
    PrevProcs[1].proc = CountProc;

    sgStart = fCurrentTime();
    AIRegisterTicks(cFunctor0(&ChangeThenQuit));
    Maitre(nullptr);
    // Once for the counter at the start, once after its change; not on every idle slice.
    EXPECT_EQ(sgProcCalls, 2);

    PrevProcs[1].proc = saved;
    MultiProject_SetCurrentDirect(nullptr);
    MultiProject_Delete(project);
}

} // namespace
