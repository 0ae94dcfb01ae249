#include "inputfixture.h"

#include "app/droppedfiles.h"
#include "app/messagemouse.h"
#include "app/prendmessages.h"
#include "core/array.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/keymap.h"
#include "platform/pointerstate.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "requester/aidropmsg.h"
#include "requester/bigslider.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/reqwheel.h"
#include "requester/textfieldinput.h"
#include "tools/newtool.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

struct KeyCall {
    int code;
    std::string text;
    int qualifiers;
    int held;
};
std::vector<KeyCall> sgKeys;

int RecordKey(int code, char const* text, int qualifiers, int held)
{
    sgKeys.push_back({code, text, qualifiers, held});
    return 1;
}

// A shown requester at (x, y) holding one text field (id 5) at (10, 10)-(80, 26).
HReq* PanelWithField(int x, int y, HMenu** field)
{
    HReq* req = AllocHReqPriority(200, 100, 0, 0);
    HMoveReqEx(req, x, y, 1);
    HMenu* g = new HMenu();
    g->id = 5;
    g->kind = 0x180;
    g->left = 10;
    g->top = 10;
    g->right = 80;
    g->bottom = 26;
    g->text = new HMenuText();
    req->menus->Append(g);
    HReqOn(req);
    *field = g;
    return req;
}

std::string Text(HMenu* g)
{
    std::string s;
    for (int i = 0; i < g->text->text.Length(); ++i)
        s += char(g->text->text[i]);
    return s;
}

} // namespace

