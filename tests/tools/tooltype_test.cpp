// Tool types, bins and presets over configuration files held by the test: the
// current configuration is one cFileConfig, a handle opens a file of its own.
#include "recordingtool.h"
#include "shippedtexts.h"

#include "../core/scopedtable.h"
#include "../core/tempfolder.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "project/himage.h"
#include "requester/popup.h"
#include "tools/drawmodes.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"
#include "tools/shapemodes.h"
#include "tools/shapesettings.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

class cConfigPrefs {
public:
    explicit cConfigPrefs(cWString const& path) : file(cFileSystemPath(path)) {}
    cFileConfig file;
};

namespace {

cFileConfig* gCurrent = nullptr;
std::string gHome, gBrushes;

cFileConfig* FileOf(cConfigPrefs* prefs)
{
    return prefs ? &prefs->file : gCurrent;
}

void InstallHooks()
{
    cToolHooks h;
    h.openConfigPrefs = [](cWString const& path) -> cConfigPrefs* {
        if (!std::filesystem::exists(cMBString(path, cWString::eUTF8).Chars()))
            return nullptr;
        return new cConfigPrefs(path);
    };
    h.closeConfigPrefs = [](cConfigPrefs* p) {
        delete p;
        return 1;
    };
    h.loadConfigPrefsString = [](cConfigPrefs* p, cWString const& s, cWString const& k, char* buffer,
                                 cWString const& def, int size) {
        const cMBString v(FileOf(p)->Get(s, k, def));
        std::strncpy(buffer, v.Chars(), std::size_t(size) - 1);
        buffer[size - 1] = 0;
        return int(std::strlen(buffer));
    };
    h.saveConfigPrefsString = [](cConfigPrefs* p, cWString const& s, cWString const& k, cWString const& v) {
        FileOf(p)->Set(s, k, v);
        return 1;
    };
    h.deleteConfigPrefsSection = [](cConfigPrefs* p, cWString const& s) { FileOf(p)->DeleteSection(s); };
    h.configPrefsSectionExists = [](cConfigPrefs* p, cWString const& s) { return FileOf(p)->Exists(s); };
    h.fileConfig = FileOf;
    h.configHome = [] { return gHome; };
    h.brushDir = [] { return gBrushes; };
    SetToolHooks(h);
}

class ToolTypes : public ::testing::Test {
protected:
    TempFolder folder;
    cFileConfig current;

    void SetUp() override
    {
        gCurrent = &current;
        gHome = folder.Path();
        std::filesystem::create_directory(folder / "brushes");
        gBrushes = folder / "brushes";
        InstallHooks();
    }
    void TearDown() override
    {
        FreeAllToolType();
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        HImage.ToolCtx = ToolContext{};
        SetToolHooks(cToolHooks{});
        gCurrent = nullptr;
    }
    std::string Get(char const* section, char const* key)
    {
        return cMBString(current.Get(cWString(section, cWString::eUTF8), cWString(key, cWString::eUTF8), L"<none>"))
            .Chars();
    }
    static std::vector<std::string> BinNames(int number)
    {
        std::vector<std::string> names;
        for (VLListEntry* e = FindToolType(number)->Bin.mFirst; e; e = e->mNext)
            names.emplace_back(reinterpret_cast<NewTool*>(e)->Name);
        return names;
    }
};

TEST_F(ToolTypes, UnknownNumbersBehaveAsAirbrushAndKeepTheirNumber)
{
    ToolType* seven = FindToolType(7);
    EXPECT_EQ(seven->Number, 7);
    EXPECT_EQ(seven->Factory, FindToolType(0)->Factory);
    EXPECT_EQ(FindToolType(7), seven);
}

TEST_F(ToolTypes, SectionsDefaultsAndPresetsReload)
{
    // Type 11: two bin tools saved, the second section damaged (no name: refused).
    current.Set(L"tooltype 11", L"num", L"3");
    current.Set(L"tooltype 11-1", L"Name", L"Thick oil");
    current.Set(L"tooltype 11-1", L"Mode", L"24");
    current.Set(L"tooltype 11-2", L"Mode", L"3");
    current.Set(L"tooltype 11-3", L"Name", L"Thin oil");
    // Type 3 holds "num" 0: its bin stays empty; type 4 never saved: the defaults file fills it.
    current.Set(L"tooltype 3", L"num", L"0");
    // The tools are those whose sections are there, whatever the count says.
    current.Set(L"tooltype 6", L"num", L"2147483647");
    current.Set(L"tooltype 6-1", L"Name", L"Sketch");
    current.Set(L"tooltype 6-4", L"Name", L"Chisel");
    current.Set(L"tooltype 10", L"num", L"-1");
    current.Set(L"tooltype 10-1", L"Name", L"Stamp");
    current.Set(L"tools", L"current", L"5");
    folder.WriteFile("defaulttools.conf", "[tooltype 4]\nnum=1\n[tooltype 4-1]\nName=Soft prop\nMode=2\n"
                                          "[tooltype 3]\nnum=1\n[tooltype 3-1]\nName=Never\n");
    folder.WriteFile("brushes/chalk.ini", "[VLM Tool]\nToolType=0\nName=Chalk\nMode=7\n");
    folder.WriteFile("brushes/empty.ini", "[VLM Tool]\nName=No type\n");
    folder.WriteFile("brushes/notes.txt", "[VLM Tool]\nToolType=0\nName=Not a preset\n");

    LoadAllTools();
    EXPECT_EQ(BinNames(11), (std::vector<std::string>{"Thick oil", "Thin oil"}));
    EXPECT_EQ(reinterpret_cast<NewTool*>(FindToolType(11)->Bin.mFirst)->DrawMode, 24);
    EXPECT_TRUE(BinNames(3).empty());
    EXPECT_EQ(BinNames(4), (std::vector<std::string>{"Soft prop"}));
    EXPECT_EQ(BinNames(6), (std::vector<std::string>{"Sketch", "Chisel"}));
    EXPECT_EQ(BinNames(10), (std::vector<std::string>{"Stamp"}));
    EXPECT_EQ(BinNames(0), (std::vector<std::string>{"Chalk"}));
    NewTool* chalk = reinterpret_cast<NewTool*>(FindToolType(0)->Bin.mFirst);
    EXPECT_EQ(std::string(chalk->PresetPath), folder / "brushes/chalk.ini");
    // The tool sections read are gone; the counts stay until the next save.
    EXPECT_FALSE(current.Exists(L"tooltype 11-1"));
    EXPECT_EQ(Get("tooltype 11", "num"), "3");
    // A saved custom brush starts as the pen.
    ASSERT_NE(HImage.CurrentTool, nullptr);
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 2);

