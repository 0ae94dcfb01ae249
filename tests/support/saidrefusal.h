// Whether what a load said is one refusal it gave as a value: one thing said,
// the words the refusal heard (core/loadrefusal.h cHeardRefusals) is said in,
// of the reason asked.
#pragma once

#include "core/loadrefusal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline testing::AssertionResult SaidRefusal(cHeardRefusals const& heard, std::vector<std::string> const& said,
                                            eLoadRefusal why)
{
    if (said.size() != 1)
        return testing::AssertionFailure() << said.size() << " things said"
                                           << (said.empty() ? "" : ", the first: " + said.front());
    if (heard.Heard().size() != 1)
        return testing::AssertionFailure() << heard.Heard().size() << " refusals heard for: " << said[0];
    cHeardRefusals::cHeard const& h = heard.Heard()[0];
    if (h.text != said[0])
        return testing::AssertionFailure() << "said \"" << said[0] << "\", not the refusal's words \"" << h.text
                                           << "\"";
    if (h.refusal.why != why)
        return testing::AssertionFailure() << "refused as " << h.refusal << ", not " << LoadRefusalName(why);
    return testing::AssertionSuccess();
}
