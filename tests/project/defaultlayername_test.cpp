// The default names of new layers: the first number no layer bears, whatever the
// layers are named and renamed, found in one walk of the layers.
#include "project/intern/defaultlayername.h"

#include "core/localstring.h"
#include "project/layeredit.h"
#include "project/layerrules.h"
#include "project/newlayer.h"
#include "tests/support/growthtime.h"
#include "timingfixture.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

class DefaultLayerNameTest : public TimingTest {
protected:
    std::string Base() const { return GetLocalString(25090); }
    // The project's layers named so, the top one first; more are made as needed,
    // those left over are left unnamed.
    void Name(std::vector<std::string> const& names)
    {
        while (mProject->mLayerCount < int(names.size()))
            PUNewNamedLayer(mProject, nullptr, kLayerStill, "");
        std::size_t i = 0;
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l), ++i)
            PUSetLayerName(l, i < names.size() ? names[i].c_str() : "");
    }
    std::string NewName()
    {
        cLayer* l = PUNewLayerEx(mProject, nullptr, kLayerStill);
        return l ? l->mName : "(none)";
    }
};

} // namespace

TEST_F(DefaultLayerNameTest, ANewLayerTakesTheFirstNumberNoLayerBears)
{
    std::string const b = Base();
    struct Case {
        std::vector<std::string> names;
        std::string next;
    } const cases[] = {
        {{b + " 1"}, b + " 2"},
        {{b + " 2"}, b + " 1"},
        {{b + " 3", b + " 1"}, b + " 2"},
        {{b + " 1", b + " 1", b + " 2"}, b + " 3"},
        // Only the number as it is written stands for it.
        {{b + " 01", b + " +1", b + " 1x", b + "1", b + "  1", b + " 2"}, b + " 1"},
        {{b + " 99999999999", b + " 1"}, b + " 2"},
        {{"other", "names"}, b + " 1"},
    };
    for (Case const& c : cases) {
        Name(c.names);
        EXPECT_EQ(NewName(), c.next) << c.names.size() << " names, first " << c.names[0];
        cLayer* made = mProject->FirstLayer();
        PURemoveLayer(mProject, made);
        PUFreeLayer(made);
    }
    // The text's case does not matter either.
    std::string upper = b;
    for (char& ch : upper)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    Name({upper + " 1", upper + " 2"});
    EXPECT_EQ(NewName(), b + " 3");
}

TEST_F(DefaultLayerNameTest, ARunOfNewLayersFollowsTheNamesItIsTold)
{
    std::string const b = Base();
    Name({b + " 2"});
    cDefaultLayerNames names(mProject);
    cLayer* first = names.NewLayer(nullptr, kLayerStill);
    cLayer* second = names.NewLayer(first, kLayerAnimation);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::string(first->mName), b + " 1");
    EXPECT_EQ(std::string(second->mName), b + " 3");
    EXPECT_EQ(second->mType, kLayerAnimation);
    EXPECT_EQ(cMultiProject::NextLayer(first), second);
    EXPECT_EQ(mProject->mLayerCount, 3);

    // A number given up is taken again; a number taken by a rename is skipped.
    std::string const before = first->mName;
    PUSetLayerName(first, (b + " 4").c_str());
    names.Renamed(before.c_str(), first->mName);
    EXPECT_EQ(names.Next(), b + " 1");
    EXPECT_EQ(std::string(names.NewLayer(nullptr, kLayerStill)->mName), b + " 1");
    EXPECT_EQ(names.Next(), b + " 5");
    // What a fresh walk of the layers finds.
    EXPECT_EQ(cDefaultLayerNames(mProject).Next(), b + " 5");
}

// A new layer walks the layers once: one among 8n layers takes about eight times
// as long as one among n (a walk for each number tried would take 64 times).
TEST_F(DefaultLayerNameTest, ANewLayerAmongManyCostsOneWalkOfThem)
{
    constexpr int n = 2000, tries = 10;
    std::string const b = Base();
    cMultiProject* small = MultiProject_NewEx(kW, kH, "small", 25.0, 1.0, 0, 0);
    cMultiProject* large = MultiProject_NewEx(kW, kH, "large", 25.0, 1.0, 0, 0);
    ASSERT_TRUE(small && large);
    // The newest on top, as new layers go: a number is found at the far end.
    auto fill = [&b](cMultiProject* p, int count) {
        for (int i = p->mLayerCount + 1; i <= count; ++i)
            PUNewNamedLayer(p, nullptr, kLayerStill, (b + " " + std::to_string(i)).c_str());
    };
    fill(small, n);
    fill(large, 8 * n);
    auto newLayers = [](cMultiProject* p) {
        return [p] {
            for (int i = 0; i < tries; ++i) {
                cLayer* l = PUNewLayerEx(p, nullptr, kLayerStill);
                PURemoveLayer(p, l);
                PUFreeLayer(l);
            }
        };
    };
    double tSmall = 0, tLarge = 0;
    nGrowthTime::LeastTimes(newLayers(small), newLayers(large), tSmall, tLarge, 5);
    EXPECT_LT(tLarge, 24 * tSmall) << tSmall << " s among " << n << " layers, " << tLarge << " s among " << 8 * n;
    EXPECT_EQ(std::string(PUNewLayerEx(large, nullptr, kLayerStill)->mName), b + " " + std::to_string(8 * n + 1));
}
