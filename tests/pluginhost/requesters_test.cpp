// Requesters of plug-ins, on the headless screen: opening, messages, gadgets,
// drawing and pixels.
#include "hostfixture.h"

#include "pluginhost/pikeys.h"
#include "pluginhost/plugreq.h"
#include "platform/pointerstate.h"
#include "raster/pointdevice.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/gadgetsenders.h"
#include "requester/hmenu.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"

#include <algorithm>

namespace {

// One call of Messages, kept so that a test can look at it after the host call has returned. The
// words are copied out of the host's block, and the vector stays empty when the message came
// without one.
struct Received {
    int message;
    std::vector<intptr_t> words;
};

// Messages is a plain function that gets no pointer to the test, so what it hears goes here,
// oldest first. SetUp empties the list; a test that wants to count from zero later clears it
// itself.
std::vector<Received> sgReceived;
// Set: the plug-in closes its requester when it is told it opened.
bool sgCloseOnOpen = false;
// Points at the record of the running test, set in SetUp, so that Messages can call the host in
// its turn.
FakeRecord* sgRecord = nullptr;

// Reads the whole block the interface promises, whatever the message.
int Messages(PIFilter*, int message, void* req, intptr_t* data)
{
    std::vector<intptr_t> words;
    if (data)
        words.assign(data, data + kPIMsgWords);
    // Recorded before the close below, which calls this function again with the closing message.
    // The list then reads opened, closing, the order AModalRequesterAnswersZeroOnceClosed relies
    // on.
    sgReceived.push_back({message, words});
    if (message == kPIMsgOpened && sgCloseOnOpen)
        sgRecord->Call(kPICloseReq, {reinterpret_cast<intptr_t>(req)});
    return 1;
}

// A headless screen, an empty message list and a record for each test. Requesters, input and hooks
// are global to the process, so TearDown has to put them back for the next test.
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
        // The hooks go first, so nothing that happens while the requesters close can reach lambdas
        // a test installed. The requesters in turn are closed while the headless screen is still
        // there.
        SetToolkitHooks(cToolkitHooks());
        CloseAllRequesters(); // as at shut-down: a requester's user data goes with its last message
        CloseHeadlessScreen();
        // A test may leave keys or pointer events it queued unread. They are dropped here together
        // with the button state and the keyboard string, or the next test's request would take
        // them as its own input.
        FlushHeadlessInput();
        BoutonG = BoutonD = 0;
        GetKeyboardString();
        HostTest::TearDown();
    }
    // A requester of 200 x 100 sending to Messages.
    HReq* Open(intptr_t flags = 0)
    {
        // The host answers with the requester's address as a word, so an answer of 0 becomes a
        // null pointer. Messages already runs inside this call, which is why flags such as
        // sgCloseOnOpen must be set before Open.
        return reinterpret_cast<HReq*>(record.Call(
            kPIOpenReqEx, {200, 100, 50, 60, flags, Word("plug-in panel"), reinterpret_cast<intptr_t>(Messages)}));
    }
    // Sub-code 10 for the requester; the answer.
    intptr_t Add(HReq* req, int id, intptr_t flags, char const* label, int w = 60, int h = 0)
    {
        // The words after the requester are x, y, width, height, id, flags and label. Every gadget
        // lands at 10, 10, so they lie on top of each other and the tests find them by id, not by
        // place.
        return record.Call(kPIReqCmd, {kPIReqAddButton, Word(req), 10, 10, w, h, id, flags, Word(label)});
    }
    FakeRecord record;
};

// Queues one key event per byte with its character and no key code of its own. The text has to be
// plain ASCII, since a UTF-8 sequence would arrive as several characters. It must be queued before
// the request that reads it.
void Type(char const* text)
{
    for (char const* c = text; *c; ++c)
        nQueued::Key(0x00, wchar_t(*c));
}

void Return()
{
    nQueued::Key(0x24, 13);
}

} // namespace

