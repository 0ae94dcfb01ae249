#include "keyfixture.h"

#include "keyframes/keysettings.h"
#include "tests/support/cpuclock.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

cWString Wide(std::string const& text)
{
    return cWString(text.c_str(), cWString::eDefault);
}

} // namespace

TEST_F(SettingsTest, TheWholeListRoundTrips)
{
    KeyList* l = List();
    l->ops.addparams(l, 7, "A", kKeyScalar, 0.1234567);
    l->ops.addparams(l, 9, "B", kKeyPoint, 1.0, 2.0, 3.0);
    l->ops.addparams(l, 11, "R", kKeyRotation, 0.1, 0.2, 0.3, 0.4);
    l->ops.changepos(l, 12, 0);
    l->ops.setval(l, 7, 0.5);
    l->ops.setmode(l, 7, ePathSmooth);
    l->ops.changepos(l, 20, 0);
    l->ops.setval(l, 7, 2.0);
    l->ops.setval(l, 9, 4.0, 5.0, 6.0);
    AutoCreateKey = 0;
    l->ops.changepos(l, 30, 0);
    l->ops.setval(l, 7, 0.1234567);
    EXPECT_EQ(l->ops.save(l, Handle(&mStore), "Sec"), 1);
    // Index 0 is the last parameter in chain order.
    EXPECT_EQ(Entry(mStore, "Sec", "KP0_ID"), "11");
    EXPECT_EQ(Entry(mStore, "Sec", "KP2_ID"), "7");
    EXPECT_EQ(Entry(mStore, "Sec", "KP2_Name"), "A");
    EXPECT_EQ(Entry(mStore, "Sec", "KP2_Val"), "0.123457 2 0 0 0 0");
    EXPECT_EQ(Entry(mStore, "Sec", "KE2_0"), "12 0.5 2 0 0 0 0");
    EXPECT_EQ(Entry(mStore, "Sec", "KE1_0"), "20 4 5 6 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(Entry(mStore, "Sec", "KP0_Val"), "0.1 0.2 0.3 0.4 0 0 0 0 0");
    EXPECT_EQ(Entry(mStore, "Sec", "KeyListNameID"), "Test");
    // Saving again leaves one set of entries.
    int const entries = CountEntries(mStore, "Sec");
    l->ops.save(l, Handle(&mStore), "Sec");
    EXPECT_EQ(CountEntries(mStore, "Sec"), entries);

    KeyList* back = NewKeyList("other name", "TEST");
    mLists.push_back(back);
    back->ops.addparams(back, 7, "x", kKeyScalar, 0.0);
    back->ops.addparams(back, 9, "y", kKeyPoint, 0.0, 0.0, 0.0);
    back->ops.addparams(back, 11, "z", kKeyRotation, 0.0, 0.0, 0.0, 0.0);
    back->ops.changepos(back, 30, 0);
    Log(back);
    EXPECT_EQ(back->ops.load(back, Handle(&mStore), "Sec"), 1);
    EXPECT_EQ(gNotices.Count('r'), 1);
    EXPECT_EQ(Positions(back, 7), (std::vector<double>{12, 20}));
    EXPECT_EQ(back->ops.getmodekey(back, 7, 0), ePathSmooth);
    EXPECT_STREQ(back->ops.getname(back, 7), "x"); // names are not read
    double v = 0.0;
    back->ops.getval(back, 7, &v);
    EXPECT_EQ(v, 2.0); // at 30, past the last key
    double q[4] = {};
    back->ops.getval(back, 11, q);
    EXPECT_EQ(q[0], 0.1);
    EXPECT_EQ(q[3], 0.4);

    // Another kind: nothing read, nothing sent.
    KeyList* other = List("Else");
    other->ops.addparams(other, 7, "x", kKeyScalar, 0.0);
    Log(other);
    gNotices.entries.clear();
    EXPECT_EQ(other->ops.load(other, Handle(&mStore), "Sec"), 0);
    EXPECT_TRUE(gNotices.entries.empty());
    EXPECT_EQ(other->ops.getnumkeys(other, 7), 0);
}

TEST_F(SettingsTest, KeyEntriesAsTheTwoReadersTakeThem)
{
    cWString const s(L"K");
    mStore.Set(s, L"KeyListNameID", L"Test");
    mStore.Set(s, L"KP0_ID", L"5");
    mStore.Set(s, L"KP1_ID", L"6");
    mStore.Set(s, L"KE0_0", L"1 10 0 0 0 0 0");
    mStore.Set(s, L"KE0_2", L"3 30 0 0 0 0 0");
    // Parameter 1: the first text for a position wins; texts without a finite
    // position make no key.
    mStore.Set(s, L"KE1_0", L"4 1");
    mStore.Set(s, L"KE1_1", L"4 2");
    mStore.Set(s, L"KE1_2", L"nan 3");
    mStore.Set(s, L"KE1_3", L"inf 4");
    mStore.Set(s, L"KE1_4", L"junk");
    mStore.Set(s, L"KE1_5", L"+7.5 5");
    mStore.Set(s, L"KE10_0", L"99 0");
    KeyList* l = List();
    l->ops.addparams(l, 5, "a", kKeyScalar, 0.0);
    l->ops.addparams(l, 6, "b", kKeyScalar, 0.0);
    EXPECT_EQ(KeyListLoad(l, &mStore, "K"), 1);
    EXPECT_EQ(Positions(l, 5), (std::vector<double>{1, 3}));
    EXPECT_EQ(Positions(l, 6), (std::vector<double>{4, 7.5}));
    EXPECT_DOUBLE_EQ(ValueAt(l, 6, 4), 1.0);

    KeyList* m = List();
    m->ops.addparams(m, 5, "a", kKeyScalar, 0.0);
    m->ops.addparams(m, 6, "b", kKeyScalar, 0.0);
    EXPECT_EQ(m->Load(&mStore, s), 1);
    EXPECT_EQ(Positions(m, 5), (std::vector<double>{1})); // a gap ends the keys
    EXPECT_EQ(Positions(m, 6), (std::vector<double>{4, 7.5}));

    // Parameters the list does not hold are skipped, never made.
    mStore.Set(s, L"KP0_ID", L"77");
    EXPECT_EQ(KeyListLoad(l, &mStore, "K"), 1);
    EXPECT_EQ(l->ops.getkeyparam(l, 77), nullptr);
}

TEST_F(SettingsTest, OneParameterUnderAPrefix)
{
    KeyList* l = List();
    l->ops.addparams(l, 3, "a", kKeyInt, 0);
    for (int f : {0, 5, 9}) {
        l->ops.changepos(l, f, 0);
        l->ops.setval(l, 3, f * 2);
    }
    cWString const s(L"Stack");
    l->SaveParam(&mStore, s, L"Blur_", 44);
    EXPECT_EQ(CountEntries(mStore, "Stack"), 0);
    l->SaveParam(&mStore, s, L"Blur_", 3);
    EXPECT_EQ(Entry(mStore, "Stack", "Blur_KE_2"), "9 18 0 0 0 0 0");
    EXPECT_EQ(Entry(mStore, "Stack", "Blur_KP_Val"), "18 0 0 0 0 0");
    // A save with fewer keys leaves none of the earlier ones behind.
    l->ops.setselkey(l, 3, 2, 1);
    l->ops.removekey(l, 3);
    mStore.Set(s, L"Other_KE_5", L"1 1 0 0 0 0 0");
    l->SaveParam(&mStore, s, L"Blur_", 3);
    EXPECT_EQ(Entry(mStore, "Stack", "Blur_KE_2"), "<none>");
    EXPECT_EQ(Entry(mStore, "Stack", "Other_KE_5"), "1 1 0 0 0 0 0");

    KeyList* back = List();
    back->ops.addparams(back, 3, "a", kKeyInt, 0);
    EXPECT_EQ(back->LoadParam(&mStore, s, L"Blur_", 8), 0);
    EXPECT_EQ(back->LoadParam(&mStore, s, L"Blur_", 3), 1);
    EXPECT_EQ(Positions(back, 3), (std::vector<double>{0, 5}));
}

TEST_F(SettingsTest, TheCurrentConfigurationTakesNoEmptyEntries)
{
    KeyList* l = List();
    l->ops.addparams(l, 1, "", kKeyScalar, 1.0);
    EXPECT_EQ(l->ops.save(l, nullptr, "Cur"), 1);
    EXPECT_EQ(Entry(mCurrent, "Cur", "KP0_Name"), "<none>");
    EXPECT_EQ(Entry(mCurrent, "Cur", "KP0_ID"), "1");
    l->ops.remove(l, nullptr, "Cur");
    EXPECT_EQ(CountEntries(mCurrent, "Cur"), 1); // KeyListNameID stays
    // Without a store nothing is written or read.
    SetKeyframeHooks(cKeyframeHooks());
    EXPECT_EQ(l->ops.save(l, nullptr, "Cur"), 0);
    EXPECT_EQ(l->ops.load(l, nullptr, "Cur"), 0);
}

// Reading keys grows with them: four times the keys take about four times as
// long (one by one into the chain they took sixteen), for keys stored out of
// order under a prefix or in the whole-list form, and for a damaged list that
// names its parameter at many indexes (the keys of the last one count).
TEST_F(SettingsTest, ReadingKeysGrowsWithThem)
{
    // n keys of parameter 5 in section "S<n>", positions shuffled, under the prefix
    // "P_" and in the whole-list form, where n / 4 indexes all name parameter 5:
    // keys at the first index, and others (which count) at the last.
    auto const store = [&](int n) {
        cWString const s = Wide("S" + std::to_string(n));
        mStore.Set(s, L"KeyListNameID", L"Test");
        int const last = n / 4 - 1;
        for (int i = 0; i <= last; ++i)
            mStore.Set(s, Wide("KP" + std::to_string(i) + "_ID"), L"5");
        for (int j = 0; j < n; ++j) {
            cWString const text = Wide(std::to_string((long long)j * 7919 % n) + " " + std::to_string(j) + " 0 0 0 0 0");
            mStore.Set(s, Wide("P_KE_" + std::to_string(j)), text);
            mStore.Set(s, Wide("KE0_" + std::to_string(j)), Wide(std::to_string(j) + " -1 0 0 0 0 0"));
            mStore.Set(s, Wide("KE" + std::to_string(last) + "_" + std::to_string(j)), text);
        }
        return s;
    };
    int const small = 8000, large = 4 * small;
    cWString const sections[2] = {store(small), store(large)};
    struct Reader {
        char const* name;
        std::function<int(KeyList*, cWString const&)> read;
    };
    Reader const readers[] = {
        {"under a prefix", [&](KeyList* l, cWString const& s) { return l->LoadParam(&mStore, s, L"P_", 5); }},
        {"whole list", [&](KeyList* l, cWString const& s) { return l->Load(&mStore, s); }},
        {"named at many indexes",
         [&](KeyList* l, cWString const& s) { return KeyListLoad(l, &mStore, cMBString(s).Chars()); }},
    };
    for (Reader const& r : readers) {
        SCOPED_TRACE(r.name);
        double seconds[2] = {};
        for (int k = 0; k < 2; ++k) {
            int const n = k == 0 ? small : large;
            KeyList* l = nullptr;
            seconds[k] = LeastCpuSeconds([&] {
                l = List();
                l->ops.addparams(l, 5, "a", kKeyScalar, 0.0);
                EXPECT_EQ(r.read(l, sections[k]), 1);
            });
            // Every key, in order, key j (at j * 7919 % n) holding the value j.
            std::vector<double> keys;
            for (KeyEntry* e = l->ops.getkeyparam(l, 5)->First(); e; e = e->Next()) {
                keys.push_back(e->pos);
                if (e->pos == double(7919 % n)) {
                    EXPECT_EQ(e->val.dval, 1.0);
                }
            }
            EXPECT_EQ(keys.size(), std::size_t(n));
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        }
        EXPECT_LT(seconds[1], 8 * seconds[0] + 0.01)
            << seconds[0] << " s for " << small << " keys, " << seconds[1] << " s for " << large;
    }
}
