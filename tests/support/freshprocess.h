// Runs a test's checks in a new process of the test program, started afresh
// and running only that test: for what holds only before anything else in a
// process happened (the first mount of a plug-in, the first input).
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nFreshProcess {

// In the new process the checks' results are gathered, written where the test
// that started it reads the new process's output, and make its exit status.
template <class F> void Run(F const& checks)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter gather(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        checks();
    }
    int failed = 0;
    for (int i = 0; i < results.size(); ++i) {
        ::testing::TestPartResult const& r = results.GetTestPartResult(i);
        if (!r.failed())
            continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
    }
    std::fflush(stderr);
    std::_Exit(failed ? 1 : 0);
}

} // namespace nFreshProcess

// The checks (a statement) run in a new process; the test fails with their
// messages when any of them fails there.
#define EXPECT_IN_FRESH_PROCESS(checks)                                                             \
    do {                                                                                            \
        std::string const velmoraStyle = GTEST_FLAG_GET(death_test_style);                          \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                             \
        EXPECT_EXIT(nFreshProcess::Run([&] { checks; }), ::testing::ExitedWithCode(0), "");         \
        GTEST_FLAG_SET(death_test_style, velmoraStyle);                                             \
    } while (false)
