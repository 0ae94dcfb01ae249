// The effect stack's script commands over a one-layer project: stack files
// and stored stacks loaded into the panel, applied to the layer, and run once
// while the panel keeps its own stack.
#include "core/limits.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/savefailure.h"
#include "custompanels/menuanimator.h"
#include "filterstack/bin.h"
#include "filterstack/filter.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/stack.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "pluginhost/rexxmsg.h"
#include "raster/rgbablock.h"
#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/support/nofilerights.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nStackCommandTest {

using nFilterStack::cStackGUI;

constexpr int kW = 6, kH = 4;
Pixel const kColour = nPixel::Make(255, 36, 100, 200);
// 219, 155, 55: each colour channel is taken from 255 while the opacity stays 255.
Pixel const kInverted = nPixel::Make(255, 255 - 36, 255 - 100, 255 - 200);

// Runs one command line and returns its reply. The message only points at the text of line, which
// outlives the call.
std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

class StackCommands : public SaidTest {
protected:
    StackCommands() : SaidTest(cHeard::kWarnings) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        panel = OpenStackPanelProject(kW, kH, "commands");
        ASSERT_NE(panel, nullptr);
        Block solid = SolidBlock(kW, kH, kColour);
        ASSERT_EQ(cMultiProject::Current()->mCurrentLayer->Compress(solid.get(), 0, nullptr), 1);
        ASSERT_EQ(LoadPage(), kColour);
        // A stack file written by hand. The value of Filter_00 must equal the name of the section
        // below it, and that section's ClassAUID selects the class, here Negative. The unnamed
        // stream closes at the end of the statement, so the file is complete before a test loads
        // it.
        negative = mFolder / "negative.stk";
        std::ofstream(negative) << "[Stack]\nCount=1\nFilter_00=11111111-2222-3333-4444-555555555555\n"
                                   "[11111111-2222-3333-4444-555555555555]\n"
                                   "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n";
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        SaidTest::TearDown();
    }
    // The layer's image on the page and in its untouched copy, as the shell
    // leaves them after a change; the stored image at (1, 1).
    Pixel LoadPage()
    {
        cMultiProject* p = cMultiProject::Current();
        EXPECT_TRUE(p->SetCurrentFrame(0));
        // Returns 0 if the layer can't be edited, which differs from the opaque kColour that SetUp
        // expects.
        if (p->mCurrentLayer->Edit(HImage.page, 0) != 1)
            return 0;
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
        return Stored();
    }
    // The layer's stored image at (1, 1).
    Pixel Stored() const
    {
        Block b(AllocBlock(kW, kH));
        return cMultiProject::Current()->mCurrentLayer->DisplayRead(b.get(), 0) == 1 ? b->pixels[kW + 1] : Pixel(0);
    }
    // The names of the panel's filters, joined by ";".
    std::string Filters() const
    {
        // Without a stack the loop doesn't run, so a missing stack and an empty one both give an
        // empty string.
        std::string names;
        nFilterStack::cStack* stack = panel->Stack();
        for (int i = 0; stack && i < stack->FilterCount(); ++i)
            names += std::string(cMBString(stack->Filter(i)->Name(), cWString::eUTF8).Chars()) + ";";
        return names;
    }
    // Temporary files left in the temporary folder.
    int Parked() const
    {
        int n = 0;
        // Finding the prefix at position 0 means the name starts with it; the comparison adds 1
        // for each such file.
        for (auto const& entry : std::filesystem::directory_iterator(mFolder.Path()))
            n += entry.path().filename().string().rfind("VelmoraStack", 0) == 0;
        return n;
    }

    cStackGUI* panel = nullptr;
    std::string negative;
};

TEST_F(StackCommands, StackFilesLoadApplySaveAndClear)
{
    // An empty reply means success here; a failure answers "ERROR -1".
    EXPECT_EQ(Script("vl_stackload " + negative), "");
    EXPECT_EQ(Filters(), "Negative;");
    // A file that cannot be read leaves the panel's stack as it was.
    EXPECT_EQ(Script("vl_stackload " + (mFolder / "missing.stk")), "ERROR -1");
    EXPECT_EQ(Filters(), "Negative;");
    ASSERT_EQ(Said().size(), 1u);
    EXPECT_NE(Said()[0].find("missing.stk"), std::string::npos) << Said()[0];

    // A command in brackets is replaced by its reply and the brackets stay, so an empty reply
    // leaves "[]".
    EXPECT_EQ(Script("[vl_stackapply]"), "[]");
    EXPECT_EQ(Stored(), kInverted);
    EXPECT_EQ(HImage.page->pixels[0], kInverted);

    std::string const saved = mFolder / "saved.stk";
    Script("vl_stacksave " + saved);
    EXPECT_EQ(Script("vl_stackclear"), "");
    EXPECT_EQ(Filters(), "");
    // The panel was just emptied, so the filter can only come from the saved file, which shows
    // that saving and loading agree on the format.
    Script("vl_stackload " + saved);
    EXPECT_EQ(Filters(), "Negative;");
}