// Follows one requester from opening to after its close. The message list is not cleared on the
// way, so the sizes add up: 1 after opening, 4 after three gadget messages, 6 after the keys.
TEST_F(PlugReq, OpeningSendsTheAreaAndMessagesGoToTheGivenFunction)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(sgReceived.size(), 1u);
    EXPECT_EQ(sgReceived[0].message, kPIMsgOpened);
    EXPECT_EQ(sgReceived[0].words[2], 200);
    EXPECT_EQ(sgReceived[0].words[3], 100);
    // The words past the place and size are zero.
    EXPECT_EQ(std::count(sgReceived[0].words.begin() + 4, sgReceived[0].words.end(), 0), kPIMsgWords - 4);

    // The host writes its answer into the array it is given, so the test keeps the array and calls
    // the dispatcher itself. Words 0 and 1 still hold the sub-code and the requester when the same
    // array is sent again after the close.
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
    // The message holds a pointer to the device, so this change shows in the track message without
    // touching press. The press and release above were sent while the channel was still at its
    // default.
    device.Channels[cPointDevice::Pressure] = {1, 0.0};
    AIMessageFonc(req, kAIMsgGadgetTrack, &press);
    ASSERT_EQ(sgReceived.size(), 4u);
    EXPECT_EQ(sgReceived[1].message, 200);
    EXPECT_EQ(sgReceived[1].words[0], 7);
    // The position goes twice: word 1 has the whole part, 3 for 3.5, and word 7 the same x as
    // 16.16 fixed point, 3.5 × 65536 = 229376.
    EXPECT_EQ(sgReceived[1].words[1], 3);
    EXPECT_EQ(sgReceived[1].words[4], 255);
    EXPECT_EQ(sgReceived[1].words[6], 1);
    EXPECT_EQ(sgReceived[1].words[7], 3 * 65536 + 32768);
    EXPECT_EQ(sgReceived[2].message, 201);
    EXPECT_EQ(sgReceived[2].words[4], 0);
    EXPECT_EQ(sgReceived[3].message, 202);
    EXPECT_EQ(sgReceived[3].words[4], 255); // a held gadget's pressure 0 goes as full

    // Keys: F5 is function key 5 and the toolkit gets 0; "a" is a character.
    AIKeyMsg f5{cWString(), 0, 96};
    EXPECT_EQ(AIMessageFonc(req, kAIMsgKey, &f5), 0);
    AIKeyMsg a{cWString(L"a"), 0, 0};
    EXPECT_EQ(AIMessageFonc(req, kAIMsgKey, &a), 1);
    AIKeyMsg none{cWString(), 0, 55};
    AIMessageFonc(req, kAIMsgKey, &none);
    // Three keys were sent but only two messages were added: a key with neither a character nor a
    // function key number, like code 55 here, does not reach the plug-in.
    ASSERT_EQ(sgReceived.size(), 6u);
    EXPECT_EQ(sgReceived[4].message, kPIMsgFunctionKey);
    EXPECT_EQ(sgReceived[4].words[0], 5);
    EXPECT_EQ(sgReceived[5].message, kPIMsgChar);
    EXPECT_EQ(sgReceived[5].words[0], 'a');
    // A message number outside the ones used above, with a null block, is answered 1.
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

