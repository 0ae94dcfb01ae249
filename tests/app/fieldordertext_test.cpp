// Every panel that shows a field order names it by the same words: order 1 is
// the lower field first, order 2 the upper field first.
#include "shippedtexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string LowerCaseOf(char const* text)
{
    std::string s = text ? text : "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

TEST(FieldOrderText, EveryPanelNamesOrderOneLowerFirstAndOrderTwoUpperFirst)
{
    ShippedTexts const texts;
    ASSERT_TRUE(texts.Loaded());
    // The texts each panel shows for orders 1 and 2.
    struct Family {
        char const* panel;
        int one, two;
    } const families[] = {{"start panel", 23041, 23042}, {"project size", 22121, 22122},
                          {"new project", 22422, 22421}, {"export", 3141, 3142}, {"import", 3036, 3037}};
    for (Family const& f : families) {
        std::string const one = LowerCaseOf(GetLocalString(f.one)), two = LowerCaseOf(GetLocalString(f.two));
        EXPECT_NE(one.find("lower"), std::string::npos) << f.panel << ": order 1 reads \"" << one << "\"";
        EXPECT_EQ(one.find("upper"), std::string::npos) << f.panel << ": order 1 reads \"" << one << "\"";
        EXPECT_NE(two.find("upper"), std::string::npos) << f.panel << ": order 2 reads \"" << two << "\"";
        EXPECT_EQ(two.find("lower"), std::string::npos) << f.panel << ": order 2 reads \"" << two << "\"";
    }
}

} // namespace
