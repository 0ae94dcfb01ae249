// Requesters of plug-ins, on the headless screen: opening, messages, gadgets,
// drawing and pixels.
#include "hostfixture.h"

#include "pluginhost/plugreq.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiaddbutton.h"
#include "requester/aimessage.h"
#include "tests/requester/headlessscreen.h"
#include "raster/pointdevice.h"

namespace {

struct Received {
    int message;
    std::vector<intptr_t> words;
};

std::vector<Received> sgReceived;
// Set: the plug-in closes its requester when it is told it opened.
bool sgCloseOnOpen = false;
FakeRecord* sgRecord = nullptr;

int Messages(PIFilter*, int message, void* req, intptr_t* data)
{
    std::vector<intptr_t> words;
    if (data)
        words.assign(data, data + 11);
    sgReceived.push_back({message, words});
    if (message == kPIMsgOpened && sgCloseOnOpen)
        sgRecord->Call(kPICloseReq, {reinterpret_cast<intptr_t>(req)});
    return 1;
}

class PlugReq : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        OpenHeadlessScreen();
        sgReceived.clear();
        sgCloseOnOpen = false;
        sgRecord = &record;
    }
    void TearDown() override
    {
        CloseHeadlessScreen();
        HostTest::TearDown();
    }
    // A requester of 200 x 100 sending to Messages.
    HReq* Open(intptr_t flags = 0)
    {
        return reinterpret_cast<HReq*>(record.Call(
            kPIOpenReqEx, {200, 100, 50, 60, flags, Word("plug-in panel"), reinterpret_cast<intptr_t>(Messages)}));
    }
    FakeRecord record;
};

} // namespace

TEST_F(PlugReq, OpeningSendsTheAreaAndMessagesGoToTheGivenFunction)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(sgReceived.size(), 1u);
    EXPECT_EQ(sgReceived[0].message, kPIMsgOpened);
    EXPECT_EQ(sgReceived[0].words[2], 200);
    EXPECT_EQ(sgReceived[0].words[3], 100);

    intptr_t info[8] = {kPIReqInfo, reinterpret_cast<intptr_t>(req)};
    EXPECT_EQ(VLPICallBack(record.Filter(), kPIReqCmd, info), 1);
    EXPECT_EQ(info[4], 200);
    EXPECT_EQ(info[5], 100);

    // A pen press without pressure: 255; the release carries 0.
    cPointDevice device;
    AIGadgetMsg press{};
    press.id = 7;
    press.x = 3.5;
    press.y = 4;
    press.buttons = 1;
    press.device = &device;
    press.qualifiers = 2;
    AIMessageFonc(req, kAIMsgGadgetDown, &press);
    AIMessageFonc(req, kAIMsgGadgetUp, &press);
    device.Channels[cPointDevice::Pressure] = {1, 0.0};
    AIMessageFonc(req, kAIMsgGadgetTrack, &press);
    ASSERT_EQ(sgReceived.size(), 4u);
    EXPECT_EQ(sgReceived[1].message, 200);
    EXPECT_EQ(sgReceived[1].words[0], 7);
    EXPECT_EQ(sgReceived[1].words[1], 3);
    EXPECT_EQ(sgReceived[1].words[4], 255);
    EXPECT_EQ(sgReceived[1].words[6], 1);
    EXPECT_EQ(sgReceived[1].words[7], 3 * 65536 + 32768);
    EXPECT_EQ(sgReceived[2].message, 201);
    EXPECT_EQ(sgReceived[2].words[4], 0);
    EXPECT_EQ(sgReceived[3].message, 202);
    EXPECT_EQ(sgReceived[3].words[4], 0);

    // Keys: F5 is function key 5 and the toolkit gets 0; "a" is a character.
    AIKeyMsg f5{cWString(), 0, 96};
    EXPECT_EQ(AIMessageFonc(req, kAIMsgKey, &f5), 0);
    AIKeyMsg a{cWString(L"a"), 0, 0};
    EXPECT_EQ(AIMessageFonc(req, kAIMsgKey, &a), 1);
    AIKeyMsg none{cWString(), 0, 55};
    AIMessageFonc(req, kAIMsgKey, &none);
    ASSERT_EQ(sgReceived.size(), 6u);
    EXPECT_EQ(sgReceived[4].message, kPIMsgFunctionKey);
    EXPECT_EQ(sgReceived[4].words[0], 5);
    EXPECT_EQ(sgReceived[5].message, kPIMsgChar);
    EXPECT_EQ(sgReceived[5].words[0], 'a');
    EXPECT_EQ(AIMessageFonc(req, 9999, nullptr), 1);

    // Closing: the place, the quit flag, then nothing more.
    EXPECT_EQ(record.Call(kPICloseReq, {reinterpret_cast<intptr_t>(req)}), 0);
    ASSERT_EQ(sgReceived.back().message, kPIMsgClosing);
    EXPECT_EQ(sgReceived.back().words[2], 200);
    EXPECT_EQ(sgReceived.back().words[4], 0);
    // A closed requester: the checked sub-codes answer 0, "to back" 1.
    EXPECT_EQ(VLPICallBack(record.Filter(), kPIReqCmd, info), 0);
    intptr_t back[4] = {kPIReqToBack, reinterpret_cast<intptr_t>(req)};
    EXPECT_EQ(VLPICallBack(record.Filter(), kPIReqCmd, back), 1);
}