// The test gets no chance to act until Open returns, so the plug-in's own function has to close
// the requester. Open sends the opened message, Messages asks for the close, is called again with
// the closing message, and the open call then answers 0 instead of an address that is already
// gone.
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
    // An answer of 0 does not mean that nothing happened: the check box is off afterwards. The
    // unknown id 99 below answers 0 too, so the gadget's state has to be read to tell the two
    // apart.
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
    // The corners are inclusive and the negative part is cut off, so the red covers 0 to 5 both
    // ways. In the 8 x 8 copy, pixel (5, 5) at index 45 is red and (6, 6) at index 54 is not.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRectangle, r, -10, -10, 5, 5, 0, intptr_t(red)}), 1);
    std::vector<Pixel> pixels(8 * 8, 0);
    EXPECT_EQ(record.Call(kPIReadReqData, {Word(pixels.data()), 0, 0, 8, 8, 0, r}), 1);
    EXPECT_EQ(pixels[0], red);
    EXPECT_EQ(pixels[5 * 8 + 5], red);
    EXPECT_NE(pixels[6 * 8 + 6], red);
    // Starts at x 300 in an area 200 wide, so clipping leaves nothing and the answer is 0 rather
    // than 1.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRectangle, r, 300, 0, 400, 5, 0, intptr_t(red)}), 0);

    // Written pixels come back; the part outside the area is left out.
    std::vector<Pixel> block(4 * 4, nPixel::Make(255, 1, 2, 3));
    // At 198, 98 only the upper left 2 x 2 of the 4 x 4 block fits into 200 x 100. The read below
    // takes just that corner, and its last pixel, back[3], is (199, 99), the last one of the area.
    EXPECT_EQ(record.Call(kPIWriteReqData, {Word(block.data()), 198, 98, 4, 4, 0, r}), 1);
    std::vector<Pixel> back(2 * 2, 0);
    EXPECT_EQ(record.Call(kPIReadReqData, {Word(back.data()), 198, 98, 2, 2, 0, r}), 1);
    EXPECT_EQ(back[3], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(record.Call(kPIWriteReqData, {Word(block.data()), 0, 0, 0, 4, 0, r}), 0);

    // For this call and the two after it only the answer is checked, not the pixels. The line's
    // end point is given as 16.16, hence the factors of 65536, and its clip ends at 199, 99, the
    // last pixel inside.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqText, r, Word("Text"), 4, 10, 0, intptr_t(red), 0}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqTextClip, r, Word("Clip"), -20, -5, 2, 0, 0, 0, 0, 300, 300}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAADraw, r, 0, 0, 50 * 65536, 30 * 65536, 1, 1, 0, intptr_t(red), 0, 0,
                                       199, 99}),
              1);
}