TEST_F(InputTest, BatchEndsAtTheFirstButtonChange)
{
    EXPECT_EQ(PrendMessages(1), 0);

    Queue(kMsgPointerMoved, 0, 30, 40);
    Queue(kMsgPointerMoved, 0, 31, 41);
    EXPECT_EQ(PrendMessages(1), -1); // only moves
    EXPECT_EQ(ReelX, 31);
    EXPECT_EQ(ReelY, 41);

    Queue(kMsgPointerMoved, 0, 50, 60, kQualShift | kQualOption);
    Queue(kMsgButton, kLeftPressed, 51, 61, kQualShift | kQualOption);
    Queue(kMsgPointerMoved, 0, 90, 90);
    EXPECT_GT(PrendMessages(1), 0);
    EXPECT_EQ(IntuiMessageCount(), 1); // the second move waits for the next poll
    EXPECT_EQ(BoutonG, 1);
    EXPECT_EQ(NewBoutonG, 1);
    EXPECT_EQ(changebouton, 1);
    EXPECT_EQ(ReelX, 51); // the press is seen where it happened
    EXPECT_EQ(ReelY, 61);
    EXPECT_EQ((std::vector<int>{shift, ctrl, alt}), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(HImage.device.Buttons & 7u, 1u);

    EXPECT_EQ(PrendMessages(0), -1);
    EXPECT_EQ(NewBoutonG, 0); // a new batch forgets the press
    EXPECT_EQ(BoutonG, 1);
    EXPECT_EQ(shift, 0);

    Queue(kMsgButton, kLeftReleased, 90, 90);
    EXPECT_GT(PrendMessages(0), 0);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(changebouton, -1);
    EXPECT_EQ(HImage.device.Buttons & 7u, 0u);

    // While a button is held, moves queued before the release are a batch of
    // their own: the last held position is seen before the release.
    Queue(kMsgButton, kLeftPressed, 10, 10);
    EXPECT_GT(PrendMessages(1), 0);
    Queue(kMsgPointerMoved, 0, 15, 18);
    Queue(kMsgPointerMoved, 0, 20, 25);
    Queue(kMsgButton, kLeftReleased, 20, 25);
    EXPECT_EQ(PrendMessages(0), -1);
    EXPECT_EQ(ReelX, 20);
    EXPECT_EQ(ReelY, 25);
    EXPECT_EQ(HImage.device.Buttons & 7u, 1u);
    EXPECT_GT(PrendMessages(0), 0);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(changebouton, -1);
}

TEST_F(InputTest, ButtonRulesAndInvertedClick)
{
    // A left press while the right button is held is ignored, and so its
    // release finds nothing to clear.
    Queue(kMsgButton, kRightPressed);
    PrendMessages(1);
    EXPECT_EQ(BoutonD, 1);
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(0);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(NewBoutonG, 0);
    EXPECT_EQ(changebouton, 0);
    Queue(kMsgButton, kRightReleased);
    PrendMessages(0);
    EXPECT_EQ(BoutonD, 0);
    EXPECT_EQ(changebouton, -2);

    // A press while the user is locked out releases the lock.
    HImage.userLock = 1;
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    EXPECT_EQ(HImage.userLock, 0);
    EXPECT_EQ(BoutonG, 1);
    Queue(kMsgButton, kLeftReleased);
    PrendMessages(0);

    // Inverted click: left clicks become right clicks until the mode ends.
    SetInvertMouseClick();
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    EXPECT_EQ(BoutonG, 0);
    EXPECT_EQ(BoutonD, 1);
    EXPECT_EQ(NewBoutonD, 1);
    EXPECT_EQ(sgInvertClick, 2);
    Queue(kMsgButton, kLeftReleased);
    PrendMessages(0);
    EXPECT_EQ(BoutonD, 0);
    EXPECT_EQ(changebouton, -2);
    EXPECT_EQ(sgInvertClick, 1); // armed again

    // A key release during the click ends the mode after it.
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    QueueKey(kVK_Space | kKeyReleased, 0);
    PrendMessages(0);
    EXPECT_EQ(sgInvertClick, -1);
    Queue(kMsgButton, kLeftReleased);
    PrendMessages(0);
    EXPECT_EQ(BoutonD, 0);
    EXPECT_EQ(sgInvertClick, 0);
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    EXPECT_EQ(BoutonG, 1);
}

TEST_F(InputTest, PointerMapsThroughTheProjectDisplay)
{
    cMultiProject project(400, 300, "page", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    MultiDisplay display;
    display.mPointerWrap = [](MultiDisplay*, double x, double y, double* px, double* py) {
        if (x >= 500)
            return 0;
        *px = (x - 100) / 2; // the page drawn at (100, 0), zoomed twice
        *py = y / 2;
        return 1;
    };
    project.mDisplays = &display;

    IntuiMessage* m = Queue(kMsgPointerMoved, 0, 121.5, 40.75);
    m->Device.Channels[cPointDevice::Pressure] = {1, 0.5};
    PrendMessages(1);
    EXPECT_EQ(ReelX, 121);
    EXPECT_EQ(ReelY, 40);
    EXPECT_EQ(FX, std::int32_t(10.75 * 65536));
    EXPECT_EQ(FY, std::int32_t(20.375 * 65536));
    EXPECT_EQ(X, 10);
    EXPECT_EQ(Y, 20);
    EXPECT_EQ(Pression, 127);
    EXPECT_DOUBLE_EQ(HImage.displayDevice.RawX, 10.75);

    // Off the display the project position keeps its last value.
    Queue(kMsgPointerMoved, 0, 600, 10);
    PrendMessages(1);
    EXPECT_EQ(ReelX, 600);
    EXPECT_EQ(X, 10);
    EXPECT_EQ(Pression, 255); // no pressure channel

    project.mDisplays = nullptr;
    MultiProject_SetCurrentDirect(nullptr);
}

TEST_F(InputTest, DirectionAndFadeFollowTheStroke)
{
    cMultiProject project(400, 300, "page", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);

    Queue(kMsgPointerMoved, 0, 100, 100);
    Queue(kMsgPointerMoved, 0, 200, 100); // to the right: angle 0
    PrendMessages(1);
    const cPointDevice& d = HImage.device;
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Direction].Value, 0.0);
    EXPECT_NEAR(d.Channels[cPointDevice::Orientation].Value, std::cos(std::numbers::pi / 4), 1e-12);
    Queue(kMsgPointerMoved, 0, 200, 50); // upwards: a quarter turn
    PrendMessages(1);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Direction].Value, 0.25);
    Queue(kMsgPointerMoved, 0, 200.5, 50); // under a pixel: kept
    PrendMessages(1);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Direction].Value, 0.25);
    EXPECT_EQ(d.Channels[cPointDevice::Speed].Present, 1);

    // Fade: 1 at the press, down by distance / 500 along the stroke, 0 after it.
    Queue(kMsgButton, kLeftPressed, 0, 0);
    PrendMessages(1);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Fade].Value, 1.0);
    Queue(kMsgPointerMoved, 0, 150, 200);
    PrendMessages(0);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Fade].Value, 0.5);
    Queue(kMsgPointerMoved, 0, 450, 600);
    PrendMessages(0);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Fade].Value, 0.0);
    Queue(kMsgButton, kLeftReleased, 450, 600);
    PrendMessages(0);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Fade].Value, 0.0);
    Queue(kMsgPointerMoved, 0, 10, 10);
    PrendMessages(1);
    EXPECT_DOUBLE_EQ(d.Channels[cPointDevice::Fade].Value, 1.0);

    MultiProject_SetCurrentDirect(nullptr);
}

