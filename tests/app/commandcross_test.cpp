// Every command of the command table crossed with far and false arguments: no
// argument, an empty text, -1, 0, ±2^31, ±1e300, nan, inf, a word, a word of
// 20,000 characters, a far place (±2^24) in each of the first six positions
// among ordinary ones, and every word one large value (16777215.5), 1e300 or a
// word that is no number; the commands that write a file also with the names
// of a device, a FIFO, a folder and a place in no folder. The page holds a
// picture, a cut brush and an active selection, so that drawing commands draw.
// Each call runs in a worker process forked from that state: it ends within
// its time and within the page budget's memory, answers a pending quit
// (SIGTERM) within a second, and replies; a command that writes a file and
// wrote none answers a failure and says why, one given a name that holds no
// regular file writes nothing beside it, and a size refused is said in the
// words given.
//
// The whole cross is long: `make test` runs a share of the commands chosen by
// the commit (every command once in kShareParts commits), `make cross-commands`
// all of it (VELMORA_COMMAND_CROSS=all; a number chooses the share's seed, a
// list of words "vl_line,vl_rect" those commands).
#include "colour/palette.h"
#include "core/limits.h"
#include "platform/eventloop.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/outsidesizes.h"
#include "raster/blocklimits.h"
#include "raster/byteblock.h"
#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/support/childdeath.h"
#include "tests/support/cpuclock.h"
#include "tests/support/freshprocess.h"
#include "tests/support/peakmemory.h"
#include "tests/support/sanitizerslowdown.h"
#include "tests/support/strictutf8.h"
#include "blend/selectionmask.h"
#include "tools/selection.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace nCommandCross {

// The default page.
constexpr int kW = 640, kH = 480;
// What one call may take: processor time (its threads' with it), which a
// loaded machine does not stretch; the wall time after which a worker is taken
// for hung; the wall time from a pending quit to the reply.
constexpr double kCallSeconds = 2.0 * kSanitizerSlowdown;
constexpr double kCallDeadline = 3.0 * kCallSeconds;
constexpr double kQuitSeconds = 1.0 * kSanitizerSlowdown;
// A call that took longer than kQuitProbe on the wall runs again and is sent
// SIGTERM kQuitAfter after its start.
constexpr double kQuitProbe = 0.3;
constexpr double kQuitAfter = 0.1;
// The share of `make test`: the commands whose place in the table is the seed's
// remainder.
constexpr int kShareParts = 6;

using tClock = std::chrono::steady_clock;

double Since(tClock::time_point t)
{
    return std::chrono::duration<double>(tClock::now() - t).count();
}

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

// ---------------------------------------------------------------------------
// The calls: each command (a row whose handler an earlier row has is that
// command again) with each set of arguments.

struct cArguments {
    std::string name; // how the report names it
    std::string text;
    bool special = false;     // a name that holds no regular file (a writer's)
    bool everyWord = false;   // every word one value, which no int holds as it is
};

// Ordinary values, of places on the page and small counts.
char const* const kOrdinary[] = {"40", "30", "200", "150", "100", "60", "1", "1", "1", "1", "0"};