TEST_F(PlugReq, GadgetKindsComeFromTheToolkit)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    struct Case {
        intptr_t flags;
        intptr_t answer;
        int type;
    };
    // Rows with two flags show which one wins: a frame over inverting, inverting over dialog,
    // while popup and flat together make a kind of their own. Ids are handed out from 20 in table
    // order and the checks below use 24, 27 and 28, so a new row belongs at the end, and there may
    // be no more than 20 rows before id 40 is reached.
    Case const cases[] = {
        {kPIGadgetFrame | kPIGadgetInvert, 1, kButtonTypeFrame},
        {kPIGadgetHSeparator, 0, kButtonTypeHSeparator},
        {kPIGadgetPopup, 1, kButtonTypePopup},
        {kPIGadgetPopup | kPIGadgetFlat, 1, kButtonTypePopupFlat},
        {kPIGadgetInvert | kPIGadgetDialog, 1, kButtonTypeInvert},
        {kPIGadgetText2, 1, kButtonTypeText},
        {kPIGadgetDialog, 1, kButtonTypeDialog},
        {kPIGadgetDrag | kPIGadgetSelected, 1, kButtonTypeDrag},
        {kPIGadgetCheckBox | kPIGadgetSelected, 1, kButtonTypeCheckBox},
        {kPIGadgetMiniSlider, 1, kButtonTypeMiniSlider},
        {kPIGadgetFlat, 1, kButtonTypeFlat},
    };
    int id = 20;
    for (Case const& c : cases) {
        EXPECT_EQ(Add(req, id, c.flags, "label"), c.answer) << c.flags;
        // The type is looked up as well because the answer alone is not enough: the horizontal
        // separator answers 0 and is still made.
        EXPECT_EQ(AIGetButtonType(req, id), c.type) << c.flags;
        ++id;
    }
    // An id in use: the toolkit makes nothing, the answer is 0.
    EXPECT_EQ(Add(req, 20, 0, "again"), 0);
    EXPECT_EQ(AIGetButtonType(req, 20), kButtonTypeFrame);
    // The inverting dialog button takes the scheme's dialog colour; the drag
    // button and the check box are selected at once.
    HMenu const* invert = ChercheBoutonReq(req, 24);
    ASSERT_NE(invert, nullptr);
    EXPECT_TRUE(invert->kind & kMenuOwnColour);
    EXPECT_EQ(invert->colour, AIGUIColor()->mGadgetDialog);
    EXPECT_EQ(AIGetCheckBox(req, 27), 1);
    EXPECT_EQ(AIGetCheckBox(req, 28), 1);

    // Modes: repeat wins over immediate; quiet and right button as their bits.
    EXPECT_EQ(Add(req, 40, kPIGadgetRepeat | kPIGadgetImmediate | kPIGadgetQuiet, "r"), 1);
    HMenu const* g = ChercheBoutonReq(req, 40);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->kind & kMenuRepeat);
    EXPECT_FALSE(g->kind & kMenuImmediate);
    EXPECT_TRUE(g->kind & kMenuQuiet);
    EXPECT_FALSE(g->kind & kMenuRightButton);
    // The new flags replace the old modes instead of adding to them: repeat and quiet, not named
    // here, are cleared, and immediate now holds because repeat no longer overrides it.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqButtonFlags, Word(req), 40, kPIGadgetImmediate | kPIGadgetRightButton,
                                       Word("ignored")}),
              0);
    g = ChercheBoutonReq(req, 40);
    EXPECT_FALSE(g->kind & kMenuRepeat);
    EXPECT_TRUE(g->kind & kMenuImmediate);
    EXPECT_FALSE(g->kind & kMenuQuiet);
    EXPECT_TRUE(g->kind & kMenuRightButton);
    EXPECT_STREQ(g->label, "r"); // sub-code 35 drops the text
    // A frame answers 1 unchanged; a new text becomes the label.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, Word(req), 20, kPIGadgetSelected, Word("x")}), 1);
    EXPECT_STREQ(ChercheBoutonReq(req, 20)->label, "label");
    // The answer is 0 although both parts of the change took effect, the state and the label.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, Word(req), 28, 0, Word("off")}), 0);
    EXPECT_EQ(AIGetCheckBox(req, 28), 0);
    EXPECT_STREQ(ChercheBoutonReq(req, 28)->label, "off");

    // Labels are text, never formats; help texts are kept.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqButtonName, Word(req), 40, Word("%s%n%d"), 1}), 1);
    // As a printf format, %n would write through an argument that was never passed; the label has
    // to come back character for character.
    EXPECT_STREQ(ChercheBoutonReq(req, 40)->label, "%s%n%d");
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqButtonInfo, Word(req), 40, Word("help")}), 1);
    EXPECT_STREQ(ChercheBoutonReq(req, 40)->info, "help");
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRemoveButton, Word(req), 40}), 0);
    // The removal answers 0, so it is this type of -1, for an id that no longer exists, that shows
    // the gadget has gone.
    EXPECT_EQ(AIGetButtonType(req, 40), -1);

    // The title and the size of the requester.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqSetTitle, Word(req), Word("renamed")}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqResize, Word(req), 40, 50, 260, 140}), 1);
    intptr_t info[8] = {kPIReqInfo, Word(req)};
    EXPECT_EQ(VLPICallBack(record.Filter(), kPIReqCmd, info), 1);
    EXPECT_EQ(info[2], 40);
    EXPECT_EQ(info[3], 50);
    EXPECT_EQ(info[4], 260);
    EXPECT_EQ(info[5], 140);
}

TEST_F(PlugReq, TextFields)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    intptr_t const r = Word(req);
    // The bytes C3 A9 are one character in UTF-8. The field holds wide text, so the text is
    // converted on the way in and back again when it is read.
    EXPECT_EQ(Add(req, 5, kPIGadgetText | kPIGadgetLocked, "h\xc3\xa9llo", 120), 1);
    char buffer[16];
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqGetString, r, 5, Word(buffer), sizeof buffer}), 1);
    EXPECT_STREQ(buffer, "h\xc3\xa9llo");
    // A small buffer keeps whole characters.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqGetString, r, 5, Word(buffer), 3}), 1);
    EXPECT_STREQ(buffer, "h");
    HMenu const* g = ChercheBoutonReq(req, 5);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->text, nullptr);
    EXPECT_TRUE(g->text->options & kTextReadOnly);

    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutString, r, 5, Word("42")}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutStringUnit, r, 5, Word("px")}), 1);
    // The unit is kept beside the text and is not part of it: the field reads 42, not 42px.
    EXPECT_EQ(AIGetTextButton(req, 5), cWString(L"42"));
    EXPECT_EQ(g->text->unit, cWString(L"px"));
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutString, r, 99, Word("x")}), 0);

    // Opening it for editing unlocks it; a text is set first.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, r, 5, kPIGadgetEdit, Word("edit")}), 1);
    EXPECT_EQ(HImage.activeMenu, ChercheBoutonReq(req, 5));
    EXPECT_FALSE(g->text->options & kTextReadOnly);
    EXPECT_EQ(AIGetTextButton(req, 5), cWString(L"edit"));
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeButton, r, 5, kPIGadgetLocked, 0}), 1);
    EXPECT_TRUE(g->text->options & kTextReadOnly);
}

