/*
 * Checks that cError cuts its texts to fixed lengths and that the shared cErrorManager::sInstance
 * lists an error from New until Delete. That list is global to the process, so exact counts are
 * measured from one taken as the test starts, not from zero.
 */
#include "core/error.h"
#include "core/intern/errormanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

TEST(Error, TextsAreKeptAndCutToTheirFields)
{
    // A class name of 150 characters comes back as 99; a message of 499 stays whole while one of
    // 500 loses its last character.
    std::string longName(150, 'c');
    std::string message499(499, 'm');
    std::string message500(500, 'n');

    cError* a = cError::New(longName.c_str(), "OpenRead", message499.c_str());
    EXPECT_EQ(std::string(a->ClassName()), std::string(99, 'c'));
    EXPECT_STREQ(a->FunctionName(), "OpenRead");
    EXPECT_EQ(std::string(a->Message()), message499);

    cError* b = cError::New("cFileBase", nullptr, message500.c_str());
    EXPECT_STREQ(b->ClassName(), "cFileBase");
    EXPECT_STREQ(b->FunctionName(), "");
    EXPECT_EQ(std::string(b->Message()), std::string(499, 'n'));

    cError::Delete(a);
    cError::Delete(b);
    cError::Delete(nullptr);
}

TEST(Error, ManagerKeepsLiveErrorsInOrder)
{
    cErrorManager& manager = cErrorManager::sInstance;
    int before = manager.Count();
    cError* e1 = cError::New("c", "f", "1");
    cError* e2 = cError::New("c", "f", "2");
    cError* e3 = cError::New("c", "f", "3");
    ASSERT_EQ(manager.Count(), before + 3);

    // Deleting the middle error closes the gap: e3 moves from index before + 2 to before + 1.
    cError::Delete(e2);
    ASSERT_EQ(manager.Count(), before + 2);
    EXPECT_EQ(manager.Get(before), e1);
    EXPECT_EQ(manager.Get(before + 1), e3);

    // Removing what is not there changes nothing.
    cErrorManager other;
    other.Add(e1);
    other.Remove(e3);
    EXPECT_EQ(other.Count(), 1);
    // Taken out before e1 is deleted below, so other keeps no pointer to a freed error.
    other.Remove(e1);
    EXPECT_EQ(other.Count(), 0);

    cError::Delete(e1);
    cError::Delete(e3);
    EXPECT_EQ(manager.Count(), before);
}

TEST(Error, ErrorsLeftAliveAreFreedAtExit)
{
    // A child process makes errors it never deletes and exits normally: the
    // manager's clean-up frees them without a fault.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 3; ++i)
                cError::New("cFileBase", "OpenRead", "Cannot open file");
            std::exit(cErrorManager::sInstance.Count() >= 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Error, ErrorsFromSeveralThreadsAtOnce)
{
    int before = cErrorManager::sInstance.Count();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // Each thread holds up to two errors, so as many as eight are listed while additions
            // and removals interleave.
            for (int i = 0; i < 5000; ++i) {
                cError* a = cError::New("cStack", "RenderUpTo", "NOMEM");
                cError* b = cError::New("cStack", "RenderUpTo", "NOFILTERS");
                cError::Delete(a);
                cError::Delete(b);
            }
        });
    for (std::thread& t : threads)
        t.join();
    // Counted after the joins, when every thread has deleted what it made.
    EXPECT_EQ(cErrorManager::sInstance.Count(), before);
}
