/*
 * Checks the gadget records of a requester: how they are allocated, found by point, id or unique
 * id, listed and removed. Most tests open a requester through the ReqTest fixture, add gadgets by
 * hand or with the AIAdd calls, and then look at the records, the pixels or the logged messages.
 * The last test uses a second thread to show that removal waits for the gadget lock.
 */
#include "reqfixture.h"

#include "platform/textdrawing.h"
#include "requester/aiaddbutton.h"
#include "requester/aiguicolor.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiopenreq.h"
#include "requester/allocreqbutton.h"
#include "requester/hmenu.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/reqlock.h"
#include "requester/textfieldopen.h"

#include "tests/support/threadwaits.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Collects the ids in array order up to the record with id 0, which ends the array. The pointer
// must not be null.
std::vector<int> SysIds(HMenu* menus)
{
    std::vector<int> ids;
    for (HMenu* m = menus; m->id != 0; ++m)
        ids.push_back(m->id);
    return ids;
}

// Allocates a record and sets its edges and kind directly. The id must not be 0, since
// AllocReqButton then returns null; the edges are cut to 16 bits.
HMenu* Gadget(HReq* req, int id, int l, int t, int r, int b, std::uint32_t kind = 0)
{
    HMenu* g = AllocReqButton(req, id);
    g->left = std::int16_t(l);
    g->top = std::int16_t(t);
    g->right = std::int16_t(r);
    g->bottom = std::int16_t(b);
    g->kind = kind;
    return g;
}

} // namespace

TEST(SysMenus, OneRecordPerBitInFixedOrderThenTheCorner)
{
    struct Case {
        unsigned long mask;
        std::vector<int> ids;
    };
    // The order does not follow the bits: 32 and 128 give -5 and -9. In these cases the last
    // record is -4 if bit 16 is set and -8 if not, so even a mask of 0 yields one record.
    const Case cases[] = {
        {0, {-8}},
        {1 | 2 | 4 | 16, {-2, -3, -1, -4}},
        {0xFF, {-2, -3, -1, -7, -5, -6, -9, -4}},
        {32 | 128, {-5, -9, -8}},
    };
    for (const Case& c : cases) {
        HMenu* menus = AllocSysMenu(c.mask);
        ASSERT_NE(menus, nullptr);
        EXPECT_EQ(SysIds(menus), c.ids) << c.mask;
        EXPECT_EQ(menus[c.ids.size()].id, 0);
        EXPECT_EQ(menus[0].uniqueId, 0);
        FreeSysMenu(menus);
    }
}

TEST_F(ReqTest, LookupsByPointSkipTheLeftAndTopEdgesAndDecorations)
{
    HReq* req = AllocHReqPriority(200, 100, 0, 0);
    HMenu* g = Gadget(req, 1, 10, 10, 30, 20);
    HMenu* deco = Gadget(req, 2, 40, 10, 60, 20, kMenuDecoration);
    struct Case {
        int x, y;
        HMenu* found;
    };
    // The left and top edges are outside and the right and bottom ones inside: x = 10 misses, 11
    // and 30 hit, 31 misses. The point at x = 50 lies in the decoration, which only the lookups by
    // id find.
    for (Case c : {Case{10, 15, nullptr}, Case{11, 15, g}, Case{30, 20, g}, Case{31, 15, nullptr},
                   Case{15, 10, nullptr}, Case{15, 11, g}, Case{50, 15, nullptr}})
        EXPECT_EQ(TrouveMenuReq(c.x, c.y, req), c.found) << c.x << "," << c.y;
    EXPECT_EQ(ChercheBoutonReq(req, 2), deco);
    EXPECT_EQ(ReqFindUniqueID(req, deco->uniqueId), deco);
    EXPECT_EQ(TrouveMenuReq(15, 15, nullptr), nullptr);
    EXPECT_EQ(AllocReqButton(req, 0), nullptr);
}

TEST_F(ReqTest, DuplicateIdsFindTheEarlierAndRemoveTheLater)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    HMenu* first = Gadget(req, 5, 10, 30, 30, 40);
    HMenu* second = Gadget(req, 5, 40, 30, 60, 40);
    // Copied now, because a removed gadget's record must not be read afterwards.
    int const firstUnique = first->uniqueId, secondUnique = second->uniqueId;
    EXPECT_EQ(ChercheBoutonReq(req, 5), first);
    // Removal takes the later duplicate, the opposite of the lookup, and returns 1; an id that no
    // gadget has gives 0.
    EXPECT_EQ(RemoveReqButton(req, 5), 1);
    EXPECT_EQ(ReqFindUniqueID(req, secondUnique), nullptr);
    EXPECT_NE(ReqFindUniqueID(req, firstUnique), nullptr);
    EXPECT_EQ(RemoveReqButton(req, 99), 0);

    // A user gadget with a system gadget's id: lookups by id give the system one.
    HMenu* user = Gadget(req, kSysTitle, 10, 50, 30, 60);
    EXPECT_EQ(ChercheBoutonReq(req, kSysTitle), ChercheMenu(req->sysMenus, kSysTitle));
    EXPECT_NE(ChercheBoutonReq(req, kSysTitle), user);
}

