// The process-wide switches that every test of a program must leave as it found
// them (hooks tables, budgets, load modes, flags): each watched one is read
// before each test and again after it, and a test that leaves one changed fails
// there, naming it, whether it passed or not. A test program's environment file
// watches the switches of its level:
//
//   [[maybe_unused]] bool const gWatched = (nLeftBehind::Watch("file mode", [] { return ...; }), true);
//
// What a test's fixture puts back in its TearDown or destructor counts as put
// back: the switches are read after the fixture is gone.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace nLeftBehind {

using tProbe = std::string (*)();

// A switch's state as text: its bytes, for a table of function pointers or a number.
template <class T>
std::string Bytes(T const& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::string text;
    for (unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
    }
    return text;
}

class cListener : public ::testing::EmptyTestEventListener {
public:
    struct cSwitch {
        char const* name;
        tProbe probe;
        std::string before;
    };
    std::vector<cSwitch> mSwitches;

private:
    void OnTestStart(::testing::TestInfo const&) override
    {
        for (cSwitch& s : mSwitches)
            s.before = s.probe();
    }
    // Before the result printer's: a switch left changed fails the test that left it.
    void OnTestEnd(::testing::TestInfo const&) override
    {
        for (cSwitch& s : mSwitches)
            if (std::string const after = s.probe(); after != s.before) {
                ADD_FAILURE() << "the test left \"" << s.name << "\" changed (" << s.before << " before, " << after
                              << " after)";
                s.before = after;
            }
    }
};

// The one listener of the program, placed before the result printer.
inline cListener& Listener()
{
    static cListener* const listener = [] {
        auto* made = new cListener;
        ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
        ::testing::TestEventListener* const printer = listeners.Release(listeners.default_result_printer());
        listeners.Append(made);
        if (printer)
            listeners.Append(printer);
        return made;
    }();
    return *listener;
}

// Watches one more switch in every test of the program.
inline void Watch(char const* name, tProbe probe)
{
    Listener().mSwitches.push_back({name, probe, std::string()});
}

} // namespace nLeftBehind