std::string Words(std::vector<std::string> const& words)
{
    std::string text;
    for (std::string const& w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

std::vector<cArguments> ArgumentSets(bool writes)
{
    std::vector<cArguments> sets = {{"no argument", ""}, {"\"\"", "\"\""}};
    for (char const* v : {"-1", "0", "2147483648", "-2147483648", "1e300", "-1e300", "nan", "inf", "abc"})
        sets.push_back({v, v});
    sets.push_back({"a word of 20000 characters", std::string(20000, 'w')});
    std::vector<std::string> const ordinary(std::begin(kOrdinary), std::end(kOrdinary));
    for (int at = 0; at < 6; ++at)
        for (char const* far : {"16777216", "-16777216"}) {
            std::vector<std::string> words = ordinary;
            words[std::size_t(at)] = far;
            sets.push_back({std::string(far) + " at " + std::to_string(at + 1), Words(words)});
        }
    // Every word one large value, or one that an int does not hold as it is:
    // a size said of them names it as given.
    for (char const* v : {"16777215.5", "1e300", "abc"})
        sets.push_back({std::string("every word ") + v, Words(std::vector<std::string>(std::size(kOrdinary), v)),
                        false, true});
    // Names that hold no regular file, made in the call's folder (Folder()).
    if (writes)
        for (char const* special : {"full", "zero", "fifo", "folder"})
            sets.push_back({std::string("the name of ") + special, special, true});
    // A name in a folder that is not there: nothing can be written.
    if (writes)
        sets.push_back({"a name in no folder", "nowhere/out"});
    return sets;
}

struct cCall {
    std::string word;
    cArguments arguments;
    bool writes = false;
    std::string Line() const { return word + (arguments.text.empty() ? "" : " " + arguments.text); }
    std::string Name() const { return word + " × " + arguments.name; }
};

// The commands, by their first row; the share's when share >= 0.
std::vector<RexxCommand const*> Commands(int share)
{
    std::vector<RexxCommand const*> commands;
    for (RexxCommand const* r = rcl; r->word; ++r) {
        bool again = false;
        for (RexxCommand const* c : commands)
            again = again || c->handler == r->handler;
        if (!again)
            commands.push_back(r);
    }
    if (share < 0)
        return commands;
    std::vector<RexxCommand const*> taken;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (int(i % kShareParts) == share)
            taken.push_back(commands[i]);
    return taken;
}

// The share's seed: VELMORA_COMMAND_CROSS ("all": every command), else from
// the commit checked out, as the shuffled runs take theirs; -1 for all.
int Share()
{
    char const* chosen = std::getenv("VELMORA_COMMAND_CROSS");
    if (chosen && (std::string(chosen) == "all" || std::strncmp(chosen, "vl_", 3) == 0))
        return -1;
    long long seed = 1;
    if (chosen && *chosen) {
        seed = std::strtoll(chosen, nullptr, 10);
    } else if (std::FILE* git = ::popen("git -C '" VELMORA_SOURCE_DIR "' rev-parse HEAD 2>/dev/null", "r")) {
        char head[64] = {};
        if (std::fgets(head, sizeof head, git) && std::strlen(head) >= 7)
            seed = std::strtoll(std::string(head, 7).c_str(), nullptr, 16) % 99999 + 1;
        ::pclose(git);
    }
    return int(seed % kShareParts);
}

// ---------------------------------------------------------------------------
// One call in a worker process.

struct cRecord {
    int done = 0;              // 0: the call starts; 1: it ended
    std::uint64_t rssKb = 0;   // the worker's size at the start
    double cpu = 0, wall = 0;  // what the call took
    std::uint64_t grownKb = 0; // its peak over the size at the start
    int said = 0;
    int failed = 0;            // the reply is a failure ("ERROR ...")
    int utf8 = 1;              // the reply is valid UTF-8
    char reply[96] = {};
    char message[320] = {};
};
static_assert(sizeof(cRecord) <= PIPE_BUF, "a record is written and read whole");

[[noreturn]] void Worker(cCall const& call, std::string const& folder, int out, std::string const& errPath)
{
    int const err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0)
        ::dup2(err, 2);
    if (::chdir(folder.c_str()) != 0)
        ::_exit(3);
    // SIGTERM is the pending quit, as in the program.
    InstallQuitSignals();
    cRecord start;
    start.rssKb = nPeakMemory::StatusKb("VmRSS:");
    if (::write(out, &start, sizeof start) != ssize_t(sizeof start))
        ::_exit(1);
    SaidTest::Said().clear();
    std::string const line = call.Line();
    cRecord end;
    end.done = 1;
    std::string reply;
    {
        nPeakMemory::cPeak const peak;
        auto const cpuFrom = cCpuClock::now();
        auto const wallFrom = tClock::now();
        RexxMsg msg;
        msg.line = line.c_str();
        GereRexxMsg(&msg);
        end.cpu = CpuSecondsSince(cpuFrom);
        end.wall = Since(wallFrom);
        end.grownKb = peak.GrownKb();
        reply = msg.reply.Text();
    }
    end.failed = reply.rfind("ERROR", 0) == 0;
    end.utf8 = StrictUtf8(reply);
    std::snprintf(end.reply, sizeof end.reply, "%s", reply.c_str());
    std::vector<std::string> const& said = SaidTest::Said();
    end.said = int(said.size());
    if (!said.empty())
        std::snprintf(end.message, sizeof end.message, "%s", said.front().c_str());
    if (::write(out, &end, sizeof end) != ssize_t(sizeof end))
        ::_exit(1);
    ::_exit(0);
}

// How a run of a call went.
struct cRun {
    bool ended = false; // the worker reported the call's end
    cRecord end;
    std::string death;                 // how a worker that did not report ended
    double quitAnswer = -1;            // seconds from SIGTERM to the reply (sent: >= 0)
    std::vector<std::string> written;  // files in the call's folder afterwards
};

// A worker under way.
struct cSlot {
    pid_t pid = -1;
    int fd = -1;
    std::size_t call = 0;
    bool quit = false;                 // the run that is sent SIGTERM
    bool started = false;
    tClock::time_point since{}, quitSent{};
    std::uint64_t baseKb = 0;
    cRun run;
    std::string folder, err;
};

// The call's folder, fresh: the working folder of the worker, with the names
// that hold no regular file.
void Folder(std::string const& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder + "/folder");
    std::filesystem::create_symlink("/dev/full", folder + "/full");
    std::filesystem::create_symlink("/dev/zero", folder + "/zero");
    ::mkfifo((folder + "/fifo").c_str(), 0600);
}

