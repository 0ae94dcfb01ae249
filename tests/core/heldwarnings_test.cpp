// Warnings held for another thread: what a thread meets while it holds is said,
// in order, only when the holder says it, on the thread that says it; its
// questions meanwhile take their default answer.
#include "core/fastwarn.h"
#include "core/warn.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(HeldWarnings, AreSaidInOrderWhenTheHolderSaysThem)
{
    cHeard heard(cHeard::kWarnings | cHeard::kNotices | cHeard::kQuestions);
    heard.Answer(true);
    cHeldWarnings held;
    bool asked = true;
    int answer = 0;
    std::thread([&] {
        cHoldWarnings hold(held);
        answer = HWarn("first");
        FastWarn("a notice");
        HWarnEx("second %d", 2);
        asked = HDemande("replace?", nullptr, nullptr);
    }).join();
    EXPECT_TRUE(heard.Said().empty());
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(asked) << "a held thread's question takes its default answer";
    EXPECT_FALSE(held.Empty());
    held.Say();
    EXPECT_TRUE(held.Empty());
    EXPECT_EQ(heard.Said(), (std::vector<std::string>{"first", "a notice", "second 2"}));
    // Outside a hold, said at once.
    HWarn("third");
    EXPECT_EQ(heard.Said().back(), "third");
    held.Say();
    EXPECT_EQ(heard.Said().size(), 4u);
}
