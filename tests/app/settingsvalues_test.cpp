// Every reader of the program's own settings-like files, as the program lists
// them (core/settingsreaders.h), given a valid file of its kind as the
// program's own writer makes one, with each of its numbers in turn set to a
// damaged value: each read ends in bounded time and memory, writes back no more
// than it read and what changed, and says at most one thing, which is true.
//
// The pairs run in worker processes, several at once, each in a configuration
// tree of its own. A file of many numbers (a configuration) is damaged in
// groups, a number of every section at once; a group that fails is run again
// number by number, and the pairs that fail are what the test reports.
#include "app/configmanager.h"
#include "app/custompanelhooksinstall.h"
#include "app/pluginhooks.h"
#include "app/prefs.h"
#include "app/toolhooksinstall.h"
#include "app/workfolders.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/settingsreaders.h"
#include "core/unreadconfig.h"

#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/support/peakmemory.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace nSettingsValues {

// The damaged values: nothing, below anything, the largest int, beyond any int,
// no number, and a count far beyond the entries of any file here.
char const* const kValues[] = {"0", "-1", "2147483647", "1e20", "nan", "65535"};
constexpr int kValueCount = int(std::size(kValues));

// Above this many kinds of numbers a file is damaged in groups: as many pairs a value.
constexpr std::size_t kRows = 12;
// A pair's bounds: taking some milliseconds, the few seconds only tell an end
// from none; no file here needs a tenth of the memory.
constexpr double kPairSeconds = 6.0 * kSanitizerSlowdown;
constexpr std::uint64_t kPairMiB = 192;
// What a damaged number may add to the file written back: its own text and a
// little more where the value is written in another form ("1e+20"); and what a
// run may, where a value opens a panel that is then among those last seen.
constexpr long long kBytesPerNumber = 24;
constexpr long long kBytesPerRun = 64;

