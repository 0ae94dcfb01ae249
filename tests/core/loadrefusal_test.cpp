// The set of refusals a load gives: each reason's words read back as that reason,
// with or without the file's name, and a text outside the set reads as none.
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/openregular.h"

#include "tests/core/shippedtexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>


TEST(LoadRefusal, EachReasonReadsBackFromItsWords)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    struct Case {
        cLoadRefusal refusal;
        eLoadRefusal why;
        char const* holds; // what the words must hold
    };
    Case const cases[] = {
        {RefuseNotAFile(ENOENT), eLoadRefusal::kNotAFile, "exist"},
        {RefuseNotAFile(EISDIR), eLoadRefusal::kNotAFile, "folder"},
        {RefuseNotAFile(ELOOP), eLoadRefusal::kNotAFile, "opened"},
        {RefuseUnknownKind(), eLoadRefusal::kUnknownKind, "kind"},
        {RefuseUnknownKind(70412, 16), eLoadRefusal::kUnknownKind, "16-bit"},
        {RefuseDamaged(), eLoadRefusal::kDamaged, "damaged"},
        {RefuseBeyondFile(), eLoadRefusal::kBeyondFile, "too short"},
        {RefuseSide(32768, 5), eLoadRefusal::kSideTooLarge, "32768 × 5"},
        {RefuseMemory(3ull << 30, 300ull << 20, 20000, 20000), eLoadRefusal::kMemory, "20000 × 20000"},
        {RefuseMemory(3ull << 30, 300ull << 20), eLoadRefusal::kMemory, "3.0 GB asked, 300 MB free"},
        {RefuseFrames(4000, 1000, 8, 6, 2ull << 20, 1ull << 20), eLoadRefusal::kMemory,
         "4000 frames of 8 × 6 pixels: 1000 at most (2 MB asked, 1 MB free)"},
    };
    for (Case const& c : cases) {
        for (char const* name : {static_cast<char const*>(nullptr), "/tmp/some picture.png"}) {
            std::string const text = LoadRefusalText(c.refusal, name);
            SCOPED_TRACE(text);
            EXPECT_NE(text.find(c.holds), std::string::npos);
            EXPECT_EQ(LoadRefusalOfMessage(text.c_str()), c.why);
            if (name) {
                EXPECT_NE(text.find(name), std::string::npos);
            }
        }
    }
    EXPECT_EQ(LoadRefusalText(cLoadRefusal()), "");
    // The PNG library's errors, in the PNG reader's own words.
    EXPECT_EQ(LoadRefusalOfMessage("PNG ERROR :\nIDAT: CRC error\nFile : /tmp/a.png"), eLoadRefusal::kDamaged);
    // The TIFF reader's, after its name.
    std::string const tiff = std::string("Tiff 6.0: ") + GetLocalString(7523);
    EXPECT_EQ(LoadRefusalOfMessage(tiff.c_str()), eLoadRefusal::kUnknownKind);
}

TEST(LoadRefusal, WordsOutsideTheSetReadAsNone)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    // The bare memory warning gives neither the size asked nor what is free.
    for (char const* text : {"", "Not enough memory.", "The file could not be saved.", "12 × 12", "kind"})
        EXPECT_EQ(LoadRefusalOfMessage(text), eLoadRefusal::kNone) << text;
    EXPECT_EQ(LoadRefusalOfMessage(GetLocalString(1000)), eLoadRefusal::kNone);
    EXPECT_EQ(LoadRefusalOfMessage(nullptr), eLoadRefusal::kNone);
    EXPECT_EQ(MemoryAmountText(1), "1 MB");
    EXPECT_EQ(MemoryAmountText(1536ull << 20), "1.5 GB");
}
