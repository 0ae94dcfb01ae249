// The keyboard actions: each runs safely without a project or a tool; those on
// the current project's bookmarks; the help document.
#include "app/bookmarks.h"
#include "app/helpdocument.h"
#include "app/keygeneral.h"
#include "app/keytable.h"
#include "app/mainbar.h"
#include "app/prefs.h"
#include "app/startmenu.h"
#include "core/mbstring.h"
#include "custompanels/panelprefs.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/preservemode.h"
#include "project/projectchange.h"
#include "requester/toolkithooks.h"

#include "configfixture.h"
#include "shippedtexts.h"
#include "tests/requester/headlessscreen.h"
#include "tests/tools/toolstate.h"
#include "tools/tooltype.h"

#include <cstring>
#include <vector>

namespace {

class Actions : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
    }
    void TearDown() override
    {
        CloseBar();
        CloseAllRequesters();
        EndMenuAnimators(); // the custom panel the panel action made
        CloseHeadlessScreen();
        FreeAllToolType(); // the tool types the tool actions made, one of them current
        ForgetToolState(); // the tool actions made a tool and a shape mode current
        ConfigTreeTest::TearDown();
    }
};

TEST_F(Actions, EveryActionRunsWithoutAProjectOrATool)
{
    ASSERT_EQ(cMultiProject::Current(), nullptr);
    HImage.CurrentTool = nullptr;
    HImage.CurrentShape = nullptr;
    ShippedTexts texts; // warnings would have words
    int const preserve = GetCurrentPreserveMode();
    int const docked = nToolkit::CanvasDocked();
    // Twice, so that every switch is back where it was. Quitting and the help
    // document (which starts a program) are left out.
    testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; ++pass) {
        for (FoncNameRec const* r = FoncNameBase; r->name; ++r) {
            if (std::strcmp(r->name, "Quit") == 0 || std::strcmp(r->name, "Help") == 0)
                continue;
            SCOPED_TRACE(r->name);
            r->function();
        }
    }
    // Nothing needing a project, layer or tool complained (no "nothing to undo").
    std::string said = testing::internal::GetCapturedStderr();
    for (std::size_t at; (at = said.find("Cannot locate font")) != std::string::npos;)
        said.erase(at, said.find('\n', at) + 1 - at); // the test program has no interface font
    // The brush's pasteboard actions say when there is no brush or no pasted image, project or not.
    for (char const* told : {"There is no custom brush.\n", "The pasteboard holds no image.\n"})
        for (std::size_t at; (at = said.find(told)) != std::string::npos;)
            said.erase(at, std::strlen(told));
    EXPECT_EQ(said, "");
    EXPECT_EQ(Final, 0);
    EXPECT_EQ(GetCurrentPreserveMode(), preserve);
    // Hiding the windows docks the canvas; showing them again leaves it docked.
    if (nToolkit::CanvasDocked() != docked)
        nToolkit::ToggleCanvasDocking();
}

TEST_F(Actions, BookmarksOfTheCurrentProject)
{
    ASSERT_EQ(MultiProject_Init(), 1);
    ASSERT_EQ(OpenStartMenu(), 1);
    cMultiProject* project = cMultiProject::Current();
    ASSERT_NE(project, nullptr);
    int const frame = project->CurrentFrame();
    Key_BookmarkSet();
    Key_BookmarkSet();
    EXPECT_EQ(project->mMarks.Count(), 1);
    Key_BookmarkToggle();
    EXPECT_EQ(project->mMarks.Count(), 0);
    Key_BookmarkToggle();
    ASSERT_EQ(project->mMarks.Count(), 1);
    EXPECT_EQ(project->mMarks[0], frame);
    // A single bookmark at the current frame: next and previous stay on it.
    Key_BookmarkNext();
    Key_BookmarkPrev();
    EXPECT_EQ(project->CurrentFrame(), frame);
    Key_BookmarkClear();
    EXPECT_EQ(project->mMarks.Count(), 0);
    Key_SelectImagesBetwinBookmarks();
    MultiProject_Shutdown();
    MultiProject_FreePageBuffers();
}

TEST_F(Actions, TheHelpDocumentInTheLanguageOfTheInterfaceFirst)
{
    ShippedTexts texts;
    bool found = true;
    cFileSystemPath path = HelpDocumentPath(&found);
    EXPECT_FALSE(found);
    std::string const plain = Resources() + "/data/help.html";
    EXPECT_EQ(Text(path), plain);
    // Without a document: a warning with the path looked for.
    testing::internal::CaptureStderr();
    Key_Help();
    std::string const said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(plain), std::string::npos);
    EXPECT_NE(said.find("This file does not exist:"), std::string::npos);

    Write(plain, "<html></html>");
    path = HelpDocumentPath(&found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(path), plain);
    Write(Resources() + "/data/model.help.html", "<html></html>");
    path = HelpDocumentPath(&found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(path), Resources() + "/data/model.help.html");
}

} // namespace
