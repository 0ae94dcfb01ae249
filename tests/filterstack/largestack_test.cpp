// Stack files with as much in them as a parameter allows: a gradient of the
// most points it may hold, and a parameter with many keys, saved and read back
// whole, in time about linear in their size: a quarter of the points or keys
// takes about a quarter of the time (a lookup that walks its section makes it
// a sixteenth). Times are compared within one run, each the least of a few.
#include "core/limits.h"
#include "colour/gradient/gradient.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/keying/lumarange.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergradient.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"

#include "stackfixture.h"
#include "tests/support/growthtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <malloc.h>
#include <map>
#include <string>

using namespace nFilterStack;

namespace nLargeStackTest {

using nGrowthTime::LeastTimes;

// Linear work gives a ratio near the ratio of sizes (4 here, 5 or so with the
// caches); a walk per lookup its square.
constexpr double kMostRatio = 10.0;

// A stack of one Luma Range filter whose gradient has n colour points.
void FillGradientStack(cStack& stack, int n)
{
    cGradient big(1);
    cArray<GradientColorPoint> colours;
    colours.Append(GradientColorPoint(), n);
    for (int i = 0; i < n; ++i) {
        colours[i].Pos = double(i) / (n - 1);
        colours[i].Color = nPixel::Make(255, unsigned(i) & 0xFF, unsigned(i >> 8) & 0xFF, 7);
    }
    ASSERT_TRUE(big.SetPoints(colours, big.AlphaPoints()));
    auto* luma = new cFSFLumaRange(&stack);
    stack.AddFilter(luma);
    luma->gradient->Value(big);
}

// Saves the stack to a file, and loads that file into a new stack.
void SaveAndLoad(cStack& stack, cStack& loaded, cFileSystemPath const& path)
{
    {
        cFileConfig config(path);
        config.CleanAll();
        ASSERT_TRUE(stack.Save(&config, L"Stack", path.WString()));
        cError* error = config.SaveFile();
        EXPECT_EQ(error, nullptr);
        cError::Delete(error);
    }
    cFileConfig config(path);
    ASSERT_TRUE(loaded.Load(&config, L"Stack", path.WString(), false));
}

// The same through the text in memory: what a file costs without the disk.
void SaveAndLoadText(cStack& stack)
{
    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, L"Stack", L"/nowhere"));
    cFileMemory text;
    cError* error = config.SaveFile(&text);
    ASSERT_EQ(error, nullptr);
    text.Close();
    cFileMemory in(text.Data(), text.Size());
    cFileConfig back;
    error = back.LoadFile(&in);
    ASSERT_EQ(error, nullptr);
    cStack loaded(cWString(L"l"));
    ASSERT_TRUE(loaded.Load(&back, L"Stack", L"/nowhere", false));
    ASSERT_EQ(loaded.FilterCount(), 1);
}

// A file of one Color Adjust filter whose brightness has keys at frames 0 .. n - 1.
void WriteKeyFile(cFileSystemPath const& path, int n)
{
    cStack stack(cWString(L"s"));
    auto* adjust = new cFSFColorAdjust(&stack);
    stack.AddFilter(adjust);
    KeyList* keys = adjust->Keys();
    ASSERT_NE(keys, nullptr);
    int const id = adjust->brightness->MainKeyID();
    keys->ops.setval(keys, id, 1.0);
    keys->ops.addkey(keys, id);

    // The file of one key, its entry repeated for keys at frames 0 .. n - 1.
    cFileConfig config(path);
    config.CleanAll();
    ASSERT_TRUE(stack.Save(&config, L"Stack", path.WString()));
    std::map<std::wstring, std::wstring> const entries = nStackTest::Entries(config);
    auto const one = std::find_if(entries.begin(), entries.end(), [](auto const& entry) {
        return entry.first.size() > 5 && entry.first.compare(entry.first.size() - 5, 5, L"_ke_0") == 0;
    });
    ASSERT_NE(one, entries.end());
    std::size_t const slash = one->first.find(L'/');
    cWString const section = config.Get(L"Stack", L"Filter_00", cWString());
    std::wstring const key = one->first.substr(slash + 1, one->first.size() - slash - 2);
    std::wstring const tail = one->second.substr(one->second.find(L' '));
    for (int i = 0; i < n; ++i)
        config.Set(section, cWString((key + std::to_wstring(i)).c_str()),
                   cWString((std::to_wstring(i) + (i % 2 ? L" 3" : L" 1") + tail.substr(tail.find(L' ', 1))).c_str()));
    cError* error = config.SaveFile();
    ASSERT_EQ(error, nullptr);
}

