// The plug-in's face to the host: its entry points, its requester, the
// argument buffer and the packing of the service calls.
#include "fakehost.h"

#include "plugins/quorvel/qrvdepth.h"
#include "plugins/quorvel/qrvprogram.h"
#include "plugins/quorvel/quorvelplugin.h"
#include "plugins/quorvel/vlcalls.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets its own fake host, calls the plug-in's entry points with that host's filter
// record and then looks at what the host recorded: codes and blocks of the service calls, warnings
// and user strings. User strings have to be set before Open(), because PI_Open can act on them at
// once. sgReq, the handle of the open requester, lives outside the fixture, so SetUp clears it; a
// handle left by one test would otherwise reach the next.
class Plugin : public ::testing::Test {
protected:
    void SetUp() override { sgReq = 0; }
    void TearDown() override
    {
        if (mOpened)
            PI_Close(host.Filter());
    }
    // A failed ASSERT leaves only this helper, not the test that called it; mOpened then stays
    // false and TearDown skips PI_Close.
    void Open()
    {
        ASSERT_EQ(PI_Open(host.Filter()), 1);
        mOpened = true;
    }
    FakeHost host;
    bool mOpened = false;
};

} // namespace

TEST_F(Plugin, OpenSetsItsRecordAndStaysClosedWithoutOpenString)
{
    Open();
    PIFilter* f = host.Filter();
    EXPECT_STREQ(f->name, "Devevir");
    EXPECT_EQ(f->flags, kPIHidden);
    EXPECT_EQ(f->version, 1);
    EXPECT_EQ(f->revision, 0);
    ASSERT_NE(f->argument, nullptr);
    EXPECT_EQ(f->argumentSize, 4096);
    EXPECT_EQ(f->argument[0], 0);
    EXPECT_EQ(sgReq, 0);
    EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), uintptr_t(kPIOpenReq)), 0);
}

TEST_F(Plugin, OpenReopensTheRequesterWhereItWas)
{
    host.userStrings["Devevir/OPEN"] = "1";
    host.userStrings["Devevir/WIN_X"] = "30";
    host.userStrings["Devevir/WIN_Y"] = "40";
    Open();
    // Words 2 and 3 carry the stored WIN_X and WIN_Y, turned from text into numbers. Word 4 is 0
    // because both are known; with one missing it is kPIReqDefaultPos. Word 5 is a pointer read
    // after the call, so the title must outlive it.
    std::vector<intptr_t> const& b = host.blocks[kPIOpenReq];
    EXPECT_EQ(b[0], 450);
    EXPECT_EQ(b[1], 47);
    EXPECT_EQ(b[2], 30);
    EXPECT_EQ(b[3], 40);
    EXPECT_EQ(b[4], 0);
    EXPECT_STREQ(reinterpret_cast<char const*>(b[5]), "Devevir");
}

TEST_F(Plugin, AHalfKnownPlaceOpensAtTheDefaultPlace)
{
    host.userStrings["Devevir/WIN_X"] = "30";
    Open();
    EXPECT_EQ(PI_Parameters(host.Filter(), nullptr), 1);
    EXPECT_EQ(host.blocks[kPIOpenReq][4], kPIReqDefaultPos);

    // Open: a second call only brings it to the front.
    intptr_t opened[kPIMsgWords] = {0, 0, 450, 47};
    // The test sends this message in the host's place. Once it is handled, sgReq holds the handle,
    // and PI_Parameters without a line sends kPIReqToFront as its last call.
    PI_Msg(host.Filter(), kPIMsgOpened, reinterpret_cast<void*>(host.requesterHandle), opened);
    EXPECT_EQ(sgReq, host.requesterHandle);
    EXPECT_EQ(PI_Parameters(host.Filter(), nullptr), 1);
    EXPECT_EQ(host.codes.back(), uintptr_t(kPIReqCmd));
    EXPECT_EQ(host.blocks[kPIReqCmd][0], kPIReqToFront);
}

TEST_F(Plugin, ARequesterThatCannotOpenWarns)
{
    host.requesterHandle = 0;
    Open();
    EXPECT_EQ(PI_Parameters(host.Filter(), nullptr), 0);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"Can't open requester !"});
}

