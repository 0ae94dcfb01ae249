// Whether what a load said is one refusal it gave as a value: one thing heard,
// in the words of the one refusal heard (cHeard::Refusals), of the reason asked.
#pragma once

#include "core/loadrefusal.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

inline testing::AssertionResult SaidRefusal(cHeard const& heard, eLoadRefusal why)
{
    std::vector<std::string> const& said = heard.Said();
    if (said.size() != 1)
        return testing::AssertionFailure() << said.size() << " things said"
                                           << (said.empty() ? "" : ", the first: " + said.front());
    if (heard.Refusals().size() != 1)
        return testing::AssertionFailure() << heard.Refusals().size() << " refusals heard for: " << said[0];
    cHeard::cRefusal const& r = heard.Refusals()[0];
    if (r.text != said[0])
        return testing::AssertionFailure() << "said \"" << said[0] << "\", not the refusal's words \"" << r.text
                                           << "\"";
    if (r.refusal.why != why)
        return testing::AssertionFailure() << "refused as " << r.refusal << ", not " << LoadRefusalName(why);
    return testing::AssertionSuccess();
}
