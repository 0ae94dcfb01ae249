// The messages that state a bound show the number of core/limits.h: the shipped
// text holds a place for it, never the number itself, and the program fills the
// place from the header.
#include "core/fileconfig.h"
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/unreadconfig.h"
#include "filterstack/stackread.h"
#include "pluginhost/scriptheader.h"
#include "project/framelimit.h"
#include "project/framerate.h"
#include "tests/app/saidfixture.h"
#include "tests/core/shippedtexts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class LimitTexts : public SaidTest {
protected:
    LimitTexts() : SaidTest(cHeard::kWarnings | cHeard::kQuestions | cHeard::kNotices) {}
};

// A number as the frame-rate message writes it.
std::string Rate(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", rate);
    return text;
}

} // namespace

TEST_F(LimitTexts, EachMessageOfABoundShowsTheNumberOfTheHeader)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    std::string const noParam = mFolder / "noparam.qrv";
    mFolder.WriteFile("noparam.qrv", "a = 1\n");
    std::string const large = mFolder / "large.ini";
    mFolder.WriteFile("large.ini", "[A]\nk=1\n");
    // Sparse: its length is past the bound, its blocks are not.
    ASSERT_EQ(::truncate(large.c_str(), nLimits::kSettingsFileBytes + 1), 0);

    // What the program says, heard.
    auto heard = [](std::function<void()> const& say) {
        Said().clear();
        say();
        return Said().size() == 1 ? Said().front() : std::string("(said ") + std::to_string(Said().size()) + ")";
    };
    struct Case {
        int text;                         // the shipped text
        std::function<std::string()> say; // the message as the program makes it
        std::vector<std::string> numbers; // what it states of the header
    } const cases[] = {
        {70200, [] { return LoadRefusalText(RefuseSide(40000, 5)); }, {std::to_string(nLimits::kPageSide)}},
        {70903,
         [] { return LoadRefusalText(StackRefusal(eStackContent::kTooMany, false)); },
         {std::to_string(nLimits::kStackFilters)}},
        {70510,
         [&] { return heard([] { AllowFrameRange(0, nLimits::kFrameNumber + 1); }); },
         {std::to_string(-nLimits::kFrameNumber), std::to_string(nLimits::kFrameNumber)}},
        {70500,
         [&] { return heard([] { nFrameRate::WarnRefused(); }); },
         {Rate(nLimits::kFrameRateLeast), Rate(nLimits::kFrameRateMost)}},
        {25661,
         [&] { return heard([&] { AddChosenQuorvelScript(noParam.c_str(), 0, 0); }); },
         {std::to_string(nLimits::kScriptHeaderLines)}},
        {70920,
         [&] {
             return heard([&] {
                 ForgetSaidNotReadWhole();
                 StartSayingNotReadWhole();
                 cFileConfig config(cFileSystemPath(cWString(large.c_str(), cWString::eUTF8)));
                 ForgetSaidNotReadWhole();
             });
         },
         {std::to_string(nLimits::kSettingsFileBytes >> 20) + " MiB"}},
    };
    for (Case const& c : cases) {
        std::string const shipped = GetLocalString(c.text);
        std::string const said = c.say();
        for (std::string const& number : c.numbers) {
            EXPECT_NE(said.find(number), std::string::npos) << c.text << ": " << said;
            EXPECT_EQ(shipped.find(number), std::string::npos) << c.text << " writes " << number << ": " << shipped;
        }
    }
    // Those a panel or a template says hold a place for the number too (the
    // panels' own tests hear them).
    struct Shipped {
        int text;
        long long number;
    } const shipped[] = {
        {70904, nLimits::kStackFilters}, {70511, nLimits::kFrameNumber}, {26351, nLimits::kKernelWeight}};
    for (Shipped const& t : shipped) {
        std::string const text = GetLocalString(t.text);
        EXPECT_NE(text.find("%d"), std::string::npos) << t.text << ": " << text;
        EXPECT_EQ(text.find(std::to_string(t.number)), std::string::npos) << t.text << ": " << text;
    }
}