std::string ReadAll(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(std::string const& path, std::string const& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---------------------------------------------------------------------------
// The numbers of a file

// A number of a value: where it stands, and the section it is in (its kind,
// digits taken out).
struct cNumber {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string section;
    std::string where; // section, key and place in the value, for a report
};

// One number of each kind: the section's and the key's names with their digits
// as one, and the number's place in its value. The palettes' 256 colours are one
// kind, the eight gradients' points another.
std::vector<cNumber> NumbersOf(std::string const& text)
{
    static std::regex const digits("[0-9]+");
    static std::regex const number("-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
    static std::regex const identifier("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
    std::vector<cNumber> numbers;
    std::set<std::string> kinds;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string const line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[') {
            section = std::regex_replace(line, digits, "#");
        } else if (std::size_t const equal = line.find('='); equal != std::string::npos) {
            std::string const key = std::regex_replace(line.substr(0, equal), digits, "#");
            std::string const value = line.substr(equal + 1);
            int place = 0;
            // An identifier's hex digits are no number.
            auto const first = std::regex_match(value, identifier) ? std::sregex_iterator()
                                                                    : std::sregex_iterator(value.begin(), value.end(), number);
            for (auto it = first; it != std::sregex_iterator(); ++it) {
                std::size_t const at = std::size_t(it->position());
                std::size_t const after = at + std::size_t(it->length());
                // A number of its own, not digits inside a name or a word.
                auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
                if ((at > 0 && word(value[at - 1])) || (after < value.size() && word(value[after])))
                    continue;
                std::string const kind = section + "|" + key + "|" + std::to_string(place++);
                if (kinds.insert(kind).second)
                    numbers.push_back({start + equal + 1 + at, std::size_t(it->length()), section, kind});
            }
        }
        start = end + 1;
    }
    return numbers;
}

// A run: the numbers damaged at once, and the value they take.
struct cRun {
    std::vector<std::size_t> numbers;
    int value = 0;
};

// Each number with each value; a file of more kinds than kRows in groups, the
// n-th number of every section with the n-th of the others (n modulo kRows).
std::vector<cRun> RunsOf(std::vector<cNumber> const& numbers)
{
    std::vector<cRun> runs;
    for (int v = 0; v < kValueCount; ++v) {
        if (numbers.size() <= kRows) {
            for (std::size_t i = 0; i < numbers.size(); ++i)
                runs.push_back({{i}, v});
            continue;
        }
        std::vector<cRun> rows(kRows);
        std::map<std::string, std::size_t> inSection;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            rows[inSection[numbers[i].section]++ % kRows].numbers.push_back(i);
        for (cRun& row : rows) {
            row.value = v;
            if (!row.numbers.empty())
                runs.push_back(row);
        }
    }
    return runs;
}

std::string Damaged(std::string bytes, std::vector<cNumber> const& numbers, cRun const& run)
{
    std::vector<std::size_t> order = run.numbers;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return numbers[a].at > numbers[b].at; });
    for (std::size_t i : order)
        bytes.replace(numbers[i].at, numbers[i].length, kValues[run.value]);
    return bytes;
}

// ---------------------------------------------------------------------------
// The workers

std::string gResources;

// A configuration tree of the worker's own under root: the current
// configuration, its folders and the plug-ins folder, as the shell finds them.
void Relocate(std::string const& root)
{
    std::filesystem::create_directories(root + "/Plugins");
    cConfigManager* manager = cConfigManager::Instance();
    manager->Initialize(cFileSystemPath(cWString(gResources.c_str(), cWString::eUTF8)),
                        cWString((root + "/velmora").c_str(), cWString::eUTF8));
    InstallToolHooks();
    InstallCustomPanelHooks();
    InstallPlugInHooks();
    SavePrefString(L"Main", L"PluginsDir", cWString((root + "/Plugins").c_str(), cWString::eUTF8));
    LoadPluginsDir();
    ForgetConfigPrefs();
}

// What a run tells.
struct cRecord {
    int index = 0; // of the run in its reader's list; -1 the valid file
    int done = 0;  // 0 as it starts
    std::uint64_t rssKb = 0;
    double seconds = 0;
    std::uint64_t grownKb = 0;
    long long bytes = -1; // the file's size afterwards, -1 when it is gone
    int said = 0;
    char message[240] = {};
};
static_assert(sizeof(cRecord) <= PIPE_BUF, "a record is written and read whole");

// One read of bytes at path.
cRecord RunHere(cSettingsReader const& reader, std::string const& path, std::string const& bytes, int index)
{
    cRecord r;
    r.index = index;
    r.done = 1;
    WriteAll(path, bytes);
    SaidTest::Said().clear();
    // Each run is a start of the program: nothing said yet, said as read.
    ForgetSaidNotReadWhole();
    StartSayingNotReadWhole();
    auto const t0 = std::chrono::steady_clock::now();
    nPeakMemory::cPeak const peak;
    reader.use(path.c_str());
    r.grownKb = peak.GrownKb();
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    r.bytes = error ? -1 : (long long)size;
    r.said = int(SaidTest::Said().size());
    if (r.said > 0)
        std::snprintf(r.message, sizeof r.message, "%s", SaidTest::Said().front().c_str());
    return r;
}

// The reader's place in a tree of its own under root.
std::string PlaceUnder(cSettingsReader const& reader, std::string const& root)
{
    Relocate(root);
    return reader.place(root + "/reader");
}

// Where a worker's standard error goes: a sanitizer's report of a run that ended it.
std::string ErrorsOf(std::string const& root)
{
    return root + "/stderr.txt";
}

[[noreturn]] void Worker(cSettingsReader const& reader, std::string const& root, std::string const& valid,
                         std::vector<std::string> const& files, std::vector<int> const& runs, int out)
{
    std::filesystem::create_directories(root);
    if (int const err = ::open(ErrorsOf(root).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); err >= 0)
        ::dup2(err, 2);
    std::string const path = PlaceUnder(reader, root);
    // The valid file first: what later runs are held to, and the first use's
    // own costs (panels, fonts) out of their measure.
    cRecord const base = RunHere(reader, path, valid, -1);
    if (::write(out, &base, sizeof base) != ssize_t(sizeof base))
        ::_exit(1);
    for (int i : runs) {
        cRecord start;
        start.index = i;
        start.rssKb = nPeakMemory::StatusKb("VmRSS:");
        if (::write(out, &start, sizeof start) != ssize_t(sizeof start))
            ::_exit(1);
        cRecord const end = RunHere(reader, path, files[std::size_t(i)], i);
        if (::write(out, &end, sizeof end) != ssize_t(sizeof end))
            ::_exit(1);
    }
    ::_exit(0);
}

// The valid file of a reader, made in a child in a tree of its own.
std::string ValidFile(cSettingsReader const& reader, std::string const& root)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid_t const pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string const path = PlaceUnder(reader, root);
        if (reader.write)
            reader.write(path.c_str());
        else
            WriteAll(path, reader.text);
        std::string const bytes = ReadAll(path);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t const n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bytes : std::string();
}

