// Stack files with as much in them as a parameter allows: a gradient of the
// most points it may hold, and a parameter with many keys, saved to a file and
// read back in time about linear in their size (the bounds are wide: a lookup
// that walks its section takes minutes here).
#include "colour/gradient/gradient.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/keying/lumarange.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergradient.h"
#include "filterstack/stack.h"
#include "keyframes/keylist.h"
#include "tests/support/sanitizerslowdown.h"

#include "stackfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

using namespace nFilterStack;

namespace nLargeStackTest {

double Seconds(std::function<void()> const& run)
{
    auto const start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A walk per lookup made these take many minutes; done in about linear time
// they take about a second on a busy machine (four under the sanitizers).
constexpr double kBound = 3.0 * kSanitizerSlowdown;

// Saves the stack to a file, and loads that file into a new stack.
void SaveAndLoad(cStack& stack, cStack& loaded, cFileSystemPath const& path, double& save, double& load)
{
    save = Seconds([&] {
        cFileConfig config(path);
        config.CleanAll();
        ASSERT_TRUE(stack.Save(&config, L"Stack", path.WString()));
        cError* error = config.SaveFile();
        EXPECT_EQ(error, nullptr);
        cError::Delete(error);
    });
    load = Seconds([&] {
        cFileConfig config(path);
        ASSERT_TRUE(loaded.Load(&config, L"Stack", path.WString(), false));
    });
}

} // namespace nLargeStackTest

using namespace nLargeStackTest;

TEST(LargeStack, TheLargestGradientSavesAndLoadsFast)
{
    nStackTest::cTempDir dir;
    cGradient big(1);
    big.mPointC.Remove(0, big.mPointC.Count());
    big.mPointC.Append(GradientColorPoint(), cGradient::kMaxPoints);
    for (int i = 0; i < cGradient::kMaxPoints; ++i) {
        big.mPointC[i].Pos = double(i) / (cGradient::kMaxPoints - 1);
        big.mPointC[i].Color = nPixel::Make(255, unsigned(i) & 0xFF, unsigned(i >> 8) & 0xFF, 7);
    }
    cStack stack(cWString(L"s"));
    auto* luma = new cFSFLumaRange(&stack);
    stack.AddFilter(luma);
    luma->gradient->Value(big);

    cStack loaded(cWString(L"l"));
    double save = 0, load = 0;
    SaveAndLoad(stack, loaded, cFileSystemPath(dir.W("gradient.stk")), save, load);
    ASSERT_EQ(loaded.FilterCount(), 1);
    auto* read = dynamic_cast<cFSFLumaRange*>(loaded.Filter(0));
    ASSERT_NE(read, nullptr);
    cGradient const back = read->gradient->Value();
    ASSERT_EQ(back.mPointC.Count(), cGradient::kMaxPoints);
    for (int i : {0, 1, 4097, cGradient::kMaxPoints - 1}) {
        EXPECT_EQ(back.mPointC[i].Color, big.mPointC[i].Color) << i;
        EXPECT_NEAR(back.mPointC[i].Pos, big.mPointC[i].Pos, 1e-6) << i;
    }
    EXPECT_LT(save, kBound) << "save";
    EXPECT_LT(load, kBound) << "load";
}

TEST(LargeStack, TwentyThousandKeysOnOneParameterLoadFast)
{
    constexpr int kKeys = 20000;
    nStackTest::cTempDir dir;
    cFileSystemPath const path(dir.W("keys.stk"));
    cStack stack(cWString(L"s"));
    auto* adjust = new cFSFColorAdjust(&stack);
    stack.AddFilter(adjust);
    KeyList* keys = adjust->Keys();
    ASSERT_NE(keys, nullptr);
    int const id = adjust->brightness->MainKeyID();
    keys->ops.setval(keys, id, 1.0);
    keys->ops.addkey(keys, id);

    // The file of one key, its entry repeated for keys at frames 0 .. 19999.
    {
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
        for (int i = 0; i < kKeys; ++i)
            config.Set(section, cWString((key + std::to_wstring(i)).c_str()),
                       cWString((std::to_wstring(i) + (i % 2 ? L" 3" : L" 1") + tail.substr(tail.find(L' ', 1))).c_str()));
        cError* error = config.SaveFile();
        ASSERT_EQ(error, nullptr);
    }

    cStack loaded(cWString(L"l"));
    double const load = Seconds([&] {
        cFileConfig config(path);
        ASSERT_TRUE(loaded.Load(&config, L"Stack", path.WString(), false));
    });
    ASSERT_EQ(loaded.FilterCount(), 1);
    auto* read = dynamic_cast<cFSFColorAdjust*>(loaded.Filter(0));
    ASSERT_NE(read, nullptr);
    KeyList* readKeys = read->Keys();
    int const readId = read->brightness->MainKeyID();
    ASSERT_EQ(readKeys->ops.getnumkeys(readKeys, readId), kKeys);
    EXPECT_DOUBLE_EQ(read->brightness->ValueTime(12345), 3.0);
    EXPECT_DOUBLE_EQ(read->brightness->ValueTime(12346), 1.0);
    // About 0.05 s here.
    EXPECT_LT(load, 1.0 * kSanitizerSlowdown) << "load";
}