void LoadKeyFile(cFileSystemPath const& path, cStack& loaded)
{
    cFileConfig config(path);
    ASSERT_TRUE(loaded.Load(&config, L"Stack", path.WString(), false));
}

} // namespace nLargeStackTest

using namespace nLargeStackTest;

TEST(LargeStack, TheLargestGradientSavesAndLoadsInLinearTime)
{
    nStackTest::cTempDir dir;
    cStack stack(cWString(L"s"));
    FillGradientStack(stack, nLimits::kGradientPoints);
    cStack loaded(cWString(L"l"));
    SaveAndLoad(stack, loaded, cFileSystemPath(dir.W("gradient.stk")));
    ASSERT_EQ(loaded.FilterCount(), 1);
    auto* read = dynamic_cast<cFSFLumaRange*>(loaded.Filter(0));
    ASSERT_NE(read, nullptr);
    cGradient const back = read->gradient->Value();
    cGradient const big = dynamic_cast<cFSFLumaRange*>(stack.Filter(0))->gradient->Value();
    ASSERT_EQ(back.ColorPoints().Count(), nLimits::kGradientPoints);
    for (int i : {0, 1, 4097, nLimits::kGradientPoints - 1}) {
        EXPECT_EQ(back.ColorPoints()[i].Color, big.ColorPoints()[i].Color) << i;
        EXPECT_NEAR(back.ColorPoints()[i].Pos, big.ColorPoints()[i].Pos, 1e-6) << i;
    }

    cStack small(cWString(L"small")), large(cWString(L"large"));
    FillGradientStack(small, nLimits::kGradientPoints / 16);
    FillGradientStack(large, nLimits::kGradientPoints / 4);
    double tSmall = 0, tLarge = 0;
    LeastTimes([&] { SaveAndLoadText(small); }, [&] { SaveAndLoadText(large); }, tSmall, tLarge);
    ASSERT_FALSE(HasFailure());
    EXPECT_LT(tLarge, kMostRatio * tSmall) << tSmall << " s for a quarter of the points";
}

TEST(LargeStack, TwentyThousandKeysOnOneParameterLoadInLinearTime)
{
    constexpr int kKeys = 20000;
    nStackTest::cTempDir dir;
    cFileSystemPath const path(dir.W("keys.stk")), quarter(dir.W("quarter.stk"));
    WriteKeyFile(path, kKeys);
    WriteKeyFile(quarter, kKeys / 4);
    ASSERT_FALSE(HasFailure());

    cStack loaded(cWString(L"l"));
    LoadKeyFile(path, loaded);
    ASSERT_EQ(loaded.FilterCount(), 1);
    auto* read = dynamic_cast<cFSFColorAdjust*>(loaded.Filter(0));
    ASSERT_NE(read, nullptr);
    KeyList* readKeys = read->Keys();
    int const readId = read->brightness->MainKeyID();
    ASSERT_EQ(readKeys->ops.getnumkeys(readKeys, readId), kKeys);
    EXPECT_DOUBLE_EQ(read->brightness->ValueTime(12345), 3.0);
    EXPECT_DOUBLE_EQ(read->brightness->ValueTime(12346), 1.0);

    double tSmall = 0, tLarge = 0;
    LeastTimes(
        [&] {
            cStack s(cWString(L"small"));
            LoadKeyFile(quarter, s);
        },
        [&] {
            cStack s(cWString(L"large"));
            LoadKeyFile(path, s);
        },
        tSmall, tLarge);
    ASSERT_FALSE(HasFailure());
    EXPECT_LT(tLarge, kMostRatio * tSmall) << tSmall << " s for a quarter of the keys";
}