// The regular files in the call's folder.
std::vector<std::string> Written(std::string const& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (auto const& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        std::string const name = e.path().lexically_relative(folder).string();
        if (e.is_regular_file(ec))
            files.push_back(name);
    }
    return files;
}

class cCross {
public:
    cCross(std::vector<cCall> const& calls, std::string const& folder, std::uint64_t budgetKb, int jobs)
        : mCalls(calls), mFolder(folder), mBudgetKb(budgetKb), mSlots(std::size_t(jobs)), mFirst(calls.size()),
          mQuit(calls.size())
    {
    }

    void Run()
    {
        for (std::size_t i = 0; i < mCalls.size(); ++i)
            mQueue.push_back({i, false});
        std::size_t next = 0;
        while (next < mQueue.size() || Busy()) {
            for (std::size_t s = 0; s < mSlots.size() && next < mQueue.size(); ++s)
                if (mSlots[s].pid < 0) {
                    Start(s, mQueue[next].first, mQueue[next].second);
                    ++next;
                }
            Watch();
        }
    }

    cRun const& First(std::size_t call) const { return mFirst[call]; }
    cRun const& Quit(std::size_t call) const { return mQuit[call]; }

private:
    bool Busy() const
    {
        for (cSlot const& s : mSlots)
            if (s.pid >= 0)
                return true;
        return false;
    }

    void Start(std::size_t s, std::size_t call, bool quit)
    {
        cSlot& slot = mSlots[s];
        slot = cSlot();
        slot.call = call;
        slot.quit = quit;
        slot.folder = mFolder + "/call" + std::to_string(s);
        slot.err = mFolder + "/stderr" + std::to_string(s) + ".txt";
        Folder(slot.folder);
        int fds[2];
        if (::pipe(fds) != 0) {
            slot.run.death = "no pipe";
            Finish(slot);
            return;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t const pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (cSlot const& other : mSlots)
                if (other.fd >= 0)
                    ::close(other.fd);
            Worker(mCalls[call], slot.folder, fds[1], slot.err);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            slot.run.death = "no fork";
            Finish(slot);
            return;
        }
        slot.pid = pid;
        slot.fd = fds[0];
    }

    void Watch()
    {
        std::vector<pollfd> fds;
        std::vector<std::size_t> of;
        for (std::size_t s = 0; s < mSlots.size(); ++s)
            if (mSlots[s].pid >= 0) {
                fds.push_back({mSlots[s].fd, POLLIN, 0});
                of.push_back(s);
            }
        if (fds.empty())
            return;
        int const ready = ::poll(fds.data(), nfds_t(fds.size()), 5);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            cSlot& slot = mSlots[of[i]];
            if (ready > 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                cRecord r;
                ssize_t const n = ::read(slot.fd, &r, sizeof r);
                if (n != ssize_t(sizeof r)) {
                    Finish(slot); // the worker ended
                    continue;
                }
                if (!r.done) {
                    slot.started = true;
                    slot.since = tClock::now();
                    slot.baseKb = r.rssKb;
                } else {
                    slot.run.ended = true;
                    slot.run.end = r;
                    if (slot.run.quitAnswer == 0)
                        slot.run.quitAnswer = Since(slot.quitSent);
                }
                continue;
            }
            if (!slot.started || slot.run.ended)
                continue;
            // A runaway call neither holds the cross up nor takes the machine.
            double const took = Since(slot.since);
            if (took > kCallDeadline)
                slot.run.death = "did not end within " + std::to_string(int(kCallDeadline)) + " s";
            else if (nPeakMemory::ProcessRssKb(slot.pid) > slot.baseKb + 2 * mBudgetKb)
                slot.run.death = "grew past twice the page budget";
            else if (slot.quit && slot.run.quitAnswer < 0 && took > kQuitAfter) {
                ::kill(slot.pid, SIGTERM);
                slot.quitSent = tClock::now();
                slot.run.quitAnswer = 0;
            } else if (slot.quit && slot.run.quitAnswer == 0 && Since(slot.quitSent) > kQuitSeconds)
                slot.run.death = "did not answer SIGTERM within " + std::to_string(int(kQuitSeconds)) + " s";
            if (!slot.run.death.empty())
                ::kill(slot.pid, SIGKILL);
        }
    }

    void Finish(cSlot& slot)
    {
        int status = 0;
        if (slot.pid > 0)
            while (::waitpid(slot.pid, &status, 0) < 0 && errno == EINTR) {
            }
        if (slot.fd >= 0)
            ::close(slot.fd);
        cRun& run = slot.run;
        if (!run.ended && run.death.empty())
            run.death = ChildDeath(status, slot.err);
        run.written = Written(slot.folder);
        std::error_code ec;
        std::filesystem::remove_all(slot.folder, ec);
        if (slot.quit) {
            mQuit[slot.call] = run;
        } else {
            mFirst[slot.call] = run;
            // A long call, or one that never ended, is tried again with a quit pending.
            if (!run.ended ? run.death.rfind("did not end", 0) == 0 : run.end.wall > kQuitProbe)
                mQueue.push_back({slot.call, true});
        }
        slot.pid = -1;
        slot.fd = -1;
    }

    std::vector<cCall> const& mCalls;
    std::string mFolder;
    std::uint64_t mBudgetKb;
    std::vector<cSlot> mSlots;
    std::vector<std::pair<std::size_t, bool>> mQueue;
    std::vector<cRun> mFirst, mQuit;
};