TEST_F(InputTest, SpeedIsSampledAtMostEveryTenthOfASecond)
{
    cMultiProject project(400, 300, "page", 25.0, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(&project);
    const cPointDeviceChannel& speed = HImage.device.Channels[cPointDevice::Speed];

    Queue(kMsgPointerMoved, 0, 100, 100);
    PrendMessages(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Queue(kMsgPointerMoved, 0, 400, 100); // 300 pixels in at least 0.15 s, scale 60
    PrendMessages(1);
    const double measured = speed.Value;
    EXPECT_GT(measured, 0.0);
    EXPECT_LE(measured, 300 / 0.15 / 6000 + 1e-9);
    Queue(kMsgPointerMoved, 0, 700, 100); // too soon after the sample: kept
    PrendMessages(1);
    EXPECT_EQ(speed.Value, measured);
    EXPECT_EQ(speed.Present, 1);

    MultiProject_SetCurrentDirect(nullptr);
}

TEST_F(InputTest, KeysGoToTheFieldTheHookOrNowhere)
{
    HImage.keyboardHook = RecordKey;
    sgKeys.clear();

    QueueKey(kVK_ANSI_A, L'a', kQualControl);
    EXPECT_GT(PrendMessages(1), 0);
    ASSERT_EQ(sgKeys.size(), 1u);
    EXPECT_EQ(sgKeys[0].code, kVK_ANSI_A);
    EXPECT_EQ(sgKeys[0].text, "a");
    EXPECT_EQ(sgKeys[0].qualifiers, int(kQualControl));
    EXPECT_EQ(sgKeys[0].held, 0);
    EXPECT_EQ(sgKeyboardIsDown, 1);

    // With a button held the hook is told so.
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    QueueKey(kVK_ANSI_A | kKeyReleased, 0);
    PrendMessages(0);
    ASSERT_EQ(sgKeys.size(), 2u);
    EXPECT_EQ(sgKeys[1].held, 1);
    EXPECT_EQ(sgKeyboardIsDown, 0);
    Queue(kMsgButton, kLeftReleased);
    PrendMessages(0);

    // An open text field takes the key; a capturing requester stops it.
    HMenu* field = nullptr;
    HReq* req = PanelWithField(100, 100, &field);
    HImage.activeMenu = field;
    HImage.activeReq = req;
    QueueKey(kVK_ANSI_S, L's');
    PrendMessages(1);
    HImage.activeMenu = nullptr;
    HImage.activeReq = nullptr;
    HImage.lockReq = req;
    QueueKey(kVK_ANSI_S, L's');
    PrendMessages(1);
    HImage.lockReq = nullptr;
    EXPECT_EQ(sgKeys.size(), 2u);

    // With the display locked, keys are swallowed and the space bar ends the lock.
    HImage.displayLock = 1;
    QueueKey(kVK_ANSI_S, L's');
    PrendMessages(1);
    EXPECT_EQ(HImage.displayLock, 1);
    QueueKey(kVK_Space, L' ');
    PrendMessages(1);
    EXPECT_EQ(HImage.displayLock, 0);
    EXPECT_EQ(sgKeys.size(), 2u);

    // A key while the user is locked out only releases the lock.
    HImage.userLock = 1;
    QueueKey(kVK_ANSI_S, L's');
    PrendMessages(1);
    EXPECT_EQ(HImage.userLock, 0);
    EXPECT_EQ(sgKeyboardIsDown, 0);
    EXPECT_EQ(sgKeys.size(), 2u);
}

TEST_F(InputTest, WheelStepsTheOpenFieldOrTheTool)
{
    HMenu* field = nullptr;
    HReq* req = PanelWithField(100, 100, &field);
    field->text->text = cWString(L"12");
    HImage.activeMenu = field;
    HImage.activeReq = req;

    QueueWheel(1);
    PrendMessages(1);
    EXPECT_EQ(Text(field), "13");
    QueueWheel(-2);
    QueueWheel(-1);
    Queue(kMsgWheel, 0, 10, 10, kQualShift)->WheelY = -1; // shift steps by ten
    PrendMessages(1);
    EXPECT_EQ(Text(field), "1"); // 13 - 1 - 1 - 10

    QueueWheel(0);
    PrendMessages(1);
    EXPECT_EQ(Text(field), "1");

    // Not while a button is held.
    Queue(kMsgButton, kLeftPressed);
    PrendMessages(1);
    QueueWheel(1);
    PrendMessages(0);
    EXPECT_EQ(Text(field), "1");
    Queue(kMsgButton, kLeftReleased);
    PrendMessages(0);

    // Without an open field the tool grows and shrinks.
    static std::vector<int> steps;
    steps.clear();
    NewTool tool;
    FillDefaultTool(&tool);
    tool.IncreaseTool = [](ToolContext*, int big) { steps.push_back(1 + big); };
    tool.DecreaseTool = [](ToolContext*, int big) { steps.push_back(-1 - big); };
    HImage.CurrentTool = &tool;
    HImage.activeMenu = nullptr;
    HImage.activeReq = nullptr;
    QueueWheel(3);
    QueueWheel(-1);
    PrendMessages(1);
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));

    // Over a panel's slider the wheel steps the slider by one, up to the
    // right, reported as a drag is; the tool stays. Beside it, the tool steps.
    static std::vector<int> moves;
    moves.clear();
    HMenu* slider = AllocSliderButton(
        req, 7, 10, 40, 130, 16, 256, 1, 10, 0, 0, 0, nullptr,
        [](HReq*, HMenu* g, void*) {
            moves.push_back(g->slider->posX);
            return 0;
        },
        [](HReq*, HMenu*, void*) {
            moves.push_back(-1);
            return 0;
        },
        0);
    ASSERT_NE(slider, nullptr);
    steps.clear();
    ReelX = std::int16_t(req->left + 60);
    ReelY = std::int16_t(req->top + 48);
    QueueWheel(1);
    QueueWheel(-1);
    QueueWheel(-1);
    PrendMessages(1);
    EXPECT_EQ(moves, (std::vector<int>{11, -1, 10, -1, 9, -1}));
    EXPECT_EQ(slider->slider->posX, 9);
    EXPECT_TRUE(steps.empty());
    // At its end it moves no further, and the step is not the tool's either.
    slider->slider->posX = 255;
    moves.clear();
    QueueWheel(1);
    PrendMessages(1);
    EXPECT_TRUE(moves.empty());
    // Beside it on the panel the step is the panel's: the tool stays too.
    ReelY = std::int16_t(req->top + 80);
    QueueWheel(1);
    PrendMessages(1);
    EXPECT_TRUE(steps.empty());
    // Over the panel's closed number field, the field steps; the tool stays.
    field->text->text = cWString(L"12");
    ReelX = std::int16_t(req->left + 40);
    ReelY = std::int16_t(req->top + 18);
    QueueWheel(1);
    QueueWheel(-1);
    QueueWheel(-1);
    PrendMessages(1);
    EXPECT_EQ(Text(field), "11");
    EXPECT_TRUE(steps.empty());
    // A gadget that passes the wheel on (a display window's page) and the
    // desktop beside the panels: the tool.
    AIPassWheel(req, 7);
    slider->slider->posX = 100;
    ReelX = std::int16_t(req->left + 60);
    ReelY = std::int16_t(req->top + 48);
    QueueWheel(1);
    ReelY = std::int16_t(req->bottom + 40);
    QueueWheel(-1);
    PrendMessages(1);
    EXPECT_EQ(steps, (std::vector<int>{1, -1}));
    EXPECT_EQ(slider->slider->posX, 100);
    HImage.CurrentTool = nullptr;
}

