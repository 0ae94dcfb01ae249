#include "tests/requester/headlessscreen.h"

#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "requester/aimessage.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/brushes/opacitymappingeditor.h"
#include "tools/toolhooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

cFileConfig* gPrefs = nullptr;

class OpacityEditor : public ::testing::Test {
protected:
    OpacityLIST* list = nullptr;
    HReq* req = nullptr;
    // The H view is (W - 124) x 93 and the V view 93 x (W - 124).
    static constexpr int kSide = 295 - 124;

    void SetUp() override
    {
        OpenHeadlessScreen();
        list = CreateOpacityLIST("fill");
        InstallOpacityLIST(list);
        OpenEditOpacityMapping();
        req = OpacityEditorPanel();
        ASSERT_NE(req, nullptr);
    }
    void TearDown() override
    {
        CloseOpacityMappingWindow();
        FreeOpacityLIST(list);
        CloseHeadlessScreen();
    }
    void Send(int message, int id, double x = 0, double y = 0, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        AIEditOpacityFonc(req, message, &m);
    }
    // The pointer over a curve point of the H view.
    static double HX(double x) { return 3 + x * (kSide - 6); }
    static double HY(double y) { return 3 + (1 - y) * (93 - 6); }
};

TEST_F(OpacityEditor, PressAndDragEditTheCurves)
{
    // A press on an empty spot inserts a point, which a drag moves.
    Send(kAIMsgGadgetDown, 10, HX(0.3), HY(0.4));
    ASSERT_EQ(list->H.NumPoint, 3);
    EXPECT_NEAR(list->H.Points[1].x, 0.3, 1e-9);
    EXPECT_NEAR(list->H.Points[1].y, 0.4, 1e-9);
    Send(kAIMsgGadgetTrack, 10, HX(0.5), HY(0.6));
    EXPECT_NEAR(list->H.Points[1].x, 0.5, 1e-9);
    // Past its neighbour it stops 0.01 short.
    Send(kAIMsgGadgetTrack, 10, HX(1.0), HY(0.6));
    EXPECT_NEAR(list->H.Points[1].x, 0.99, 1e-9);
    // Near an existing point a press only makes it current; the first point moves only in height.
    Send(kAIMsgGadgetDown, 10, HX(0) + 4, HY(0) - 4);
    EXPECT_EQ(list->H.NumPoint, 3);
    EXPECT_EQ(list->H.Current, 0);
    Send(kAIMsgGadgetTrack, 10, HX(0.4), HY(0.7));
    EXPECT_EQ(list->H.Points[0].x, 0.0);
    EXPECT_NEAR(list->H.Points[0].y, 0.7, 1e-9);
    // A press on the V view selects the V curve.
    Send(kAIMsgGadgetDown, 11, 40, 40);
    EXPECT_EQ(list->V.Select, 1);
    EXPECT_EQ(list->H.Select, 0);
    EXPECT_EQ(list->V.NumPoint, 3);
}

TEST_F(OpacityEditor, ButtonsKindsAndPresets)
{
    // The active kind button turns its axis off; mirroring then leaves that curve alone.
    Send(kAIMsgGadgetUp, 70);
    EXPECT_EQ(list->Statx, 0);
    InsertPoint(&list->H, 0.2, 0.9);
    const auto before = list->H.Points;
    Send(kAIMsgGadgetUp, 20);
    EXPECT_EQ(list->H.Points, before);
    Send(kAIMsgGadgetUp, 72);
    EXPECT_EQ(list->Statx, 3);
    Send(kAIMsgGadgetUp, 20);
    EXPECT_NEAR(list->H.Points[1].x, 0.8, 1e-12);
    EXPECT_EQ(list->H.Points[1].y, 0.9);
    EXPECT_EQ(list->H.Current, 1);
    // Swap, then copy the selected (H) curve onto V.
    Send(kAIMsgGadgetUp, 23);
    EXPECT_EQ(list->H.NumPoint, 2);
    EXPECT_EQ(list->V.NumPoint, 3);
    Send(kAIMsgGadgetUp, 22);
    EXPECT_EQ(list->V.Points, list->H.Points);
    // Previous from preset 0 is 14, next from 14 is 0.
    Send(kAIMsgGadgetDown, 62);
    Send(kAIMsgGadgetUp, 60);
    OpacityLIST* p14 = GetPreset(14);
    EXPECT_EQ(list->V.Points, p14->V.Points);
    FreeOpacityLIST(p14);
    Send(kAIMsgGadgetDown, 61);
    Send(kAIMsgGadgetUp, 60);
    EXPECT_EQ(list->V.Points, (std::vector<MapPoint>{{0, 0}, {1, 1}}));
    // A press on the preview gives both curves a peak under the pointer.
    Send(kAIMsgGadgetDown, 12, 3 + 0.25 * (kSide - 6), 3 + 0.75 * (kSide - 6));
    EXPECT_EQ(list->H.Points, (std::vector<MapPoint>{{0, 0}, {0.25, 1}, {1, 0}}));
    EXPECT_EQ(list->V.Points, (std::vector<MapPoint>{{0, 0}, {0.75, 1}, {1, 0}}));
}