    // A bin tool without SaveParam is neither written nor counted.
    NewTool* thick = reinterpret_cast<NewTool*>(FindToolType(11)->Bin.mFirst);
    thick->SaveParam = nullptr;
    SaveAllTools();
    EXPECT_EQ(Get("tooltype 11", "num"), "1");
    EXPECT_EQ(Get("tooltype 11-1", "Name"), "Thin oil");
    EXPECT_EQ(Get("tools", "current"), "2");
    EXPECT_EQ(HImage.CurrentTool, nullptr);
    EXPECT_TRUE(BinNames(11).empty());

    // And back again from what was saved.
    FreeAllToolType();
    LoadAllTools();
    EXPECT_EQ(BinNames(11), (std::vector<std::string>{"Thin oil"}));
}

TEST_F(ToolTypes, ChangingTypesTellsTheToolsAndSkipsTheCurrentType)
{
    ChangeToolType(2, 0);
    NewTool* pen = HImage.CurrentTool;
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(HImage.CurrentShape, nullptr);
    EXPECT_EQ(HImage.ToolCtx.Tool, pen);
    EXPECT_EQ(CurrentToolType, FindToolType(2));

    static std::vector<int> codes;
    codes.clear();
    pen->Dry = [](ToolContext*, int code) { codes.push_back(code); };
    ChangeToolType(2, 0);
    EXPECT_TRUE(codes.empty());
    ChangeToolType(1001, 0);
    EXPECT_EQ(codes, (std::vector<int>{9}));
    EXPECT_EQ(CurrentToolType, FindToolType(2)); // special tools leave the brush type

    NewTool* fill = HImage.CurrentTool;
    fill->Dry = [](ToolContext*, int code) { codes.push_back(code); };
    codes.clear();
    ChangeToolType(1001, 0); // the fill type is re-entered every time
    EXPECT_EQ(codes, (std::vector<int>{9, 0, 8}));
}

TEST_F(ToolTypes, BinsCopySwapAndChangeTools)
{
    ChangeToolType(0, 0);
    NewTool* air = HImage.CurrentTool;
    air->DrawMode = 6;
    NewTool* copy = BinCopyTool16(air);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BinFindTool(copy->Id), copy);
    EXPECT_EQ(BinFindTool(air->Id), nullptr); // default tools are not searched

    copy->DrawMode = 24;
    NewTool* installed = BinChangeNewTool(copy);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(HImage.CurrentTool, installed);
    EXPECT_EQ(installed->DrawMode, 6); // inherits the mode of the tool it replaced

    BinSwapTool16(copy);
    EXPECT_EQ(FindToolType(0)->DefaultTool, copy);
    EXPECT_EQ(HImage.CurrentTool, copy);
    EXPECT_EQ(BinFindTool(installed->Id), installed);
    BinDeleteTool16(installed);
    EXPECT_TRUE(BinNames(0).empty());
}