TEST_F(ReqTest, RemovingATextFieldWipesTheLabelLeftOfIt)
{
    TextDrawingConfig("DejaVu Sans", 11.0);
    cAIGUIColor const saved = *AIGUIColor();
    AIGUIColor()->ResetToPellux();
    HReq* req = AIOpenReq(300, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddTextButton(req, 5, 120, 20, 100, "Name of it"), 1);
    HMenu* g = ChercheBoutonReq(req, 5);
    // The label ends 4 pixels left of the field, so the count covers the strip from inside the
    // outline up to there.
    int const labelRight = g->left - 4, labelTop = g->top;
    auto labelPixels = [&] {
        int drawn = 0;
        for (int y = labelTop; y <= g->bottom + 0; ++y)
            for (int x = req->innerLeft + 1; x < labelRight; ++x)
                drawn += req->image->pixels[y * req->width + x] != req->background;
        return drawn;
    };
    // Without this, a label that was never drawn would make the check after the removal pass.
    ASSERT_GT(labelPixels(), 0);
    // The edges are needed after the removal, when g may no longer be used.
    int const left = g->left, top = g->top, right = g->right, bottom = g->bottom;
    ASSERT_EQ(AIRemoveButton(req, 5), 1);
    // From the first column inside the outline.
    int drawn = 0;
    for (int y = labelTop; y <= bottom; ++y)
        for (int x = req->innerLeft + 1; x <= right; ++x)
            drawn += req->image->pixels[y * req->width + x] != req->background;
    EXPECT_EQ(drawn, 0) << left << " " << top;
    // Looks at the screen as well as the requester's own image. The OR makes the background opaque
    // before the comparison.
    EXPECT_EQ(ScreenAt(req->left + left + 5, req->top + top + 5), nPixel::Make(255, 0, 0, 0) | req->background);
    *AIGUIColor() = saved;
}

TEST_F(ReqTest, EnumStopsAtTheFirstNonZeroAnswerAndSkipsSystemGadgets)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    for (int id : {3, 4, 5})
        Gadget(req, id, 10 * id, 10, 10 * id + 5, 20);
    // Static, so that the callbacks can reach it without a capture; only lambdas without captures
    // turn into plain function pointers. It is cleared before each listing.
    static std::vector<int> seen;
    seen.clear();
    auto all = [](HReq*, int id, void*) {
        seen.push_back(id);
        return 0;
    };
    EXPECT_EQ(EnumButtonReq(req, +all, nullptr), 0);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    seen.clear();
    auto stopAt4 = [](HReq*, int id, void*) {
        seen.push_back(id);
        return id == 4 ? 9 : 0;
    };
    // The callback's 9 comes back as the result, and gadget 5 is not visited.
    EXPECT_EQ(EnumButtonReq(req, +stopAt4, nullptr), 9);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(ReqTest, NewGadgetsEndTheEditOfTheirRequestersTextField)
{
    HReq* req = AIOpenReq(300, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddTextButton(req, 5, 120, 20, 100, "N"), 1);
    OpenTMenu(ChercheBoutonReq(req, 5), req);
    ASSERT_EQ(HImage.activeMenu, ChercheBoutonReq(req, 5));
    // Drops the messages from opening the field, leaving only what adding the button causes.
    gLog.entries.clear();
    ASSERT_EQ(AIAddButton(req, 6, 10, 50, 40, 16, "B"), 1);
    EXPECT_EQ(HImage.activeMenu, nullptr);
    EXPECT_EQ(gLog.Of(req), std::vector<int>{201}); // the field's report, input 0
    // A cursor of -1 marks the field as closed.
    EXPECT_EQ(ChercheBoutonReq(req, 5)->text->cursor, -1);
}

TEST_F(ReqTest, GadgetsLeaveTheirRequesterOnlyUnderTheGadgetLock)
{
    HReq* req = AIOpenReq(200, 100, 50, 50, 0, "T", LogMsg);
    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 40, 16, "B"), 1);
    std::atomic<bool> held{false};
    std::atomic<bool> stillThere{false};
    int const self = nThreadWaits::ThisThread();
    // Read before the other thread starts, so that a wait in the removal raises the count above
    // it.
    long const waits = nThreadWaits::Waits(self);
    // Another thread holds the gadget lock as a lookup off the interface
    // thread does; the removal must wait until it lets go: the holder looks
    // once this thread is seen waiting (in the removal, or past it in the join).
    std::thread other([&] {
        AIMenu_Lock();
        held = true;
        // Limited to 20 seconds, so that a wait that never comes fails the test instead of hanging
        // it.
        nThreadWaits::WaitFor([&] { return nThreadWaits::Waits(self) > waits; }, std::chrono::seconds(20));
        // Read with the lock still held: a count of 1 shows that the removal has not gone ahead.
        // Had it ignored the lock, this thread would find 0.
        stillThere = req->menus->Count() == 1;
        AIMenu_Unlock();
    });
    // The removal may start only once the other thread has the lock; otherwise it could finish
    // first and prove nothing.
    while (!held)
        std::this_thread::yield();
    EXPECT_EQ(AIRemoveButton(req, 1), 1);
    // The result is final only after the join, so it is read below.
    other.join();
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(req->menus->Count(), 0);
}