TEST_F(OpacityEditor, ResizingKeepsTheProportions)
{
    struct Case {
        int edges, w, h, wantW, wantH;
    };
    const Case cases[] = {
        {16, 295, 400, 355, 400}, // bottom edge
        {4, 200, 300, 295, 340},  // right edge, too small
        {4, 400, 340, 400, 445},  // right edge
        {8, 295, 100, 295, 340},  // top edge, too small
    };
    for (const Case& c : cases) {
        AIReqResizeMsg m{10, 10, c.w, c.h, c.edges};
        AIEditOpacityFonc(req, kAIMsgResizing, &m);
        EXPECT_EQ(m.w, c.wantW) << c.edges;
        EXPECT_EQ(m.h, c.wantH) << c.edges;
    }
}

TEST_F(OpacityEditor, FilesAndPreferences)
{
    // In the temporary folder of the run (TMPDIR).
    std::string folderText = (std::filesystem::temp_directory_path() / "opmedXXXXXX").string();
    char* folder = folderText.data();
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    struct stat st {};
    ASSERT_TRUE(OpacityEditorSave((dir + "/curves").c_str()));
    EXPECT_EQ(stat((dir + "/curves.opm").c_str(), &st), 0);
    ASSERT_TRUE(OpacityEditorSave((dir + "/UP.OPM").c_str()));
    EXPECT_EQ(stat((dir + "/UP.OPM").c_str(), &st), 0);
    EXPECT_NE(stat((dir + "/UP.OPM.opm").c_str(), &st), 0);
    EXPECT_TRUE(OpacityEditorLoad((dir + "/curves.opm").c_str()));
    std::remove((dir + "/curves.opm").c_str());
    std::remove((dir + "/UP.OPM").c_str());
    rmdir(folder);

    // A stored height below the least gives the least panel.
    cFileConfig prefs;
    gPrefs = &prefs;
    cToolHooks hooks;
    hooks.saveConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, cWString const& v) {
        gPrefs->Set(s, k, v);
        return 1;
    };
    hooks.loadConfigPrefsString = [](cConfigPrefs*, cWString const& s, cWString const& k, char* buffer,
                                     cWString const& def, int size) {
        const cMBString v(gPrefs->Get(s, k, def));
        std::snprintf(buffer, std::size_t(size), "%s", v.Chars());
        return int(std::strlen(buffer));
    };
    SetToolHooks(hooks);
    prefs.Set(L"OpacityEditor", L"WIN_H", L"200");
    LoadOpacityEditPrefs();
    int w, h;
    OpacityEditorSize(&w, &h);
    EXPECT_EQ(w, 242);
    EXPECT_EQ(h, 287);
    prefs.Set(L"OpacityEditor", L"WIN_H", L"400");
    LoadOpacityEditPrefs();
    OpacityEditorSize(&w, &h);
    EXPECT_EQ(w, 355);
    SaveOpacityEditPrefs();
    EXPECT_EQ(OpacityEditorPanel(), nullptr);
    EXPECT_EQ(prefs.Get(L"OpacityEditor", L"WIN_H", 0), 400);
    prefs.Set(L"OpacityEditor", L"WIN_H", L"340");
    LoadOpacityEditPrefs();
    SetToolHooks(cToolHooks{});
    gPrefs = nullptr;
}

} // namespace