TEST_F(PlugReq, SlidersAndTabsReportAsTheToolkitSends)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    intptr_t const r = Word(req);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddSlider, r, 5, 5, 150, 16, 9, 0, 100, 10, 20, 0, 0, 0}), 1);
    EXPECT_EQ(AIGetButtonType(req, 9), kButtonTypeSlider);
    // Moves the value from 20 to 35, so the 35 in both messages below proves that they carry the
    // slider's present state and not the one it was made with.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeSlider, r, 9, 100, 10, 35, 0, 0, 0}), 1);
    sgReceived.clear();
    // The toolkit's own callbacks are called directly, in the order of a drag, without any pointer
    // input.
    AIMoveSliderCB(req, ChercheBoutonReq(req, 9), nullptr);
    AIReleaseSliderCB(req, ChercheBoutonReq(req, 9), nullptr);
    ASSERT_EQ(sgReceived.size(), 2u);
    EXPECT_EQ(sgReceived[0].message, kPIMsgSliderMove);
    EXPECT_EQ(sgReceived[0].words[0], 9);
    EXPECT_EQ(sgReceived[0].words[1], 35);
    EXPECT_EQ(sgReceived[0].words[2], 0);
    EXPECT_GT(sgReceived[0].words[3], 0);
    EXPECT_EQ(sgReceived[1].message, kPIMsgSliderRelease);
    EXPECT_EQ(sgReceived[1].words[1], 35);
    // The control key is bit 1 of the qualifiers, the buttons come last.
    AISliderMsg held{9, 7, 8, 2, 2 | 1};
    AIMessageFonc(req, kAIMsgSliderMove, &held);
    EXPECT_EQ(sgReceived.back().words[1], 7);
    EXPECT_EQ(sgReceived.back().words[2], 8);
    // Qualifiers of 2 | 1 = 3 have bit 1 set, and the plug-in gets a plain 1 for it, not the mask.
    EXPECT_EQ(sgReceived.back().words[4], 1);
    EXPECT_EQ(sgReceived.back().words[5], 2);

    char const* labels[3] = {"One", "Two", "Three"};
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddTabs, r, 5, 40, 150, 0, 11, 3, 1, Word(labels)}), 1);
    EXPECT_EQ(AIGetButtonType(req, 11), kButtonTypeTabs);
    // The same call with a null list of labels makes no tabs, though the count says 3.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddTabs, r, 5, 70, 150, 0, 12, 3, 1, 0}), 0);
    sgReceived.clear();
    // A change made by the plug-in itself is reported back to it like a click, so its function is
    // called before this call returns.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqChangeTabs, r, 11, 2}), 1);
    ASSERT_EQ(sgReceived.size(), 1u);
    EXPECT_EQ(sgReceived[0].message, kPIMsgTab);
    EXPECT_EQ(sgReceived[0].words[0], 11);
    EXPECT_EQ(sgReceived[0].words[1], 2);
    EXPECT_GT(sgReceived[0].words[2], 0);
    EXPECT_EQ(sgReceived[0].words[3], 0);
}