TEST_F(ToolTypes, ShapeActivationAlignsTheBrushTypeAndCyclesTools)
{
    Shape_Activate_Ellipse(); // no brush type yet: the airbrush
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 0);
    EXPECT_EQ(HImage.CurrentShape->Context, &HImage.ToolCtx);

    OpenToolCustomBrush();
    OpenNextToolsBrush();
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 0);
    OpenPrevToolsBrush();
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 5);

    NewFoncDraw* before = HImage.CurrentShape;
    OpenToolCustomBrush(); // already current: nothing, not even the shape mode
    EXPECT_EQ(HImage.CurrentShape, before);

    ChangeToolType(1001, 0);
    Shape_Activate_FreeHand();
    NewFoncDraw* freehand = HImage.CurrentShape;
    ASSERT_TRUE(SetDefaultFillingTools()); // not the fill tool: the rectangle fill mode
    EXPECT_NE(HImage.CurrentShape, freehand);
    ChangeToolType(1001, 0);
    NewFoncDraw* fillMode = HImage.CurrentShape;
    EXPECT_EQ(SetDefaultFillingTools(), 0); // the fill tool is current: the shape stays
    EXPECT_EQ(HImage.CurrentShape, fillMode);

    // A brush that cannot be made leaves the cut tool and the shape mode.
    cPointDevice p;
    NewCustomBrushFromFlood(&HImage.ToolCtx, &p);
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 1004);
    EXPECT_EQ(HImage.CurrentShape, fillMode);
}

TEST_F(ToolTypes, ChoosingAToolAfterACanvasInputThatSetNothingAside)
{
    ChangeToolType(2, 0);
    ChangeToolType(1001, 0); // the fill tool, the brush type left as it was
    static std::vector<NewFoncDraw*> seen;
    seen.clear();
    HImage.CurrentTool->Dry = [](ToolContext*, int) { seen.push_back(HImage.CurrentShape); };
    // A canvas input starts while no shape mode is current.
    HImage.CurrentShape = nullptr;
    FaitMetaFonctionNoDry([] { return 0; }, [] {});
    NewFoncDraw* const meta = HImage.CurrentShape;
    ASSERT_NE(GetMeta(), nullptr);
    ASSERT_EQ(HImage.SetAsideShape, nullptr);

    Shape_Activate_FreeHand(); // the brush type comes back, the fill tool dries
    EXPECT_EQ(GetMeta(), nullptr);
    EXPECT_EQ(HImage.CurrentShape, InitNewDraw());
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 2);
    for (NewFoncDraw* shape : seen)
        EXPECT_NE(shape, meta) << "a shape mode that was freed";
}

TEST_F(ToolTypes, AnUnknownCircleModeInstallsTheEllipse)
{
    for (int mode : {0, 7, -1}) {
        CircleMode = mode;
        Shape_Activate_Ellipse();
        EXPECT_EQ(HImage.CurrentShape, InitNewEllipse()) << mode;
        EXPECT_EQ(HImage.CurrentShape->Context, &HImage.ToolCtx);
    }
    CircleMode = 1;
    Shape_Activate_Ellipse();
    EXPECT_EQ(HImage.CurrentShape, InitNewCircle3P());
    CircleMode = 0;
}

TEST_F(ToolTypes, ToolsMadeInALaterRunNameTheirModesInThatRunsTexts)
{
    // Two runs in one process, each with a text table of its own that is freed
    // when it ends, as quitting frees it. A tool with a mode list of its own
    // names its mode in the texts of the run that made it; the default lists
    // keep the texts of their first use: the program's own, not this test's.
    {
        ShippedTexts shipped;
        GetDefaultModePopup();
        GetDefaultRGBAModePopup();
    }
    for (char const* run : {"first", "second"}) {
        std::string loc;
        for (int number = 23000; number < 25000; ++number)
            loc += "$" + std::to_string(number) + " \"" + run + " " + std::to_string(number) + "\"\n";
        ScopedTable texts(loc);
        for (int number : ToolTypeTable()) {
            ChangeToolType(number, 0);
            NewTool* tool = HImage.CurrentTool;
            ASSERT_EQ(ToolTypeNumber(tool), number);
            std::string const name = GetCurrentModeName();
            Pop const* list = tool->ModePopup;
            if (list && list != GetDefaultModePopup() && list != GetDefaultRGBAModePopup()) {
                EXPECT_EQ(name.rfind(std::string(run) + " ", 0), 0u) << "type " << number << ": " << name;
            }
        }
        FreeAllToolType();
    }
}

} // namespace
