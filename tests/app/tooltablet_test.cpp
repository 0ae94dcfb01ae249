/*
 * Checks that the current tool is stored under a section named after the pen's type and id, and
 * that erasing the current draw function runs its own callback before the context's preview
 * clearing. SaveTabletID works from the global pen ids and HImage.CurrentTool, whose SaveParam is
 * a stub here. Those globals outlive a test, so they are reset afterwards.
 */
#include "app/configprefs.h"
#include "app/effacefonction.h"
#include "app/mainprefs.h"
#include "app/prefs.h"
#include "app/tabletid.h"
#include "core/fileconfig.h"
#include "project/himage.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include "configfixture.h"

#include <string>

namespace {

int SaveSize(NewTool*, cConfigPrefs* prefs, char const* section)
{
    SaveConfigPrefsString(prefs, cWString(section, cWString::eUTF8), L"size", L"12");
    return 1;
}

std::string Key(wchar_t const* section, wchar_t const* key)
{
    return cMBString(LoadPrefString(section, key, L"<none>"), cWString::eUTF8).Chars();
}

class TabletTool : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        FillDefaultTool(&mTool);
        mTool.Type = FindToolType(3);
        mTool.SaveParam = SaveSize;
        HImage.CurrentTool = &mTool;
        APen = nPixel::Make(255, 10, 20, 30);
    }
    void TearDown() override
    {
        HImage.CurrentTool = nullptr;
        CurrentTabletID = -1;
        CurrentTabletType = 0;
        ConfigTreeTest::TearDown();
    }
    NewTool mTool;
};

} // namespace

TEST_F(TabletTool, ToolOfThePenIsStoredUnderItsIds)
{
    SaveTabletID(); // no pen seen yet
    EXPECT_FALSE(FileConfig(nullptr)->Exists(L"[ToolID 0 -1]"));

    CurrentTabletType = 2;
    CurrentTabletID = 7;
    SaveTabletID();
    EXPECT_EQ(Key(L"[ToolID 2 7]", L"size"), "12");
    EXPECT_EQ(Key(L"[ToolID 2 7]", L"tooltype"), "3");
    // The colour comes from APen as red, green and blue; its alpha of 255 is not stored.
    EXPECT_EQ(Key(L"[ToolID 2 7]", L"color"), "10 20 30");

    // Tools of type 1000 and above are not remembered for a pen.
    mTool.Type = FindToolType(1000);
    // A fresh id, so that the section stored for pen 7 cannot affect the check.
    CurrentTabletID = 8;
    SaveTabletID();
    EXPECT_FALSE(FileConfig(nullptr)->Exists(L"[ToolID 2 8]"));
}

namespace {

std::string gCalls;

void Erase(NewFoncDraw*)
{
    gCalls += "erase ";
}

void ClearPreview(ToolContext* ctx)
{
    gCalls += ctx == &HImage.ToolCtx ? "clear " : "wrong ";
}

} // namespace

TEST(EffaceCurrentFonction, ErasesThenClearsThePreview)
{
    gCalls.clear();
    HImage.ToolCtx.ClearPreviewCB = ClearPreview;
    HImage.CurrentShape = nullptr;
    EffaceCurrentFonction(); // no draw function: nothing
    NewFoncDraw mode;
    mode.EffaceDrawPreview = Erase;
    HImage.CurrentShape = &mode;
    EffaceCurrentFonction();
    // The mode is a local object, so the global must drop it before the test returns.
    HImage.CurrentShape = nullptr;
    HImage.ToolCtx.ClearPreviewCB = nullptr;
    // One pair only: the first call, without a draw function, did not clear the preview either.
    EXPECT_EQ(gCalls, "erase clear ");
}