TEST(NumberStep, StepsTheNumberBeforeTheCursor)
{
    struct Case {
        const wchar_t* text;
        int cursor, big, down;
        const char* result;
        int changed, newCursor;
    };
    const Case cases[] = {
        {L"12", -1, 0, 0, "13", 1, 2},
        {L"12", -1, 1, 1, "2", 1, 1},
        {L"-3", -1, 0, 1, "-4", 1, 2},
        {L"+9", -1, 0, 0, "10", 1, 2},
        {L"1.25", -1, 0, 0, "1.26", 1, 4},
        {L"1.25", -1, 1, 1, "1.15", 1, 4},
        {L"7.", -1, 0, 0, "8", 1, 1},
        {L"12px", 2, 0, 0, "13px", 1, 2}, // the text after the cursor is kept
        {L"12px", -1, 0, 0, "12px", 0, -1},
        {L"1.2.3", -1, 0, 0, "1.2.3", 0, -1},
        {L"", -1, 0, 0, "", 0, -1},
        // Too large to step: left as it is.
        {L"99999999999999999999", -1, 0, 0, "99999999999999999999", 0, -1},
        {L"9223372036854775807", -1, 0, 0, "9223372036854775807", 0, -1},
        {L"9223372036854775806", -1, 0, 0, "9223372036854775807", 1, 19},
    };
    for (const Case& c : cases) {
        HMenu g{};
        HMenuText t;
        g.text = &t;
        t.text = cWString(c.text);
        t.cursor = c.cursor;
        EXPECT_EQ(CrementeMenuInt(nullptr, &g, c.big, c.down), c.changed) << c.result;
        EXPECT_EQ(Text(&g), c.result);
        EXPECT_EQ(t.cursor, c.newCursor) << c.result;
        g.text = nullptr;
    }
    {
        // As many decimals as typed, however many that is.
        std::wstring many = L"0." + std::wstring(300, L'0') + L"1";
        HMenu g{};
        HMenuText t;
        g.text = &t;
        t.text = cWString(many.c_str());
        EXPECT_EQ(IncrementeMenuInt(nullptr, &g, 0), 1);
        std::string expect = "0.";
        expect.append(300, '0').push_back('2');
        EXPECT_EQ(Text(&g), expect);
        g.text = nullptr;
    }
    HMenu g{};
    HMenuText t;
    g.text = &t;
    t.text = cWString(L"5");
    t.options = kTextReadOnly;
    EXPECT_EQ(IncrementeMenuInt(nullptr, &g, 0), 0);
    g.text = nullptr;
}

