// The set of refusals a load gives: the words each value is said in (with or
// without the file's name), every detail's reason and text, what a refused name
// keeps of what stood there, and the refusals a test hears.
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/openregular.h"
#include "core/warn.h"

#include "tempfolder.h"
#include "tests/core/shippedtexts.h"
#include "tests/support/heard.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

TEST(LoadRefusal, EachRefusalIsSaidInItsWords)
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
        {RefuseUnknownKind(eRefusalDetail::kSampleBits, 16), eLoadRefusal::kUnknownKind, "16-bit"},
        {RefuseDamaged(), eLoadRefusal::kDamaged, "damaged"},
        {RefuseBeyondFile(), eLoadRefusal::kBeyondFile, "too short"},
        {RefuseSide(32768, 5), eLoadRefusal::kSideTooLarge, "32768 × 5"},
        {RefuseSide(0, 0), eLoadRefusal::kSideTooLarge, "movie"},
        {RefuseMemory(3ull << 30, 300ull << 20, 20000, 20000), eLoadRefusal::kMemory, "20000 × 20000"},
        {RefuseMemory(3ull << 30, 300ull << 20), eLoadRefusal::kMemory, "3.0 GB asked, 300 MB free"},
        {RefuseFrames(4000, 1000, 8, 6, 2ull << 20, 1ull << 20), eLoadRefusal::kMemory,
         "4000 frames of 8 × 6 pixels: 1000 at most (2 MB asked, 1 MB free)"},
        {RefusePage(eRefusalDetail::kPage, 9000, 7000, 3ull << 30, 1ull << 30), eLoadRefusal::kMemory,
         "page of 9000 × 7000 pixels: 3.0 GB asked, 1.0 GB free"},
        {RefusePage(eRefusalDetail::kPageNoPixel, 0, 7), eLoadRefusal::kDamaged, "0 × 7"},
        {SaidBy("Tiff 6.0", RefuseFor(eRefusalDetail::kTiffSampleBits)), eLoadRefusal::kUnknownKind,
         "Tiff 6.0: This number of bits per sample"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.refusal.why, c.why) << c.holds;
        std::string const bare = LoadRefusalText(c.refusal);
        for (char const* name : {static_cast<char const*>(nullptr), "/tmp/some picture.png"}) {
            std::string const text = LoadRefusalText(c.refusal, name);
            SCOPED_TRACE(text);
            EXPECT_NE(text.find(c.holds), std::string::npos);
            if (!name)
                continue;
            // A refused name's words end in a colon, the name after them; the
            // others follow the name.
            EXPECT_EQ(text, c.why == eLoadRefusal::kNotAFile ? bare + '\n' + name : name + ('\n' + bare));
        }
    }
    EXPECT_EQ(LoadRefusalText(cLoadRefusal()), "");
    // A library's words name the file themselves, and stand as they are.
    cLoadRefusal const png = RefuseInWords("PNG ERROR :\nIDAT: CRC error\nFile : /tmp/a.png");
    EXPECT_EQ(png.why, eLoadRefusal::kDamaged);
    EXPECT_EQ(LoadRefusalText(png, "/tmp/a.png"), "PNG ERROR :\nIDAT: CRC error\nFile : /tmp/a.png");
    EXPECT_EQ(MemoryAmountText(1), "1 MB");
    EXPECT_EQ(MemoryAmountText(1536ull << 20), "1.5 GB");
}

