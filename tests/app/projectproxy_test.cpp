// The previews of the open projects, which the shell attaches to each project.
#include "playback/proxy.h"
#include "project/multiproject.h"
#include "project/projectchange.h"

#include "tests/project/packfixture.h"

#include <gtest/gtest.h>

namespace {

class OpenProjects : public PackTest {
protected:
    void TearDown() override
    {
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        PackTest::TearDown();
    }
    static cMultiProject* Make(char const* name)
    {
        return new cMultiProject(8, 4, name, 25.0, 1.0, 0, 0);
    }
};

} // namespace

TEST_F(OpenProjects, ProxiesKeepTheirTypeUnlessToldOtherwise)
{
    cMultiProject* first = Make("first");
    EXPECT_EQ(ProxyType(first->mProxy), 0);
    MultiProject_SetCurrentDirect(first);
    ProxyDelete(first->mProxy);
    first->mProxy = AllocProxy(first, 2);
    cMultiProject* second = Make("second"); // takes the current project's proxy type
    ASSERT_NE(second->mProxy, nullptr);
    EXPECT_EQ(ProxyType(second->mProxy), 2);

    // A proxy made again is a fresh one (its change lock is not held).
    ProxyLockChange(second->mProxy);
    MultiProject_SetRatio(second, 1.0);
    EXPECT_EQ(second->mProxy->ChangeLocked(), 1);
    MultiProject_SetRatio(second, 0.9);
    EXPECT_EQ(second->mPixelRatio, 0.9);
    EXPECT_EQ(second->mProxy->ChangeLocked(), 0);
    EXPECT_EQ(ProxyType(second->mProxy), 2);

    ChangeProxies(3);
    EXPECT_EQ(ProxyType(first->mProxy), 3);
    EXPECT_EQ(ProxyType(second->mProxy), 3);
    ProxyLockChange(first->mProxy);
    ReInitProxies();
    EXPECT_EQ(first->mProxy->ChangeLocked(), 0);
    EXPECT_EQ(ProxyType(first->mProxy), 3);
    CloseProxies();
    EXPECT_EQ(ProxyType(first->mProxy), 0);
    EXPECT_EQ(ProxyType(second->mProxy), 0);
}