// A stack saved where no file can be saved answers a failure and says once
// which file and why; what stood at the name stays.
TEST_F(StackCommands, AStackThatCannotBeSavedSaysWhyAndAnswersAFailure)
{
    ASSERT_EQ(Script("vl_stackload " + negative), "");
    std::string const folder = mFolder / "stacks";
    std::filesystem::create_directories(folder);
    struct cCase {
        char const* what;
        std::function<void(std::string const&)> make;
        // The number of the text that gives the reason. It also selects the errno expected below:
        // 70667 goes with EACCES, 70661 with EISDIR and 70662 with EPERM.
        int reason;
    } const cases[] = {
        {"a folder", [](std::string const& path) { std::filesystem::create_directory(path); }, 70661},
        {"a FIFO", [](std::string const& path) { ::mkfifo(path.c_str(), 0644); }, 70662},
        {"a folder that may not be written", [&folder](std::string const&) { ::chmod(folder.c_str(), 0555); },
         70667},
    };
    for (cCase const& c : cases) {
        std::string const path = folder + "/taken.stk";
        c.make(path);
        Said().clear();
        std::string reply;
        {
            // A privileged user may write to a folder in spite of its mode, so the save runs with
            // file rights dropped, and the case means nothing unless that worked. The block ends
            // before chmod, which gives the folder its rights back.
            cNoFileRights bound;
            ASSERT_TRUE(bound.Bound());
            reply = Script("vl_stacksave " + path);
        }
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(reply, "ERROR -1") << c.what;
        ASSERT_EQ(Said().size(), 1u) << c.what << ::testing::PrintToString(Said());
        EXPECT_EQ(Said()[0], SaveFailedText(path.c_str(), c.reason == 70667 ? EACCES : c.reason == 70661 ? EISDIR : EPERM))
            << c.what;
        EXPECT_NE(Said()[0].find(GetLocalString(c.reason)), std::string::npos) << c.what << ": " << Said()[0];
        // Counts what is in the folder after the refused save: the folder or FIFO that held the
        // name, or nothing where writing was forbidden. A leftover temporary file would raise the
        // number.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), c.reason == 70667 ? 0 : 1) << c.what;
        // Frees the name for the next case; when nothing was made there, this does nothing.
        std::filesystem::remove_all(path);
    }
}

// A stack file that cannot be taken answers a failure and says once why, in
// words true of the file; the panel keeps its stack.
TEST_F(StackCommands, AStackFileThatCannotBeTakenSaysWhyAndAnswersAFailure)
{
    // The messages are compared as text, down to "16 MiB", so the shipped table has to stay loaded
    // for the whole test.
    ShippedTexts texts;
    ASSERT_EQ(Script("vl_stackload " + negative), "");
    std::string const large = mFolder / "large.stk";
    {
        // The stack's lines, then blank room past the bound (a sparse file).
        std::ofstream(large) << "[Stack]\nCount=0\n";
        // One byte over the bound. The file still begins with a valid stack section, so only its
        // size can be the reason for the refusal.
        std::filesystem::resize_file(large, std::uintmax_t(nLimits::kSettingsFileBytes) + 1);
    }
    std::string const missing = mFolder / "missing.stk";
    std::string const empty = mFolder / "empty.stk";
    // A readable settings file without a [Stack] section, which must be told apart from one that
    // can't be read.
    std::ofstream(empty) << "[Other]\nkey=1\n";
    struct cCase {
        std::string path;
        cLoadRefusal refusal;
    } const cases[] = {
        {large, RefuseFor(eRefusalDetail::kSettingsTooLarge, nLimits::kSettingsFileBytes >> 20)},
        {missing, RefuseNotAFile(ENOENT)},
        {empty, RefuseFor(eRefusalDetail::kNoStack)},
    };
    for (cCase const& c : cases) {
        Said().clear();
        EXPECT_EQ(Script("vl_stackload " + c.path), "ERROR -1") << c.path;
        EXPECT_EQ(Said(), std::vector<std::string>{LoadRefusalText(c.refusal, c.path.c_str())}) << c.path;
        EXPECT_EQ(Filters(), "Negative;") << c.path;
    }
    // The bound is shifted right by 20 to give the number of MiB in the message: 16 × 1048576
    // bytes gives 16.
    EXPECT_NE(LoadRefusalText(cases[0].refusal).find("16 MiB"), std::string::npos);
}