TEST_F(Plugin, RequesterGadgetsAndClosing)
{
    host.userStrings["Devevir/ARG"] = "\"my script.qrv\" 1 2";
    Open();
    intptr_t opened[kPIMsgWords] = {};
    PI_Msg(host.Filter(), kPIMsgOpened, reinterpret_cast<void*>(host.requesterHandle), opened);
    EXPECT_STREQ(host.Filter()->argument, "\"my script.qrv\" 1 2");
    // Four gadgets, each with its help text: eight requester calls.
    EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), uintptr_t(kPIReqCmd)), 8);

    // Closing by hand stores the place, OPEN 0 and the argument text.
    intptr_t closing[kPIMsgWords] = {11, 22, 450, 47};
    PI_Msg(host.Filter(), kPIMsgClosing, reinterpret_cast<void*>(host.requesterHandle), closing);
    EXPECT_EQ(sgReq, 0);
    EXPECT_EQ(host.userStrings["Devevir/WIN_X"], "11");
    EXPECT_EQ(host.userStrings["Devevir/WIN_Y"], "22");
    EXPECT_EQ(host.userStrings["Devevir/OPEN"], "0");
    EXPECT_EQ(host.userStrings["Devevir/ARG"], "\"my script.qrv\" 1 2");
    // Word 4 tells the two ways of closing apart. With it set, OPEN is stored as 1, so the next
    // PI_Open brings the requester back; closed by hand, it stays away.
    closing[4] = 1; // the program is ending
    PI_Msg(host.Filter(), kPIMsgClosing, reinterpret_cast<void*>(host.requesterHandle), closing);
    EXPECT_EQ(host.userStrings["Devevir/OPEN"], "1");
}

TEST_F(Plugin, SelectReplacesTheWholeArgumentText)
{
    Open();
    std::strcpy(host.Filter()->argument, "old.qrv 1 2");
    std::string asked;
    std::string answer = "Cancel";
    host.onCommand = [&](std::string const& line, std::string& reply) {
        asked = line;
        reply = answer;
        return true;
    };
    intptr_t gadget[kPIMsgWords] = {3};
    PI_Msg(host.Filter(), kPIMsgGadgetUp, reinterpret_cast<void*>(host.requesterHandle), gadget);
    EXPECT_EQ(asked, "vl_reqfile Enter command||old.qrv 1 2|*.qrv");
    EXPECT_STREQ(host.Filter()->argument, "old.qrv 1 2");

    // A long path is cut to the argument buffer, never written past it.
    answer = "/new/" + std::string(5000, 'p') + ".qrv";
    // The path has 5 + 5000 + 4 = 5009 characters. The first 4095 fit the 4096 bytes with their
    // closing zero, and the last 914 are dropped.
    PI_Msg(host.Filter(), kPIMsgGadgetUp, reinterpret_cast<void*>(host.requesterHandle), gadget);
    EXPECT_EQ(std::strlen(host.Filter()->argument), 4095u);
    EXPECT_EQ(std::string(host.Filter()->argument, 5), "/new/");
}

TEST_F(Plugin, NestedRunsKeepTheOuterArgumentBuffer)
{
    Open();
    ScriptFolder folder;
    std::string const inner = folder.Script("inner.qrv", "print 'inner' result\n");
    std::string const outer = folder.Script("outer.qrv", "vl_plugin\nprint 'outer' result\n");
    PIFilter* f = host.Filter();
    // All 4096 bytes are filled and later compared, so a restore that stopped at the closing zero
    // of a shorter text would show.
    std::memset(f->argument, 'z', 4096);
    f->argument[4095] = 0;
    std::string const before(f->argument, 4096);
    std::string const innerLine = "\"" + inner + "\" deep";
    host.onCommand = [&](std::string const&, std::string& reply) {
        std::vector<char> line(innerLine.begin(), innerLine.end());
        line.push_back(0);
        reply = std::to_string(PI_Parameters(f, line.data()));
        return true;
    };
    std::string outerLine = "\"" + outer + "\" top";
    EXPECT_EQ(PI_Parameters(f, outerLine.data()), 1);
    // The inner script prints first because it runs inside the outer one's vl_plugin line. Its
    // return value 1 becomes the command's reply, which the outer script reads as result.
    EXPECT_EQ(host.warnings, (std::vector<std::string>{"inner deep", "outer 1"}));
    EXPECT_EQ(std::string(f->argument, 4096), before);
}