// The outcome of a run, or how its worker ended.
struct cResult {
    cRecord record;
    bool reported = false;
    std::string death;
};

// A batch of runs of one reader in one worker.
struct cBatch {
    std::size_t reader = 0;
    std::vector<int> runs;
};

struct cReaderWork {
    std::string valid;
    std::vector<std::string> files;
    std::vector<cResult> results;
    cRecord base;
    bool based = false;
};

// Runs every batch, a few workers at once; a worker that dies or passes a bound
// is ended, and the rest of its batch goes to a new one.
void RunBatches(std::vector<cSettingsReader> const& readers, std::vector<cReaderWork>& work,
                std::deque<cBatch> queue, std::string const& root)
{
    using tClock = std::chrono::steady_clock;
    struct cWorker {
        pid_t pid = -1;
        int fd = -1;
        std::string tree;
        cBatch batch;
        std::size_t next = 0; // runs of the batch done
        bool running = false;
        tClock::time_point since;
        std::uint64_t baseKb = 0;
    };
    unsigned const cores = std::max(1u, std::thread::hardware_concurrency());
    std::size_t const most = std::min<std::size_t>(4, cores);
    std::vector<cWorker> workers;
    int slot = 0;
    auto const limit = std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(kPairSeconds + 1));
    while (!queue.empty() || !workers.empty()) {
        while (workers.size() < most && !queue.empty()) {
            cWorker w;
            w.batch = queue.front();
            queue.pop_front();
            int fds[2];
            if (::pipe(fds) != 0) {
                for (int i : w.batch.runs)
                    work[w.batch.reader].results[std::size_t(i)].death = "no pipe";
                continue;
            }
            std::fflush(stdout);
            std::fflush(stderr);
            std::string const tree = root + "/w" + std::to_string(slot++);
            pid_t const pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                cReaderWork const& r = work[w.batch.reader];
                Worker(readers[w.batch.reader], tree, r.valid, r.files, w.batch.runs, fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                for (int i : w.batch.runs)
                    work[w.batch.reader].results[std::size_t(i)].death = "no fork";
                continue;
            }
            w.pid = pid;
            w.fd = fds[0];
            w.tree = tree;
            w.since = tClock::now();
            workers.push_back(w);
        }
        std::vector<pollfd> polls;
        for (cWorker const& w : workers)
            polls.push_back({w.fd, POLLIN, 0});
        ::poll(polls.data(), polls.size(), 5);
        for (std::size_t k = 0; k < workers.size();) {
            cWorker& w = workers[k];
            cReaderWork& r = work[w.batch.reader];
            bool ended = false;
            std::string death;
            if (polls[k].revents) {
                cRecord rec;
                ssize_t const n = ::read(w.fd, &rec, sizeof rec);
                if (n != ssize_t(sizeof rec)) {
                    ended = true;
                } else if (rec.index < 0) {
                    r.base = rec;
                    r.based = true;
                } else if (!rec.done) {
                    w.running = true;
                    w.since = tClock::now();
                    w.baseKb = rec.rssKb;
                } else {
                    w.running = false;
                    r.results[std::size_t(rec.index)].record = rec;
                    r.results[std::size_t(rec.index)].reported = true;
                    ++w.next;
                }
            }
            if (!ended && w.running) {
                if (tClock::now() - w.since > limit)
                    death = "took more than " + std::to_string(int(kPairSeconds)) + " s";
                else if (nPeakMemory::ProcessRssKb(w.pid) > w.baseKb + 2 * kPairMiB * 1024 + nPeakMemory::ShadowKb(2 * kPairMiB << 20))
                    death = "grew past " + std::to_string(2 * kPairMiB) + " MiB";
                if (!death.empty()) {
                    ::kill(w.pid, SIGKILL);
                    ended = true;
                }
            }
            if (!ended) {
                ++k;
                continue;
            }
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
            ::close(w.fd);
            if (w.next < w.batch.runs.size()) {
                // The run under way ended its worker; the others of the batch go on in a new one.
                if (death.empty()) {
                    death = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                : "ended with status " + std::to_string(WEXITSTATUS(status));
                    std::ifstream errors(ErrorsOf(w.tree));
                    for (std::string line; std::getline(errors, line);)
                        if (line.find("ERROR") != std::string::npos || line.find("runtime error") != std::string::npos)
                            death += ": " + line.substr(line.find_last_of('/') == std::string::npos ? 0 : line.rfind('/', line.find(':')) + 1);
                }
                int const failed = w.batch.runs[w.next];
                r.results[std::size_t(failed)].death = death;
                cBatch rest{w.batch.reader, {w.batch.runs.begin() + long(w.next) + 1, w.batch.runs.end()}};
                if (!rest.runs.empty())
                    queue.push_back(rest);
            }
            workers.erase(workers.begin() + long(k));
            polls.erase(polls.begin() + long(k));
        }
    }
}