TEST_F(InputTest, DroppedFilesAreOfferedToTheRequesterUnderThePointer)
{
    struct Seen {
        int count = 0;
        int id = -1;
        double x = 0, y = 0;
        int qualifiers = 0;
        std::vector<std::string> files;
        int answer = 42;
    };
    static Seen seen;
    seen = Seen();
    HMenu* field = nullptr;
    HReq* req = PanelWithField(100, 100, &field);
    req->messageFunction = [](HReq*, int msg, void* data) -> int {
        if (msg != 218)
            return 0;
        auto* drop = static_cast<AIDropMsg*>(data);
        ++seen.count;
        seen.id = drop->gadget.id;
        seen.x = drop->gadget.x;
        seen.y = drop->gadget.y;
        seen.qualifiers = drop->gadget.qualifiers;
        for (const char* f = drop->files; *f; f += std::strlen(f) + 1)
            seen.files.push_back(f);
        return seen.answer;
    };

    // Over the field, through the window system's drop events.
    Queue(kMsgPointerMoved, 0, req->left + 15, req->top + 12, kQualControl);
    PrendMessages(1);
    const char* paths[] = {"/tmp/a b.png", "/tmp/c.vlm"};
    HeadlessDropFiles(paths, 2);
    while (WindowSystemHasEvents())
        PumpOneEvent(0);
    ASSERT_EQ(IntuiMessageCount(), 1);
    EXPECT_GT(PrendMessages(1), 0);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.id, 5);
    EXPECT_DOUBLE_EQ(seen.x, 5);
    EXPECT_DOUBLE_EQ(seen.y, 2);
    EXPECT_EQ(seen.files, (std::vector<std::string>{"/tmp/a b.png", "/tmp/c.vlm"}));

    // Outside every requester nobody is asked.
    Queue(kMsgPointerMoved, 0, 900, 700);
    PrendMessages(1);
    HeadlessDropFiles(paths, 1);
    while (WindowSystemHasEvents())
        PumpOneEvent(0);
    PrendMessages(1);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(IntuiMessageCount(), 0);
}

TEST(DroppedName, QuotesAndTrailingBlanks)
{
    struct Case {
        const char* in;
        const char* path;
    };
    const Case cases[] = {
        {"/a/b.png", "/a/b.png"},
        {"\"/a/my file.png\" ", "/a/my file.png"},
        {"\"/a/x.png\"", "/a/x.png"},
        {"/a/y.png  ", "/a/y.png  "},
        {"\"", ""},
    };
    for (const Case& c : cases) {
        std::string buffer = c.in;
        char* restore = nullptr;
        char* path = DroppedFileName(buffer.data(), &restore);
        EXPECT_STREQ(path, c.path) << c.in;
        if (restore)
            *restore = '"';
        EXPECT_EQ(buffer, c.in);
    }
}
