#include "reqfixture.h"

#include "core/functor.h"
#include "requester/aievents.h"
#include "requester/ailockreq.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"

namespace {

HReq* sgModal = nullptr;
int sgPasses = 0;
int sgAction = 0; // 0 unlock, 1 close, 2 confirm quitting

// Acts on the modal requester from inside the loop, on the third fetch.
void ActOnThirdPass()
{
    if (++sgPasses != 3)
        return;
    if (sgAction == 0) {
        AIUnlockReq(sgModal);
    } else if (sgAction == 1) {
        HReqOff(sgModal);
        FreeHReq(sgModal);
    } else {
        NeedConfirmQuit(true);
    }
}

} // namespace

TEST_F(ReqTest, ModalRunEndsWhenUnlockedClosedOrQuitting)
{
    AIRegisterPostEvent(cFunctor0(&ActOnThirdPass));
    struct Case {
        int action, result;
    };
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        sgModal = AIOpenReq(80, 40, 10, 10, 0x2 | 0x4 | 0x8, nullptr, LogMsg);
        ASSERT_NE(sgModal, nullptr);
        sgPasses = 0;
        sgAction = c.action;
        EXPECT_EQ(AILockReq(sgModal), c.result) << c.action;
        EXPECT_GE(sgPasses, 3);
        EXPECT_EQ(HImage.lockReq, nullptr);
        NeedConfirmQuit(false);
    }
    AIUnregisterPostEvent(cFunctor0(&ActOnThirdPass));
    EXPECT_EQ(AILockReq(nullptr), 0);
}