// ---------------------------------------------------------------------------
// Judging a run

// Whether the message is made of a text of the program's table: its words up to
// the first number or name it takes, or the whole of its first line.
bool TrueMessage(std::string const& message)
{
    static std::vector<std::string> const starts = [] {
        std::vector<std::string> words;
        for (int n = 0; n < 200000; ++n) {
            std::string text = GetLocalString(n);
            text = text.substr(0, std::min(text.find('%'), text.find('\n')));
            if (text.size() >= 12)
                words.push_back(text);
        }
        return words;
    }();
    // Any line: a name may stand before the words.
    for (std::size_t at = 0; at < message.size(); at = message.find('\n', at) + 1) {
        for (std::string const& start : starts)
            if (message.compare(at, start.size(), start) == 0)
                return true;
        if (message.find('\n', at) == std::string::npos)
            break;
    }
    return false;
}

// Why a run fails, empty when it passes.
std::string Fault(cReaderWork const& r, cResult const& result, std::size_t damaged)
{
    if (!result.death.empty())
        return result.death;
    if (!result.reported)
        return "never ran";
    cRecord const& o = result.record;
    if (o.seconds > kPairSeconds)
        return "took " + std::to_string(o.seconds) + " s";
    if (o.grownKb > kPairMiB * 1024 + nPeakMemory::ShadowKb(kPairMiB << 20))
        return "grew by " + std::to_string(o.grownKb / 1024) + " MiB";
    long long const allowed = r.base.bytes + (long long)damaged * kBytesPerNumber + kBytesPerRun;
    if (r.base.bytes >= 0 && o.bytes > allowed)
        return "wrote back " + std::to_string(o.bytes) + " bytes, " + std::to_string(r.base.bytes) + " read back from the valid file";
    if (o.said > 1)
        return "said " + std::to_string(o.said) + " things, the first: " + o.message;
    if (o.said == 1 && !TrueMessage(o.message))
        return std::string("said what is none of its texts: ") + o.message;
    return {};
}

class SettingsValues : public SaidTest {
protected:
    SettingsValues() : SaidTest(cHeard::kWarnings | cHeard::kQuestions | cHeard::kNotices) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        gResources = mFolder / "Resources";
        std::filesystem::create_directories(gResources);
        // The test's own tree; each worker makes one of its own.
        cConfigManager::Instance()->Initialize(cFileSystemPath(cWString(gResources.c_str(), cWString::eUTF8)),
                                               cWString((mFolder / "tree").c_str(), cWString::eUTF8));
        ASSERT_NE(OpenStackPanelProject(6, 4, "values"), nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        ForgetSaidNotReadWhole();
        InstallPlugInHooks();
        InstallCustomPanelHooks();
        InstallToolHooks();
        cConfigManager::DeleteInstance();
        SaidTest::TearDown();
    }