// Why a call fails: each cause with what shows it; none when it passes.
std::vector<std::pair<std::string, std::string>> Faults(cCall const& call, cRun const& first, cRun const& quit,
                                                        std::uint64_t budgetKb)
{
    std::vector<std::pair<std::string, std::string>> faults;
    auto add = [&](std::string const& cause, std::string const& detail) { faults.emplace_back(cause, detail); };
    if (!first.death.empty()) {
        std::size_t const colon = first.death.find(':');
        add(first.death.substr(0, colon), colon == std::string::npos ? "" : first.death.substr(colon + 2));
    } else {
        cRecord const& e = first.end;
        if (e.cpu > kCallSeconds)
            add("took more than " + std::to_string(int(kCallSeconds)) + " s of processor time",
                std::to_string(e.cpu) + " s");
        if (e.grownKb > budgetKb)
            add("grew past the page budget", std::to_string(e.grownKb / 1024) + " MiB");
        if (!e.utf8)
            add("replied what is no UTF-8", e.reply);
        if (call.writes && !e.failed && first.written.empty())
            add("answered success and wrote nothing", e.reply);
        // A save of a name given that fails says why, once.
        bool const named = !call.arguments.text.empty() && call.arguments.text != "\"\"";
        if (call.writes && e.failed && named && e.said != 1)
            add("failed without saying why once", "said " + std::to_string(e.said));
        // A size refused names a false number as the script gave it.
        if (call.arguments.everyWord && std::strstr(e.message, " × ") &&
            !std::strstr(e.message, call.arguments.text.substr(0, call.arguments.text.find(' ')).c_str()))
            add("said a size in numbers it was not given", "");
        if (call.arguments.special && (!e.failed || !first.written.empty()))
            add("took a name that holds no regular file", first.written.empty() ? e.reply : first.written.front());
    }
    if (!quit.death.empty())
        add("with a quit pending: " + quit.death.substr(0, quit.death.find(':')), "");
    return faults;
}

// ---------------------------------------------------------------------------