TEST(LoadRefusal, EveryDetailHasOneReasonAndAShippedText)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    std::set<std::string> words;
    for (int d = 1; d < kRefusalDetails; ++d) {
        auto const detail = eRefusalDetail(d);
        SCOPED_TRACE(d);
        eLoadRefusal const why = RefusalDetailReason(detail);
        ASSERT_NE(why, eLoadRefusal::kNone);
        cLoadRefusal refusal = RefuseFor(detail, 12);
        refusal.width = 3;
        refusal.height = 4;
        refusal.words = "the library's words";
        EXPECT_EQ(refusal.why, why);
        std::string const text = LoadRefusalText(refusal);
        // Each detail says something of its own, its numbers filled.
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        EXPECT_TRUE(words.insert(text).second) << text;
        // A detail given with another reason is not said: the reason's general words are.
        eLoadRefusal const other = why == eLoadRefusal::kDamaged ? eLoadRefusal::kUnknownKind : eLoadRefusal::kDamaged;
        cLoadRefusal const general = other == eLoadRefusal::kDamaged ? RefuseDamaged() : RefuseUnknownKind();
        cLoadRefusal const mixed =
            other == eLoadRefusal::kDamaged ? RefuseDamaged(detail, 12) : RefuseUnknownKind(detail, 12);
        EXPECT_EQ(mixed, general);
    }
    EXPECT_EQ(RefusalDetailReason(eRefusalDetail::kNone), eLoadRefusal::kNone);
}

TEST(LoadRefusal, ARefusedNameKeepsWhatStoodThere)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    TempFolder folder;
    std::string const fifo = folder / "pipe";
    ASSERT_TRUE(nSpecialFiles::Make(nSpecialFiles::eKind::kFifo, fifo));
    errno = 0;
    ASSERT_FALSE(ReadableFile(fifo.c_str()));
    cLoadRefusal const refused = RefuseNotAFile(errno);
    EXPECT_EQ(refused.detail, eRefusalDetail::kFifo);
    std::string const said = LoadRefusalText(refused, fifo.c_str());
    // Another open after it (one that succeeds, one that finds a folder) changes
    // nothing of the value's words.
    folder.WriteFile("plain", "plain");
    ASSERT_TRUE(ReadableFile((folder / "plain").c_str()));
    EXPECT_EQ(LoadRefusalText(refused, fifo.c_str()), said);
    EXPECT_NE(said.find("FIFO"), std::string::npos) << said;
}

// A refusal is told to the warning hooks as a value just before its words are
// warned: the tests' one hearer keeps both, a nested one while it lives, and a
// quiet thread tells neither.
TEST(LoadRefusal, ARefusalIsToldAsAValueBesideItsWords)
{
    ShippedTexts texts;
    ASSERT_TRUE(texts.Loaded());
    cHeard outer;
    WarnLoadRefusal(RefuseBeyondFile(), "/tmp/a.bmp");
    WarnLoadRefusal(cLoadRefusal());
    {
        cHeard inner;
        {
            cQuietWarnings quiet;
            WarnLoadRefusal(RefuseDamaged());
        }
        WarnLoadRefusal(RefuseSide(40000, 3));
        ASSERT_EQ(inner.Refusals().size(), 1u);
        EXPECT_EQ(inner.Refusals()[0].refusal, RefuseSide(40000, 3));
        EXPECT_EQ(inner.Said(), std::vector<std::string>{inner.Refusals()[0].text});
    }
    WarnLoadRefusal(RefuseUnknownKind(eRefusalDetail::kEmptyFile), "/tmp/b.png");
    ASSERT_EQ(outer.Refusals().size(), 2u);
    EXPECT_EQ(outer.Refusals()[0].refusal, RefuseBeyondFile());
    EXPECT_EQ(outer.Refusals()[0].text, LoadRefusalText(RefuseBeyondFile(), "/tmp/a.bmp"));
    EXPECT_EQ(outer.Refusals()[1].refusal.detail, eRefusalDetail::kEmptyFile);
    std::vector<std::string> const said = {outer.Refusals()[0].text, outer.Refusals()[1].text};
    EXPECT_EQ(outer.Warnings(), said);
}

// The details of a reason lie together, in the order of the reasons, as the
// header groups them.
TEST(LoadRefusal, EachReasonsDetailsLieTogetherInTheOrderOfTheReasons)
{
    for (int d = 2; d < kRefusalDetails; ++d)
        EXPECT_LE(int(RefusalDetailReason(eRefusalDetail(d - 1))), int(RefusalDetailReason(eRefusalDetail(d))))
            << "detail " << d;
}