    ShippedTexts mTexts;
};

TEST_F(SettingsValues, EveryNumberOfAValidFileDamagedReadsInBoundsAndIsSaidTruly)
{
    ASSERT_TRUE(mTexts.Loaded());
    // Every reader the sources define (ReaderLists).
    std::vector<cSettingsReader> const& readers = ::SettingsReaders();

    std::string const root = mFolder / "trees";
    std::vector<cReaderWork> work(readers.size());
    std::vector<std::vector<cNumber>> numbers(readers.size());
    std::vector<std::vector<cRun>> runs(readers.size());
    std::deque<cBatch> queue;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cReaderWork& r = work[i];
        r.valid = ValidFile(readers[i], root + "/valid" + std::to_string(i));
        EXPECT_FALSE(r.valid.empty()) << readers[i].name;
        numbers[i] = NumbersOf(r.valid);
        runs[i] = RunsOf(numbers[i]);
        for (cRun const& run : runs[i]) {
            r.files.push_back(Damaged(r.valid, numbers[i], run));
            pairs += run.numbers.size();
        }
        r.results.resize(r.files.size());
        // Batches of some runs each, so that the workers share the readers.
        for (std::size_t at = 0; at < runs[i].size(); at += 16) {
            cBatch batch{i, {}};
            for (std::size_t k = at; k < std::min(runs[i].size(), at + 16); ++k)
                batch.runs.push_back(int(k));
            queue.push_back(batch);
        }
        if (runs[i].empty())
            queue.push_back({i, {}});
    }
    RunBatches(readers, work, queue, root);

    // A group that failed, number by number.
    std::deque<cBatch> again;
    std::vector<std::vector<std::size_t>> singles(readers.size());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cReaderWork& r = work[i];
        std::size_t const grouped = runs[i].size();
        for (std::size_t k = 0; k < grouped; ++k) {
            cRun const run = runs[i][k];
            if (run.numbers.size() < 2 || Fault(r, r.results[k], run.numbers.size()).empty())
                continue;
            cBatch batch{i, {}};
            for (std::size_t n : run.numbers) {
                runs[i].push_back({{n}, run.value});
                r.files.push_back(Damaged(r.valid, numbers[i], runs[i].back()));
                r.results.emplace_back();
                batch.runs.push_back(int(runs[i].size() - 1));
            }
            again.push_back(batch);
        }
    }
    if (!again.empty())
        RunBatches(readers, work, again, root + "/again");

    std::size_t reported = 0;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        cReaderWork const& r = work[i];
        SCOPED_TRACE(readers[i].name);
        ASSERT_TRUE(r.based) << "the valid file was not read";
        EXPECT_LE(r.base.said, 0) << r.base.message;
        for (std::size_t k = 0; k < runs[i].size(); ++k) {
            cRun const& run = runs[i][k];
            std::string const fault = Fault(r, r.results[k], run.numbers.size());
            if (fault.empty() || run.numbers.size() > 1)
                continue;
            ADD_FAILURE() << numbers[i][run.numbers[0]].where << " = " << kValues[run.value] << ": " << fault;
            if (++reported > 400)
                return;
        }
    }
    std::size_t kinds = 0;
    std::size_t reads = 0;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        kinds += numbers[i].size();
        reads += runs[i].size();
    }
    RecordProperty("readers", int(readers.size()));
    RecordProperty("numbers", int(kinds));
    RecordProperty("pairs", int(pairs));
    RecordProperty("reads", int(reads));
    std::printf("%zu readers x %zu kinds of numbers x %d values: %zu pairs in %zu reads\n", readers.size(), kinds,
                kValueCount, pairs, reads);
}

} // namespace nSettingsValues
