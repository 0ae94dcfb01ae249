// A plug-in's keyframe list through kPIAllocKeys and the words of its record.
#include "hostfixture.h"

#include "keyframes/keylist.h"
#include "pluginhost/pikeys.h"

#include <cstring>

namespace {

int sgRefreshes;
int sgPositions;

} // namespace

TEST_F(HostTest, APlugInReachesItsKeyListThroughTheRecordWords)
{
    FakeRecord r;
    char const* name = "Blur";
    auto* keys = reinterpret_cast<PIKeys*>(r.Call(kPIAllocKeys, {Word(name), Word("BlurKeys")}));
    ASSERT_NE(keys, nullptr);
    auto* list = static_cast<KeyList*>(keys->list);
    EXPECT_STREQ(keys->name, "Blur");
    EXPECT_STREQ(list->nameID, "BlurKeys");
    EXPECT_EQ(list->userData, keys);
    sgRefreshes = sgPositions = 0;
    keys->refresh = [](PIKeys*, int) { return ++sgRefreshes; };

    double const start = 1.5;
    EXPECT_EQ(keys->addparam(keys, 1, "a", 1, &start), 1);
    double const xyz[3] = {1, 2, 3};
    EXPECT_EQ(keys->addparam(keys, 2, "p", 5, xyz), 1);
    EXPECT_EQ(keys->addparam(keys, 3, "q", 7, xyz), 0);
    EXPECT_EQ(keys->addparam(keys, 4, "n", 0, nullptr), 1);
    double const v = 7.0;
    keys->setval(keys, 1, &v);
    EXPECT_EQ(sgRefreshes, 1);
    double got[3] = {};
    EXPECT_EQ(keys->getval(keys, 2, got), 1);
    EXPECT_EQ(got[2], 3.0);
    // Without a position callback of its own the plug-in hears refresh(0).
    list->ops.changepos(list, 3.0, 1);
    EXPECT_EQ(sgRefreshes, 2);
    keys->posrefresh = [](PIKeys*) { return ++sgPositions; };
    list->ops.changepos(list, 4.0, 1);
    EXPECT_EQ(sgPositions, 1);
    EXPECT_EQ(sgRefreshes, 2);
    // One notice for many changes.
    keys->lock(keys);
    keys->setval(keys, 1, &v);
    keys->setval(keys, 1, &v);
    keys->unlock(keys);
    EXPECT_EQ(sgRefreshes, 3);

    // A parameter onto itself is left as it is; the offset still moves its keys.
    double at = 0.0;
    EXPECT_EQ(keys->copyparam(keys, 1, keys, 1, 10.0), 1);
    EXPECT_EQ(list->ops.getkeypos(list, 1, 0), 10.0);
    EXPECT_EQ(keys->copyparam(keys, 1, keys, 4, 0.0), 1);
    EXPECT_EQ(list->ops.getnumkeys(list, 4), 2); // the keys at 10 and 14
    EXPECT_EQ(keys->copyparam(keys, 9, keys, 4, 0.0), 0);
    EXPECT_EQ(keys->getvalpos(keys, 1, 50.0, &at), 1);
    EXPECT_EQ(at, 7.0);
    keys->renameparam(keys, 4, "m");
    EXPECT_STREQ(list->ops.getname(list, 4), "m");
    keys->removeparam(keys, 4);
    EXPECT_EQ(list->ops.getkeyparam(list, 4), nullptr);
    int const lists = KeyListCount();
    keys->release(keys);
    EXPECT_EQ(KeyListCount(), lists - 1);
}