TEST_F(PlugReq, AModalRequesterAnswersZeroOnceClosed)
{
    sgCloseOnOpen = true;
    EXPECT_EQ(Open(kPIReqModal), nullptr);
    ASSERT_EQ(sgReceived.size(), 2u);
    EXPECT_EQ(sgReceived[1].message, kPIMsgClosing);
}

TEST_F(PlugReq, GadgetsByFlags)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    intptr_t const r = reinterpret_cast<intptr_t>(req);
    // A vertical separator wins over a popup and answers 0.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddButton, r, 5, 5, 10, 40, 3, kPIGadgetVSeparator | kPIGadgetPopup,
                                       Word("x")}),
              0);
    EXPECT_EQ(AIGetButtonType(req, 3), kButtonTypeVSeparator);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddButton, r, 5, 5, 60, 0, 4, kPIGadgetAction | 1, Word("Go")}), 1);
    EXPECT_EQ(AIGetButtonType(req, 4), kButtonTypeAction);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddButton, r, 5, 30, 60, 0, 5, kPIGadgetStat | kPIGadgetSelected,
                                       Word("On")}),
              1);
    EXPECT_EQ(AIGetCheckBox(req, 5), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddButton, r, 5, 60, 60, 0, 6, 0, Word("Plain")}), 1);
    EXPECT_EQ(AIGetButtonType(req, 6), kButtonTypePlain);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, r, 5, 0, 0}), 0);
    EXPECT_EQ(AIGetCheckBox(req, 5), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, r, 99, 0, 0}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqButtonInfo, r, 4, Word("help")}), 1);
    EXPECT_GT(record.Call(kPIReqCmd, {kPIReqTextLength, 0, Word("abc"), 3}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {7, r}), 0);
    // A popup without items answers -1.
    EXPECT_EQ(record.Call(kPIPopup, {0, 0, 0}), -1);
}

TEST_F(PlugReq, DrawingIsClippedToTheDrawingArea)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    intptr_t const r = reinterpret_cast<intptr_t>(req);
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRectangle, r, -10, -10, 5, 5, 0, intptr_t(red)}), 1);
    std::vector<Pixel> pixels(8 * 8, 0);
    EXPECT_EQ(record.Call(kPIReadReqData, {Word(pixels.data()), 0, 0, 8, 8, 0, r}), 1);
    EXPECT_EQ(pixels[0], red);
    EXPECT_EQ(pixels[5 * 8 + 5], red);
    EXPECT_NE(pixels[6 * 8 + 6], red);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRectangle, r, 300, 0, 400, 5, 0, intptr_t(red)}), 0);

    // Written pixels come back; the part outside the area is left out.
    std::vector<Pixel> block(4 * 4, nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(record.Call(kPIWriteReqData, {Word(block.data()), 198, 98, 4, 4, 0, r}), 1);
    std::vector<Pixel> back(2 * 2, 0);
    EXPECT_EQ(record.Call(kPIReadReqData, {Word(back.data()), 198, 98, 2, 2, 0, r}), 1);
    EXPECT_EQ(back[3], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(record.Call(kPIWriteReqData, {Word(block.data()), 0, 0, 0, 4, 0, r}), 0);

    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqText, r, Word("Text"), 4, 10, 0, intptr_t(red), 0}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqTextClip, r, Word("Clip"), -20, -5, 2, 0, 0, 0, 0, 300, 300}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAADraw, r, 0, 0, 50 * 65536, 30 * 65536, 1, 1, 0, intptr_t(red), 0, 0,
                                       199, 99}),
              1);
}
