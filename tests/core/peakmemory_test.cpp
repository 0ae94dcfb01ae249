// The child process of a memory measure: what it reports comes back; one that
// ends without reporting, or never reports, is not waited on for ever and is
// ended and reaped.
#include "tests/support/peakmemory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

TEST(PeakMemory, AChildIsMeasuredOrEndedWithoutWaitingOnIt)
{
    using namespace std::chrono_literals;
    struct cReport {
        pid_t child;
        int value;
    };
    enum class eEnd { kReports, kDies, kHangs };
    struct Case {
        char const* what;
        eEnd end;
        bool ran;
        std::chrono::milliseconds limit;
    } const cases[] = {
        {"reports", eEnd::kReports, true, nPeakMemory::kChildLimit},
        {"dies without reporting", eEnd::kDies, false, nPeakMemory::kChildLimit},
        {"never reports", eEnd::kHangs, false, 300ms},
    };
    for (Case const& c : cases) {
        // The child's id comes back through a pipe of its own, written before the end.
        int ids[2];
        ASSERT_EQ(::pipe(ids), 0);
        nPeakMemory::cMeasured<cReport> const m = nPeakMemory::InChild<cReport>(
            [] {},
            [&] {
                pid_t const self = ::getpid();
                if (::write(ids[1], &self, sizeof self) != ssize_t(sizeof self))
                    std::_Exit(3);
                if (c.end == eEnd::kDies)
                    ::raise(SIGKILL);
                while (c.end == eEnd::kHangs)
                    ::pause();
                return cReport{self, 42};
            },
            c.limit);
        ::close(ids[1]);
        pid_t child = 0;
        EXPECT_EQ(::read(ids[0], &child, sizeof child), ssize_t(sizeof child)) << c.what;
        ::close(ids[0]);
        EXPECT_EQ(m.ran, c.ran) << c.what;
        if (c.ran) {
            EXPECT_EQ(m.result.child, child) << c.what;
            EXPECT_EQ(m.result.value, 42) << c.what;
        }
        // Ended and reaped: no process of that id is left, not even a zombie.
        EXPECT_NE(child, 0) << c.what;
        EXPECT_EQ(::kill(child, 0), -1) << c.what;
    }
}