TEST_F(Plugin, RunsNestOnlySoDeep)
{
    Open();
    ScriptFolder folder;
    std::string const self = folder.Script("self.qrv", "vl_again\n");
    std::string line = "\"" + self + "\"";
    PIFilter* f = host.Filter();
    int runs = 0;
    host.onCommand = [&](std::string const&, std::string& reply) {
        // Each run sends one vl_again, so the count equals the runs that got going. With a bound
        // of 3, the first three runs send a command each and the run started by the third is
        // refused, which gives 3.
        ++runs;
        std::vector<char> copy(line.begin(), line.end());
        copy.push_back(0);
        reply = std::to_string(PI_Parameters(f, copy.data()));
        return true;
    };
    EXPECT_EQ(PI_Parameters(f, line.data()), 1);
    EXPECT_EQ(runs, nLimits::kScriptNestedRuns);
    EXPECT_EQ(host.warnings, std::vector<std::string>{std::string(QRVNestingLimit()) + " : " + self});
}

// The bytes of the scripts running at once have one limit: a run nested in
// another's host command counts with it, and the bytes come back when a run
// ends.
TEST_F(Plugin, NestedRunsShareTheLargestSizeOfScripts)
{
    Open();
    ScriptFolder folder;
    std::string half; // comment lines of half the largest size
    // Each line is 2 + 59997 + 1 = 60000 bytes. The loop stops at or just past half the limit, so
    // one script still fits while the two together go over.
    while (half.size() < std::size_t(nLimits::kScriptBytes) / 2)
        half += "//" + std::string(59997, 'c') + "\n";
    std::string const inner = folder.Script("inner.qrv", "print 'inner' result\n" + half);
    std::string const outer = folder.Script("outer.qrv", "vl_inner\nprint 'outer' result\n" + half);
    PIFilter* f = host.Filter();
    std::string const innerLine = "\"" + inner + "\" deep";
    host.onCommand = [&](std::string const&, std::string& reply) {
        std::vector<char> line(innerLine.begin(), innerLine.end());
        line.push_back(0);
        reply = std::to_string(PI_Parameters(f, line.data()));
        return true;
    };
    std::string outerLine = "\"" + outer + "\"";
    EXPECT_EQ(PI_Parameters(f, outerLine.data()), 1);
    EXPECT_EQ(host.warnings, (std::vector<std::string>{QRVScriptsTooLarge() + inner, "outer 0"}));
    // Zero shows that the refused run, as well as the finished one, left nothing counted.
    EXPECT_EQ(QRVScriptBytesRunning(), 0);
    // One after the other, each is read.
    host.warnings.clear();
    std::vector<char> line(innerLine.begin(), innerLine.end());
    line.push_back(0);
    EXPECT_EQ(PI_Parameters(f, line.data()), 1);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"inner deep"});
}

TEST_F(Plugin, WorkRunsTheArgumentBuffer)
{
    Open();
    ScriptFolder folder;
    std::string const script = folder.Script("w.qrv", "print 'frame' result\n");
    std::snprintf(host.Filter()->argument, 4096, "\"%s\" 7", script.c_str());
    EXPECT_EQ(PI_Start(host.Filter(), 0.5, 0.25), 1);
    EXPECT_EQ(PI_Work(host.Filter()), 1);
    intptr_t gadget[kPIMsgWords] = {4};
    PI_Msg(host.Filter(), kPIMsgGadgetUp, reinterpret_cast<void*>(host.requesterHandle), gadget);
    EXPECT_EQ(host.warnings, (std::vector<std::string>{"frame 7", "frame 7"}));
    gadget[0] = 2;
    PI_Msg(host.Filter(), kPIMsgGadgetUp, reinterpret_cast<void*>(host.requesterHandle), gadget);
    EXPECT_EQ(host.codes.back(), uintptr_t(kPIExecute));
    PI_About(host.Filter());
    EXPECT_EQ(host.warnings.back().substr(0, 13), "Devevir V1,0 ");
}