TEST_F(PlugReq, GadgetImagesVideoAndCompass)
{
    HReq* req = Open();
    ASSERT_NE(req, nullptr);
    intptr_t const r = Word(req);
    ASSERT_EQ(Add(req, 3, 0, nullptr, 8, 8), 1);
    // Kept by the plug-in: the gadget shows a copy.
    RGBABlock* mine = AllocBlock(8, 8);
    ASSERT_NE(mine, nullptr);
    mine->Fill(nPixel::Make(255, 9, 8, 7));
    // The last word says who owns the block. With 0 the gadget makes a copy and the test keeps its
    // block; with 1, further down, the block passes to the gadget and the test must not free it
    // any more.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutImage, r, 3, Word(mine), 0}), 1);
    auto* shown = reinterpret_cast<RGBABlock*>(record.Call(kPIReqCmd, {kPIReqGetImage, r, 3, 0}));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, mine);
    // Index 63 is the last pixel of 8 x 8, so the copy is filled to its end.
    EXPECT_EQ(shown->pixels[63], nPixel::Make(255, 9, 8, 7));
    // Handed over: the gadget holds that very block.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutImage, r, 3, Word(mine), 1}), 1);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqGetImage, r, 3, 0}), Word(mine));
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqRefreshImage, r, 3, 0, 0, 8, 8}), 1);
    RGBABlock* other = AllocBlock(2, 2);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqPutImage, r, 99, Word(other), 0}), 0);
    // The put failed for want of a gadget 99 and asked for a copy anyway, so the block is still
    // the test's to free.
    rgbablock_free(other);

    // Without video devices the video gadget is an inverting button.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddVideo, r, 5, 30, 64, 48, 4, 0, 0, 0}), 1);
    EXPECT_EQ(AIGetButtonType(req, 4), kButtonTypeInvert);

    // The compass goes to the toolkit's hooks, the angle as 16.16.
    static std::vector<double> angles;
    // Static like the angles, because the hooks are lambdas without captures and can reach only
    // such variables. They outlive the test, hence the reset before use.
    static int gadget, closed;
    angles.clear();
    gadget = closed = 0;
    cToolkitHooks hooks;
    hooks.compassOpen = [](HReq*, int id, double angle) {
        gadget = id;
        angles.push_back(angle);
    };
    hooks.compassUpdate = [](double angle) { angles.push_back(angle); };
    hooks.compassClose = [] { ++closed; };
    SetToolkitHooks(hooks);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqCompassOpen, r, 3, 90 * 65536}), 1);
    // -147456 / 65536 = -2.25: the sign and the fraction must both survive the conversion.
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqCompassChange, -147456}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqCompassClose}), 0);
    EXPECT_EQ(gadget, 3);
    EXPECT_EQ(angles, (std::vector<double>{90.0, -2.25}));
    EXPECT_EQ(closed, 1);

    // A closed requester reaches none of these.
    EXPECT_EQ(record.Call(kPICloseReq, {r}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqGetImage, r, 3, 0}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqAddSlider, r, 5, 5, 150, 16, 9, 0, 100, 10, 20, 0, 0, 0}), 0);
    EXPECT_EQ(record.Call(kPIReqCmd, {kPIReqCompassOpen, r, 3, 0}), 0);
    // Still the two angles from before the close, so the refused open did not call the hook.
    EXPECT_EQ(angles.size(), 2u);
}

// The call gives a size but no position, so the place in the opened message is compared with where
// the toolkit says the requester is, not with fixed numbers.
TEST_F(PlugReq, KeyframedFilterRequesterOverThePlugInsKeys)
{
    auto* keys = reinterpret_cast<PIKeys*>(record.Call(kPIAllocKeys, {Word("Blur"), Word("BlurKeys")}));
    ASSERT_NE(keys, nullptr);
    sgReceived.clear();
    auto* req = reinterpret_cast<HReq*>(
        record.Call(kPIOpenFilterReq, {220, 90, Word(Messages), Word(keys), kPIReqNoClose, 6}));
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(sgReceived.size(), 1u);
    EXPECT_EQ(sgReceived[0].message, kPIMsgOpened);
    int x = 0, y = 0;
    AIGetReqPos(req, &x, &y);
    EXPECT_EQ(sgReceived[0].words[0], x);
    EXPECT_EQ(sgReceived[0].words[1], y);
    EXPECT_EQ(sgReceived[0].words[2], 220);
    EXPECT_EQ(sgReceived[0].words[3], 90);
    // The requester was opened over the keys, so it is closed before they are released.
    AICloseReq(req);
    keys->release(keys);
}

