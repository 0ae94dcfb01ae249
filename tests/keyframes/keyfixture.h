// Keyframe list tests: lists made and freed per test, automatic keys on, every
// notice of a list logged.
#pragma once

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "keyframes/autokey.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "platform/quitflag.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Notices in order: ('c', id) change, ('r', id) refresh, ('p', 0) position.
struct cNoticeLog {
    std::vector<std::pair<char, int>> entries;
    int Count(char kind) const
    {
        int n = 0;
        for (auto const& e : entries)
            n += e.first == kind ? 1 : 0;
        return n;
    }
};

inline cNoticeLog gNotices;

inline int LogChange(KeyList*, int id)
{
    gNotices.entries.emplace_back('c', id);
    return 0;
}

inline int LogRefresh(KeyList*, int id)
{
    gNotices.entries.emplace_back('r', id);
    return 0;
}

class KeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AutoCreateKey = 1;
        Final = 0;
        gNotices.entries.clear();
    }
    void TearDown() override
    {
        for (KeyList* l : mLists)
            FreeKeyList(l);
        AutoCreateKey = 1;
        Final = 0;
    }
    KeyList* List(char const* kind = "Test")
    {
        KeyList* l = NewKeyList("list", kind);
        mLists.push_back(l);
        return l;
    }
    static void Log(KeyList* l)
    {
        l->change = LogChange;
        l->refresh = LogRefresh;
    }
    // Keys (position, value) of a scalar parameter through the table.
    static void ScalarKeys(KeyList* l, int id, std::vector<std::pair<double, double>> const& keys, int mode = 0)
    {
        for (auto const& k : keys) {
            l->ops.changepos(l, k.first, 0);
            l->ops.setval(l, id, k.second);
            l->ops.setmode(l, id, mode);
        }
    }
    static std::vector<double> Positions(KeyList* l, int id)
    {
        std::vector<double> out;
        for (int n = 0; n < l->ops.getnumkeys(l, id); ++n)
            out.push_back(l->ops.getkeypos(l, id, n));
        return out;
    }
    static double ValueAt(KeyList* l, int id, double pos)
    {
        double v = -1.0;
        EXPECT_EQ(l->ops.getvalpos(l, id, pos, &v), 1);
        return v;
    }

    std::vector<KeyList*> mLists;
};

// A configuration handle in these tests is the store itself; null is `current`.
inline cFileConfig* sgCurrent = nullptr;

inline cConfigPrefs* Handle(cFileConfig* store)
{
    return reinterpret_cast<cConfigPrefs*>(store);
}

inline std::string Entry(cFileConfig& store, char const* section, char const* key)
{
    return cMBString(store.Get(cWString(section, cWString::eDefault), cWString(key, cWString::eDefault),
                               cWString(L"<none>")))
        .Chars();
}

inline int CountEntries(cFileConfig& store, char const* section)
{
    int n = 0;
    store.Enum(cWString(section, cWString::eDefault),
               [](cWString const&, cWString const&, cWString const&, void* data) {
                   ++*static_cast<int*>(data);
                   return 0;
               },
               &n);
    return n;
}

class SettingsTest : public KeyTest {
protected:
    void SetUp() override
    {
        KeyTest::SetUp();
        sgCurrent = &mCurrent;
        cKeyframeHooks hooks;
        hooks.configFile = [](cConfigPrefs* prefs) {
            return prefs ? reinterpret_cast<cFileConfig*>(prefs) : sgCurrent;
        };
        SetKeyframeHooks(hooks);
    }
    void TearDown() override
    {
        SetKeyframeHooks(cKeyframeHooks());
        KeyTest::TearDown();
    }
    cFileConfig mCurrent;
    cFileConfig mStore;
};