class CommandCross : public SaidTest {
protected:
    CommandCross() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}

    // A page with a picture, a cut brush and a selection of most of it, and the
    // palettes the program starts with.
    void UserHas()
    {
        ASSERT_NE(OpenStackPanelProject(kW, kH, "cross"), nullptr);
        FillDefaultPaletteGlobal();
        Script("vl_setapen 200 40 40");
        Script("vl_rectfill 10 10 200 200");
        Script("vl_brushcut 0 0 64 64");
        Script("vl_setapen 40 40 200");
        SelectionMask* s = GetSelectionMask();
        ASSERT_NE(s, nullptr);
        for (int y = 16; y < kH - 16; ++y)
            std::memset(s->mask->samples + std::size_t(y) * std::size_t(s->mask->width) + 16, 255, std::size_t(kW - 32));
        s->empty = 0;
        s->sm_wet(s, 0, 0, kW, kH);
        ASSERT_EQ(HImage.stencilOn, 1);
        SaidTest::Said().clear();
    }

    // Runs the calls and writes each that fails as "fault<TAB>call" to report.
    void Cross(std::vector<cCall> const& calls, std::string const& report)
    {
        SetOutsideMemoryLimit(std::uint64_t(1) << 30);
        UserHas();
        std::uint64_t const budgetKb = PageMemoryShare() / 1024 + nPeakMemory::ShadowKb(PageMemoryShare());
        char const* jobs = std::getenv("VELMORA_COMMAND_CROSS_JOBS");
        int const n = jobs && std::atoi(jobs) > 0 ? std::atoi(jobs) : 2;
        auto const start = tClock::now();
        cCross cross(calls, mFolder / "cross", budgetKb, n);
        cross.Run();
        std::ofstream out(report);
        // Every call's reply and first words, for a reader of the cross.
        char const* log = std::getenv("VELMORA_COMMAND_CROSS_LOG");
        std::ofstream replies(log && *log ? log : "/dev/null");
        int quits = 0;
        double slowestQuit = 0, slowestCall = 0;
        std::uint64_t largest = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            quits += cross.Quit(i).quitAnswer >= 0;
            slowestQuit = std::max(slowestQuit, cross.Quit(i).quitAnswer);
            slowestCall = std::max(slowestCall, cross.First(i).end.cpu);
            largest = std::max(largest, cross.First(i).end.grownKb);
            std::string said = cross.First(i).end.message;
            std::replace(said.begin(), said.end(), '\n', ' ');
            cRun const& run = cross.First(i);
            replies << calls[i].Name() << "\t" << (run.ended ? run.end.reply : run.death) << "\t" << run.end.said
                    << "\t" << said << "\t" << run.end.cpu << "\t" << run.end.grownKb / 1024 << " MiB\n";
            for (auto [cause, detail] : Faults(calls[i], cross.First(i), cross.Quit(i), budgetKb)) {
                std::replace(detail.begin(), detail.end(), '\n', ' ');
                out << cause << '\t' << calls[i].Name() << (detail.empty() ? "" : ": " + detail)
                    << (said.empty() ? "" : " (said: " + said + ")") << '\n';
            }
        }
        std::printf("%zu calls in %.1f s on %d workers; the costliest %.2f s of processor time, the largest "
                    "%llu MiB; %d told to quit, answered within %.2f s\n",
                    calls.size(), Since(start), n, slowestCall, (unsigned long long)(largest / 1024), quits,
                    slowestQuit);
        std::fflush(stdout);
        CloseStackPanelProject();
        FreeAllPalettes();
        SetOutsideMemoryLimit(0);
    }

    ShippedTexts mTexts; // the words of what the commands say
};

TEST_F(CommandCross, EveryCommandEndsBoundedAnswersAQuitAndRepliesTrue)
{
    int const share = Share();
    std::vector<cCall> calls;
    std::vector<RexxCommand const*> commands = Commands(share);
    // Commands named by their words ("vl_line,vl_rect"), for one who mends them.
    if (char const* chosen = std::getenv("VELMORA_COMMAND_CROSS"); chosen && std::strncmp(chosen, "vl_", 3) == 0) {
        std::string const words = std::string(",") + chosen + ",";
        commands.clear();
        for (RexxCommand const* r : Commands(-1))
            if (words.find(std::string(",") + r->word + ",") != std::string::npos)
                commands.push_back(r);
    }
    for (RexxCommand const* r : commands) {
        bool const writes = r->argument == kRexxWritesFile;
        for (cArguments const& a : ArgumentSets(writes))
            calls.push_back({r->word, a, writes});
    }
    std::string const which = share >= 0 ? "share " + std::to_string(share) + " of " + std::to_string(kShareParts)
                              : commands.size() < Commands(-1).size() ? "the commands named"
                                                                      : "every command";
    std::printf("%s: %zu commands of %zu, %zu calls\n", which.c_str(), commands.size(), Commands(-1).size(),
                calls.size());
    std::fflush(stdout);
    ASSERT_FALSE(calls.empty());

    // The state and the workers live in a process of their own: nothing of
    // them is left to the tests after.
    std::string const report = mFolder / "faults.txt";
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t const pid = ::fork();
    if (pid == 0)
        nFreshProcess::Run([&] { Cross(calls, report); });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cross's process failed (see its output)";
    std::map<std::string, std::vector<std::string>> faults;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::size_t const tab = line.find('\t');
        if (tab != std::string::npos)
            faults[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    for (auto const& [fault, named] : faults) {
        ADD_FAILURE() << named.size() << " calls: " << fault;
        for (std::string const& call : named)
            std::printf("  %s\n", call.c_str());
    }
}

} // namespace nCommandCross