TEST_F(PlugReq, PopupItemsWithSeparators)
{
    using namespace nQueued;
    // Each item is a text, the value it answers and its flags. The values differ from the row
    // numbers, so a mix-up of the two shows; -7 shows that a negative value is a real choice and
    // only -1 means none.
    std::vector<PIPopupItem> items(6, PIPopupItem{});
    items[0] = {"zero", 10, 0, {}};
    items[1] = {nullptr, 99, 1, {}}; // a separator: text and value ignored
    items[2] = {"minus", -7, 8, {}};
    items[3] = {"refused", 30, 4, {}};
    items[4] = {"greyed", 40, 16, {}};
    items[5] = {"a/b", 50, 0, {}};
    // The pointer at (300, 300) with the line `under` under it: the menu's
    // left is 299, line 0's top 290 - 16 × under.
    auto choose = [&](int initial, int row, int under) {
        Move(300, 300);
        WaitMove(0);
        Release(319, 290 + 16 * (row - under) + 12);
        return record.Call(kPIPopup, {Word(items.data()), 6, initial});
    };
    struct Case {
        int row;
        intptr_t value;
    };
    for (Case c : {Case{0, 10}, Case{1, -1}, Case{2, -7}, Case{3, -1}, Case{4, -1}, Case{5, 50}})
        EXPECT_EQ(choose(0, c.row, 0), c.value) << c.row;
    // The initial item is under the pointer, clamped to the count.
    EXPECT_EQ(choose(2, 2, 2), -7);
    // An initial item of 9 is brought down to 5, the last of six, so the release at y 302 falls on
    // row 5.
    EXPECT_EQ(choose(9, 5, 5), 50);
    // A null text ends the list before the count.
    items[3].text = nullptr;
    EXPECT_EQ(choose(0, 4, 0), -1);
    // The items before the null text can still be chosen.
    EXPECT_EQ(choose(0, 2, 0), -7);
    items[3].text = "refused";
    // One tree item makes a tree menu, opened at item 0 whatever word 2 says:
    // "a/b" becomes the sub-menu "a".
    items[4].flags = 32;
    // With item 2 placed under the pointer, as in the plain menu, this same release would have
    // given -7; 10 shows that the tree menu starts at item 0.
    EXPECT_EQ(choose(2, 0, 0), 10);
    // Row 5 is now the entry that opens the sub-menu and has no value of its own.
    EXPECT_EQ(choose(2, 5, 0), -1);
    // Nothing chosen: -1.
    EXPECT_EQ(record.Call(kPIPopup, {Word(items.data()), 6, 0}), -1);
}

TEST_F(PlugReq, ValueRequestsOfTheDispatcher)
{
    int value = 3;
    Type("7");
    Return();
    EXPECT_EQ(record.Call(kPIDemandInt, {Word("Count"), Word(&value), 0, 10}), 0);
    EXPECT_EQ(value, 7);
    // Nothing is queued any more, so the request ends without an entry: -1, and the variable keeps
    // its 7.
    EXPECT_EQ(record.Call(kPIDemandInt, {Word("Count"), Word(&value), 0, 10}), -1);
    EXPECT_EQ(value, 7);

    double real = 1, low = -5, high = 5;
    Type("2.5");
    Return();
    // The bounds go by address because a double does not fit the integer words of a call as it is.
    EXPECT_EQ(record.Call(kPIDemandDouble, {Word("Real"), Word(&real), Word(&low), Word(&high)}), 0);
    EXPECT_DOUBLE_EQ(real, 2.5);
    // A missing lower bound is answered 0, the same as an accepted entry, so this answer does not
    // tell the two apart.
    EXPECT_EQ(record.Call(kPIDemandDouble, {Word("Real"), Word(&real), 0, Word(&high)}), 0);

    char text[8] = "old";
    Type("new text");
    Return();
    EXPECT_EQ(record.Call(kPIDemandText, {Word("Name"), Word(text), sizeof text}), 1);
    // The eight characters typed do not fit into eight bytes with the terminator, so the last one
    // is cut. Unlike the number requests, a text that was taken answers 1 and an empty queue 0.
    EXPECT_STREQ(text, "new tex");
    EXPECT_EQ(record.Call(kPIDemandText, {Word("Name"), Word(text), sizeof text}), 0);
    EXPECT_STREQ(text, "new tex");
    EXPECT_EQ(record.Call(kPIDemandText, {Word("Name"), Word(text), 0}), 0);
}