TEST_F(StackCommands, StoredStacksAreFoundByNameInAnyCase)
{
    Script("vl_stackload " + negative);
    Script("vl_stacksavebin Turn Over");
    Script("vl_stackclear");
    // Case is ignored but the whole name has to match: "Turn" alone finds nothing below and
    // answers "0". A hit also opens the panel and switches the preview on.
    EXPECT_EQ(Script("vl_stackloadbin turn OVER"), "1");
    EXPECT_EQ(Filters(), "Negative;");
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_TRUE(panel->Preview());
    Script("vl_stackclear");
    EXPECT_EQ(Script("vl_stackloadbin Turn"), "0");
    EXPECT_EQ(Filters(), "");
}

TEST_F(StackCommands, AStoredStackRunsOnceAndThePanelKeepsItsOwn)
{
    Script("vl_stackload " + negative);
    Script("vl_stacksavebin neg");
    panel->ManageAddFilter(14); // the panel's own stack: posterize
    Script("vl_stackopen");
    ASSERT_EQ(Filters(), "Negative;Posterize;");
    // The stored stack was loaded into the panel first, so its filter is removed again. Only
    // Posterize remains, and the panel's stack then differs from the one to be run.
    panel->DeleteFilter(panel->Line(0));
    ASSERT_EQ(Filters(), "Posterize;");

    struct Case {
        bool preview, open;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
        Script(c.open ? "vl_stackopen" : "vl_stackclose");
        Script(c.preview ? "vl_stackpreview 1" : "vl_stackpreview 0");
        ASSERT_EQ(panel->Preview(), c.preview);
        // Each pass inverts what the last one left, so the result is compared with the image just
        // before the run, not with a fixed colour.
        Pixel const before = LoadPage();
        EXPECT_EQ(Script("vl_stackexecutebin NEG"), "1");
        EXPECT_EQ(Stored(), before ^ 0xffffff00u) << c.preview << c.open;
        EXPECT_EQ(Filters(), "Posterize;");
        EXPECT_EQ(panel->Preview(), c.preview);
        EXPECT_EQ(panel->Requester() != nullptr, c.open);
        // No temporary stack file may be left after the run, whether the panel was open or closed.
        EXPECT_EQ(Parked(), 0);
    }

    // A name the bin lacks, or a file that cannot be read, applies nothing.
    Pixel const before = LoadPage();
    EXPECT_EQ(Script("vl_stackexecutebin nothing"), "0");
    // This command gives the same empty reply for a missing file as for a successful run, so only
    // the unchanged image shows that nothing was applied.
    EXPECT_EQ(Script("vl_stackexecute " + (mFolder / "missing.stk")), "");
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Filters(), "Posterize;");
    EXPECT_EQ(Parked(), 0);

    EXPECT_EQ(Script("vl_stackexecute " + negative), "");
    EXPECT_EQ(Stored(), before ^ 0xffffff00u);
    EXPECT_EQ(Filters(), "Posterize;");
}

TEST_F(StackCommands, StackButtonsOpenThePanelOnAStoredStackOrOnTheLayer)
{
    ShippedTexts texts;
    Script("vl_stackload " + negative);
    Script("vl_stacksavebin Turn Over");
    Script("vl_stackclear");
    Script("vl_stackclose");
    cBin* bin = panel->Bin();
    ASSERT_GT(bin->Count(), 0);
    // The command names the stack by its instance id, not by its title. The last item of the bin
    // is the one just saved.
    cWString const command = cWString(L"Stack:") + bin->Item(bin->Count() - 1)->InstanceAUID().WString();
    cAutoButton button;
    EXPECT_EQ(cMBString(button.GetCmdName(command), cWString::eUTF8).Chars(),
              std::string(GetLocalString(51048)) + "Turn Over");
    // The panel was closed and its stack empty, so the open panel, the filter and the preview must
    // all come from the button.
    button.ExecuteCmd(nullptr, command);
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Filters(), "Negative;");
    EXPECT_TRUE(panel->Preview());

    Script("vl_stackclose");
    Script("vl_stackclear");
    panel->ManageAddFilter(14);
    // An id that no stored stack has: the panel still opens with the preview on, but keeps the
    // layer's present stack instead of emptying it.
    button.ExecuteCmd(nullptr, cWString(L"Stack:0f0f0f0f-0000-4000-8000-000000000000"));
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Filters(), "Posterize;");
    EXPECT_TRUE(panel->Preview());
}

} // namespace nStackCommandTest
