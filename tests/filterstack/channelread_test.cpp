// Reading a parameter's channel: the value comes in the asked form and never
// spills past it, whatever kind the channel holds.
#include "filterstack/channelops.h"
#include "keyframes/autokey.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace nFilterStack;

namespace nChannelReadTest {

class ChannelRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        mKeys = NewKeyList("read", "read");
        ASSERT_NE(mKeys, nullptr);
        nChannel::Add(mKeys, 1, cWString(L"scalar"), kKeyScalar, -7.75);
        nChannel::Add(mKeys, 2, cWString(L"int"), kKeyInt, 41);
        nChannel::Add(mKeys, 3, cWString(L"point"), kKeyPoint, 1.0, 2.0, 3.0);
        nChannel::Add(mKeys, 4, cWString(L"huge"), kKeyScalar, 1e300);
    }
    void TearDown() override { FreeKeyList(mKeys); }

    // The bytes after an int-sized read, checked untouched.
    struct cGuarded {
        int value = -1;
        unsigned char after[28];
    };

    cNoAutoKey mNoAutoKeys;
    KeyList* mKeys = nullptr;
};

TEST_F(ChannelRead, AnIntAskedOfADoubleChannelIsTruncatedAndWritesOnlyAnInt)
{
    cGuarded out;
    std::memset(out.after, 0xab, sizeof out.after);
    ASSERT_TRUE(nChannel::ReadAt(mKeys, 1, 0.0, kKeyInt, &out.value));
    EXPECT_EQ(out.value, -7);
    for (unsigned char b : out.after)
        ASSERT_EQ(b, 0xab);
    ASSERT_TRUE(nChannel::Read(mKeys, 4, kKeyStepped, &out.value));
    EXPECT_EQ(out.value, std::numeric_limits<int>::max());
    for (unsigned char b : out.after)
        ASSERT_EQ(b, 0xab);
}

TEST_F(ChannelRead, ADoubleAskedOfAnIntChannelIsConvertedAndOtherKindsAreRefused)
{
    double d = 0.0;
    ASSERT_TRUE(nChannel::ReadAt(mKeys, 2, 0.0, kKeyScalar, &d));
    EXPECT_EQ(d, 41.0);
    ASSERT_TRUE(nChannel::Read(mKeys, 1, kKeyScalar, &d));
    EXPECT_EQ(d, -7.75);
    double xyz[3] = {};
    ASSERT_TRUE(nChannel::Read(mKeys, 3, kKeyPoint, xyz));
    EXPECT_EQ(xyz[2], 3.0);
    // A point is no number: the int stays as it was.
    cGuarded out;
    std::memset(out.after, 0xab, sizeof out.after);
    EXPECT_FALSE(nChannel::ReadAt(mKeys, 3, 0.0, kKeyInt, &out.value));
    EXPECT_EQ(out.value, -1);
    for (unsigned char b : out.after)
        ASSERT_EQ(b, 0xab);
    EXPECT_FALSE(nChannel::Read(mKeys, 9, kKeyInt, &out.value));
    EXPECT_FALSE(nChannel::Read(nullptr, 1, kKeyInt, &out.value));
}

} // namespace nChannelReadTest