TEST(ServiceCalls, BlocksAreLaidOutWordForWord)
{
    FakeHost host;
    PIFilter* f = host.Filter();
    VLPreviewLine(f, 1.5, 0, 40000.0, -2.25, 7);
    std::vector<intptr_t> b = host.blocks[kPIPreviewLine];
    // Coordinates travel as fixed point with 16 fraction bits: 1.5 * 65536 = 98304 and -2.25 *
    // 65536 = -147456. 40000 * 65536 = 2621440000 does not fit a signed 32-bit number, so the next
    // check compares just the low 32 bits.
    EXPECT_EQ(b[0], 98304);
    EXPECT_EQ(std::int32_t(b[2]), std::int32_t(0x9c400000u)); // wraps into the upper half
    EXPECT_EQ(b[3], -147456);
    EXPECT_EQ(b[4], 7);
    VLCompassChange(f, -2.25);
    b = host.blocks[kPIReqCmd];
    EXPECT_EQ(b[0], kPIReqCompassChange);
    EXPECT_EQ(b[1], -147456);
    // Unlike a preview line's coordinates, a compass value past the range is held at the largest
    // 32-bit number, so 40000 does not turn negative.
    VLCompassChange(f, 40000.0); // F saturates
    EXPECT_EQ(host.blocks[kPIReqCmd][1], INT32_MAX);

    VLTextReq(f, 5, 10, 20, "t", 1, 2, 3);
    // The block does not follow the argument order: the text goes to word 2, ahead of the 10 and
    // 20 that precede it in the call.
    b = host.blocks[kPIReqCmd];
    EXPECT_EQ(b[0], kPIReqText);
    EXPECT_EQ(b[1], 5);
    EXPECT_STREQ(reinterpret_cast<char const*>(b[2]), "t");
    EXPECT_EQ(b[3], 10);
    EXPECT_EQ(b[4], 20);
    EXPECT_EQ(b[5], 1);

    VLOpenPIFont(f, 9, 8, 7);
    b = host.blocks[kPIOpenFont];
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[1], 9);
    EXPECT_EQ(b[3], 7);

    // The limits pass through pointers to the caller's copies.
    double limits[2] = {};
    // The doubles are read while the call is in progress, since the copies behind the pointers are
    // gone once it has returned.
    host.onBlock = [&](uintptr_t code, intptr_t const* block) {
        if (code == kPIDemandDouble) {
            limits[0] = *reinterpret_cast<double const*>(block[2]);
            limits[1] = *reinterpret_cast<double const*>(block[3]);
        }
    };
    double value = 1;
    VLDemandDouble(f, "d", &value, -1.5, 2.5);
    EXPECT_EQ(limits[0], -1.5);
    EXPECT_EQ(limits[1], 2.5);
}

TEST(ServiceCalls, InfoReqWritesOnlyWhatItGot)
{
    FakeHost host;
    // A write by the call would replace the -1; with a result of 0 both must keep it. Output
    // pointers may be null, even all four.
    intptr_t x = -1, y = -1;
    EXPECT_EQ(VLInfoReq(host.Filter(), 5, &x, nullptr, nullptr, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(VLInfoReq(host.Filter(), 5, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(host.blocks[kPIReqCmd][0], kPIReqInfo);
}

TEST(ServiceCalls, RunMultiThreadAsksOnlyHostsAboveFive)
{
    FakeHost host;
    PIFilter* f = host.Filter();
    // A lambda without captures can still reach static variables, which is how what it saw gets
    // out to the checks.
    static void* seenRunner;
    static int seenFirst;
    PIWorker worker = [](void* runner, int first, int, void*) {
        seenRunner = runner;
        seenFirst = first;
        return 42;
    };
    struct Case {
        int major, minor;
        bool asks;
    } const cases[] = {{5, 0, false}, {5, 1, true}, {8, 0, true}, {4, 9, false}};
    // Major counts before revision: 5.1 and 8.0 are above 5.0 and ask the host, while 4.9 is below
    // it in spite of its higher revision.
    for (Case const& c : cases) {
        f->hostVersion = c.major;
        f->hostRevision = c.minor;
        host.codes.clear();
        seenRunner = reinterpret_cast<void*>(1);
        seenFirst = -1;
        intptr_t const r = VLRunMultiThread(f, worker, 3, 9, nullptr);
        EXPECT_EQ(!host.codes.empty(), c.asks) << c.major << "." << c.minor;
        if (!c.asks) {
            EXPECT_EQ(r, 42);
            EXPECT_EQ(seenRunner, nullptr);
            EXPECT_EQ(seenFirst, 3);
        }
    }
}

TEST(ServiceCalls, MakeRGBAPixelFollowsTheChannelBytes)
{
    FakeHost host;
    uint32_t const p = VLMakeRGBAPixel(host.Filter(), 10, 20, 30, 255);
    unsigned char bytes[4];
    // Copying to bytes checks the order in memory, not the number: the last argument comes first,
    // then the other three. On a little-endian machine p reads 0x1e140aff.
    std::memcpy(bytes, &p, 4);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 10);
    EXPECT_EQ(bytes[2], 20);
    EXPECT_EQ(bytes[3], 30);
}
