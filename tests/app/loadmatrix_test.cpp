// Every load of the program crossed with every damaged file. The loads are the
// command table's rows that read a file and the loads the panels register; the
// files are written by the program's own writers and then cut, flipped, and
// given declared sizes and counts that no file of their length carries. Each
// pair runs in a child process of its own: a load that refuses a file says so
// once and changes nothing the user had, and every pair ends within its time
// and its memory.
#include "app/filehisto.h"
#include "colour/palette.h"
#include "colour/palettefile.h"
#include "core/loadrefusal.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/panelloads.h"
#include "core/vllist.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/filter.h"
#include "filterstack/stack.h"
#include "platform/headless.h"
#include "platform/intuimessage.h"
#include "platform/keymap.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "projectfile/filesaver.h"
#include "projectfile/saverlist.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/support/childdeath.h"
#include "tests/support/cpuclock.h"
#include "tests/support/freshprocess.h"
#include "tests/support/peakmemory.h"
#include "tests/support/sanitizerslowdown.h"
#include "tools/custombrush/brushimage.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nLoadMatrix {

constexpr int kW = 6, kH = 4;
// What one pair may cost, in processor time (a refusal is decided on the header,
// a load of these small files is quick), which a loaded machine does not
// stretch; and the deadline of a pair that never ends, far past it.
constexpr double kPairSeconds = 2.0 * kSanitizerSlowdown;
constexpr double kPairDeadline = 60.0 * kSanitizerSlowdown;
constexpr std::uint64_t kPairMiB = 192;

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

// ---------------------------------------------------------------------------
// What the user had: everything a load may change, as text.

std::uint64_t Hash(void const* data, std::size_t n, std::uint64_t h = 1469598103934665603ull)
{
    auto const* p = static_cast<unsigned char const*>(data);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::string BlockText(RGBABlock const* b)
{
    if (!b || !b->pixels)
        return "none";
    return std::to_string(b->width) + "x" + std::to_string(b->height) + ":" +
           std::to_string(Hash(b->pixels, std::size_t(b->width) * std::size_t(b->height) * sizeof(Pixel)));
}

std::map<std::string, std::string> UserState()
{
    std::map<std::string, std::string> s;
    s["page"] = BlockText(HImage.page);
    s["spare"] = BlockText(HImage.spare);
    cb_ImageAnim* brush = GetToolCustombrush16Anim(&HImage.ToolCtx);
    s["brush"] = brush ? std::to_string(brush->Width) + "x" + std::to_string(brush->Height) + " " +
                             std::to_string(cb_GetSizeAnim(brush)) + " " + BlockText(brush->Image)
                       : "none";
    s["palette"] = Current ? std::to_string(Current->NumColor) + " " +
                                 std::to_string(Hash(Current->Col, std::size_t(Current->NumColor) * sizeof(Pixel)))
                           : "none";
    s["palettes"] = std::to_string(VLListCompteEntry(&PalList));
    std::string projects;
    for (int i = 0; i < cMultiProject::ProjectCount(); ++i)
        if (cMultiProject* p = cMultiProject::Project(i))
            projects += std::to_string(p->mID) + " " + std::to_string(p->mWidth) + "x" + std::to_string(p->mHeight) + ";";
    s["projects"] = projects;
    if (cMultiProject* p = cMultiProject::Current()) {
        s["current"] = std::to_string(p->mID);
        std::string layers;
        for (cLayer* l = p->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            layers += std::string(l->mName) + " " + std::to_string(l->Start()) + ".." + std::to_string(l->Stop()) + ";";
        s["layers"] = layers;
        s["undo"] = std::to_string(p->mUndoList ? VLListCompteEntry(p->mUndoList) : 0) + " " +
                    std::to_string(p->mRedoList ? VLListCompteEntry(p->mRedoList) : 0);
    }
    std::string stack;
    if (nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI())
        if (nFilterStack::cStack* st = panel->Stack())
            for (int i = 0; i < st->FilterCount(); ++i)
                stack += std::string(cMBString(st->Filter(i)->Name(), cWString::eUTF8).Chars()) + ";";
    s["stack"] = stack;
    std::string history;
    for (int i = 0; i < 10; ++i)
        history += std::string(cMBString(FileHistoEnum(i), cWString::eUTF8).Chars()) + ";";
    s["file history"] = history;
    return s;
}

// The parts that differ, named.
std::string Changed(std::map<std::string, std::string> const& a, std::map<std::string, std::string> const& b)
{
    std::string names;
    for (auto const& [key, value] : a) {
        auto const other = b.find(key);
        if (other == b.end() || other->second != value)
            names += (names.empty() ? "" : ", ") + key;
    }
    for (auto const& [key, value] : b)
        if (!a.count(key))
            names += (names.empty() ? "" : ", ") + key;
    return names;
}

// ---------------------------------------------------------------------------
// The loads: the command table's and the panels'.

struct cEntry {
    std::string name;
    std::function<int(std::string const& path)> load; // 1 said loaded, 0 refused, -1 not known
    bool quiet = false;                                // says nothing of a file it cannot read
    // Texts it may say, changing nothing, of a file it took: not refusals, what
    // the work after the load finds (running a stack that holds no effect).
    std::vector<int> afterLoad = {};
};

std::vector<cEntry> Entries()
{
    std::vector<cEntry> entries;
    // Arguments after the file's name that take another road through the loader.
    std::map<std::string, std::vector<std::string>> const options = {{"vl_loadimage", {"stretch"}}};
    // "The effect stack holds no effect.", "Every effect of the stack is off: ...".
    std::map<std::string, std::vector<int>> const afterLoad = {{"vl_stackexecute", {25761, 25762}}};
    std::vector<RexxHandler> handlers;
    for (RexxCommand const* r = rcl; r->word; ++r) {
        // A word that shares its row's handler with an earlier one is that command again.
        bool const reads = r->argument == kRexxReadsFile || r->argument == kRexxDescribesFile;
        if (!reads || std::find(handlers.begin(), handlers.end(), r->handler) != handlers.end())
            continue;
        handlers.push_back(r->handler);
        std::vector<std::string> variants = {""};
        if (auto const o = options.find(r->word); o != options.end())
            for (std::string const& v : o->second)
                variants.push_back(" " + v);
        for (std::string const& v : variants) {
            std::string const word = r->word;
            entries.push_back({word + (v.empty() ? "" : " …" + v),
                               [word, v](std::string const& path) {
                                   Script(word + " " + path + v);
                                   return -1;
                               },
                               r->argument == kRexxDescribesFile,
                               afterLoad.count(word) ? afterLoad.at(word) : std::vector<int>()});
        }
    }
    for (cPanelLoad const& p : PanelLoads())
        entries.push_back({p.name, [load = p.load](std::string const& path) { return load(path.c_str()); }, p.quiet});
    return entries;
}

// ---------------------------------------------------------------------------
// The files: one of each format the program writes, then damaged.

struct cFile {
    std::string name;  // what it is and how it was damaged
    std::string ext;   // the extension its kind is known by
    std::string bytes;
};

std::uint32_t Get(std::string const& b, std::size_t at, int n, bool big)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        std::uint32_t const byte = std::uint8_t(b[at + std::size_t(i)]);
        v |= big ? byte << (8 * (n - 1 - i)) : byte << (8 * i);
    }
    return v;
}

void Put(std::string& b, std::size_t at, int n, bool big, std::uint32_t v)
{
    for (int i = 0; i < n; ++i)
        b[at + std::size_t(i)] = char(big ? v >> (8 * (n - 1 - i)) : v >> (8 * i));
}

std::uint32_t Crc32(char const* p, std::size_t n)
{
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= std::uint8_t(p[i]);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
}

// A declared size or count of a file: where it stands and how it is written.
// A side's width and height are one field of two numbers (second: the height's place).
struct cField {
    std::string what;
    std::size_t at;
    int bytes; // 2 or 4
    bool big;  // big-endian
    std::size_t second = 0;
};

// PNG's chunks carry a check of their bytes: a patched header gets its check anew,
// so that the reader meets the size rather than the check.
void MendPngChecks(std::string& b)
{
    for (std::size_t at = 8; at + 12 <= b.size();) {
        std::uint32_t const n = Get(b, at, 4, true);
        if (n > b.size() - at - 12)
            return;
        Put(b, at + 8 + n, 4, true, Crc32(b.data() + at + 4, n + 4));
        at += 12 + n;
    }
}

// The IFF chunks (inside FORM, LIST and CAT) of a file: id and the place of its size.
void IffChunks(std::string const& b, std::size_t from, std::size_t to, std::vector<std::pair<std::string, std::size_t>>& out)
{
    while (from + 8 <= to && out.size() < 64) {
        std::string const id = b.substr(from, 4);
        std::uint32_t const n = Get(b, from + 4, 4, true);
        out.emplace_back(id, from + 4);
        std::size_t const end = std::min<std::size_t>(to, from + 8 + std::size_t(n));
        if ((id == "FORM" || id == "LIST" || id == "CAT ") && n >= 4)
            IffChunks(b, from + 12, end, out);
        from = from + 8 + std::size_t(n) + (n & 1);
    }
}

std::vector<cField> Fields(std::string const& b, std::string const& ext)
{
    std::vector<cField> f;
    auto has = [&](char const* magic) { return b.compare(0, std::strlen(magic), magic) == 0; };
    if (has("BM") && b.size() >= 54) {
        f = {{"side", 18, 4, false, 22}, {"data size", 34, 4, false}, {"colours", 46, 4, false}};
    } else if (has("\x89PNG") && b.size() >= 33) {
        f = {{"side", 16, 4, true, 20}};
    } else if (has("\xff\xd8")) {
        for (std::size_t at = 2; at + 9 < b.size(); ++at)
            if (b[at] == char(0xff) && (b[at + 1] == char(0xc0) || b[at + 1] == char(0xc1) || b[at + 1] == char(0xc2))) {
                f = {{"side", at + 7, 2, true, at + 5}, {"marker length", at + 2, 2, true}};
                break;
            }
    } else if (has("GIF8") && b.size() >= 13) {
        f = {{"screen", 6, 2, false, 8}};
        std::size_t at = 13;
        if (std::uint8_t(b[10]) & 0x80)
            at += 3u << ((std::uint8_t(b[10]) & 7) + 1);
        while (at < b.size() && b[at] == 0x21) {
            at += 2;
            while (at < b.size() && b[at])
                at += std::uint8_t(b[at]) + 1u;
            ++at;
        }
        if (at + 9 < b.size() && b[at] == 0x2c)
            f.push_back({"image side", at + 5, 2, false, at + 7});
    } else if ((has("II*") || has("MM\0*")) && b.size() >= 8) {
        bool const big = b[0] == 'M';
        std::size_t const ifd = Get(b, 4, 4, big);
        if (ifd + 2 <= b.size()) {
            std::size_t const n = Get(b, ifd, 2, big);
            std::size_t w = 0, h = 0;
            int wb = 0, hb = 0;
            for (std::size_t i = 0; i < n && ifd + 2 + 12 * i + 12 <= b.size(); ++i) {
                std::size_t const e = ifd + 2 + 12 * i;
                unsigned const tag = Get(b, e, 2, big), type = Get(b, e + 2, 2, big);
                int const bytes = type == 3 ? 2 : 4;
                if (tag == 256)
                    w = e + 8, wb = bytes;
                if (tag == 257)
                    h = e + 8, hb = bytes;
                if (tag == 277)
                    f.push_back({"samples", e + 8, bytes, big});
                if (tag == 279)
                    f.push_back({"strip bytes", e + 8, bytes, big});
            }
            if (w && h && wb == hb)
                f.push_back({"side", w, wb, big, h});
            f.push_back({"entry count", ifd, 2, big});
        }
    } else if (has("8BPS") && b.size() >= 26) {
        f = {{"side", 18, 4, true, 14}, {"channels", 12, 2, true}};
    } else if (has("\x59\xa6\x6a\x95") && b.size() >= 32) {
        f = {{"side", 4, 4, true, 8}, {"data size", 16, 4, true}, {"map size", 28, 4, true}};
    } else if (has("FORM")) {
        // The form's size, the first body's, the picture's side and a layer's frames.
        std::vector<std::pair<std::string, std::size_t>> chunks;
        IffChunks(b, 0, b.size(), chunks);
        bool body = false;
        for (auto const& [id, at] : chunks) {
            if (id == "BMHD" || id == "DLOC")
                f.push_back({id + " side", at + 4, 2, true, at + 6});
            if (id == "LRHD")
                for (int k : {1, 2, 3})
                    f.push_back({id + " " + std::to_string(4 * k), at + 4 + std::size_t(4 * k), 4, true});
            if ((id == "BODY" || id == "DBOD") && !body) {
                body = true;
                f.push_back({id + " size", at, 4, true});
            }
            if (id == "FORM" && at == 4)
                f.push_back({id + " size", at, 4, true});
        }
    } else if (b.size() >= 128 && (Get(b, 4, 2, false) == 0xaf12 || Get(b, 4, 2, false) == 0xaf11)) {
        f = {{"frames", 6, 2, false}, {"side", 8, 2, false, 10}, {"file size", 0, 4, false}};
        if (b.size() >= 132)
            f.push_back({"first frame size", 128, 4, false});
    } else if (b.size() >= 128 && b[0] == 0x0a) {
        f = {{"corner", 8, 2, false, 10}, {"line bytes", 66, 2, false}};
    } else if (ext == ".tga" && b.size() >= 18) {
        f = {{"side", 12, 2, false, 14}, {"map length", 5, 2, false}};
    }
    return f;
}

// The numbers every declared size and count is given: 0, -1, 32767, 32768, 65535,
// 20000 x 20000 and 2^31 - 1, as far as the field holds them.
std::vector<cFile> Damaged(cFile const& good)
{
    std::vector<cFile> out;
    std::string const& b = good.bytes;
    auto add = [&](std::string const& how, std::string bytes) {
        if (bytes == b)
            return;
        for (cFile const& f : out)
            if (f.bytes == bytes)
                return;
        out.push_back({good.name + " " + how, good.ext, std::move(bytes)});
    };
    // Cut: inside the header, half-way, one byte short.
    for (std::size_t at : {std::min<std::size_t>(b.size() / 8, 24), b.size() / 2, b.size() - 1})
        add("cut at " + std::to_string(at), b.substr(0, at));
    // Bytes flipped: a run in the first quarter and one in the middle.
    for (std::size_t at : {b.size() / 4, b.size() / 2 + 3}) {
        std::string bytes = b;
        for (std::size_t i = at; i < std::min(b.size(), at + 4); ++i)
            bytes[i] = char(~bytes[i]);
        add("flipped at " + std::to_string(at), bytes);
    }
    bool const text = b.compare(0, 1, "[") == 0;
    if (text) {
        // A text file's counts: "Count=" and its kind.
        for (std::string key : {"Count=", "count="})
            for (std::size_t at = b.find(key); at != std::string::npos; at = b.find(key, at + 1)) {
                std::size_t const end = b.find('\n', at);
                for (char const* v : {"0", "-1", "32767", "32768", "65535", "400000000", "2147483647"}) {
                    std::string bytes = b;
                    bytes.replace(at + key.size(), end - at - key.size(), v);
                    add(key.substr(0, key.size() - 1) + " " + v, bytes);
                }
            }
        return out;
    }
    long long const values[] = {0, -1, 32767, 32768, 65535, 400000000, 2147483647};
    for (cField const& field : Fields(b, good.ext)) {
        if (field.at + std::size_t(field.bytes) > b.size() || (field.second && field.second + std::size_t(field.bytes) > b.size()))
            continue;
        std::uint32_t const mask = field.bytes == 2 ? 0xffffu : 0xffffffffu;
        for (long long v : values) {
            // A side pair takes 20000 on both sides for 20000 x 20000.
            long long const n = field.second && v == 400000000 ? 20000 : v;
            if (field.bytes == 2 && (n > 65535))
                continue;
            std::string bytes = b;
            Put(bytes, field.at, field.bytes, field.big, std::uint32_t(n) & mask);
            if (field.second)
                Put(bytes, field.second, field.bytes, field.big, std::uint32_t(n) & mask);
            if (bytes.compare(0, 4, "\x89PNG") == 0)
                MendPngChecks(bytes);
            add(field.what + " " + (field.second && v == 400000000 ? "20000x20000" : std::to_string(v)), bytes);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The pairs of a load, in worker processes. A fork of this process costs some
// 25 ms of the kernel's time under the address sanitizer (its shadow's mappings),
// more than most pairs take: a worker runs pairs one after another in its own
// process while they leave what the user had as it was (refusals), and ends
// after one that took its file or changed what the user had, or that died; the
// next pair starts in a new worker forked from the user's state.

struct cOutcome {
    int reported = 0;
    int loaded = 0;     // what the load answered: 1, 0, -1 not known
    int said = 0;       // messages and questions
    int reason = 0;     // the refusal the first thing said is the words of (none: it is no refusal's)
    std::uint64_t grownKb = 0;
    char message[160] = {};
    char changed[160] = {};
};

struct cResult {
    cOutcome outcome;
    double seconds = 0; // the processor time of the pair
    std::string death; // how the child ended when it did not report
};

// One pair in the worker's process: what the user had before and after, what
// was said, and the peak memory.
cOutcome RunHere(cEntry const& entry, std::string const& path)
{
    cOutcome o;
    // What the program told the user, warnings and questions.
    std::vector<std::string>& said = SaidTest::Said();
    said.clear();
    // A panel the load opens (the import of footage) is answered as a user
    // who takes what it shows: Return.
    HeadlessKey(kVK_Return, true, 0, "\r");
    HeadlessKey(kVK_Return, false, 0, nullptr);
    auto const before = UserState();
    std::vector<cHeard::cRefusal>& refusals = SaidTest::Refusals();
    refusals.clear();
    nPeakMemory::cPeak peak;
    o.loaded = entry.load(path);
    o.grownKb = peak.GrownKb();
    auto const after = UserState();
    o.said = int(said.size());
    if (!said.empty()) {
        std::snprintf(o.message, sizeof o.message, "%s", said.front().c_str());
        // A refusal when it is the words of the one refusal the load gave as a value.
        if (refusals.size() == 1 && refusals[0].text == said.front())
            o.reason = int(refusals[0].refusal.why);
    }
    std::snprintf(o.changed, sizeof o.changed, "%s", Changed(before, after).c_str());
    o.reported = 1;
    // Input the load left unread goes: the next pair starts with none queued.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    FlushIntuiMessages();
    return o;
}

// What a worker tells of a pair: that it starts (with the worker's size then),
// and how it ended.
struct cRecord {
    std::size_t index = 0;
    int done = 0;
    std::uint64_t rssKb = 0;
    double seconds = 0;
    cOutcome outcome;
};
static_assert(sizeof(cRecord) <= PIPE_BUF, "a record is written and read whole");

// The worker: pairs from `first` on, each record written as it comes.
[[noreturn]] void Worker(cEntry const& entry, std::vector<std::string> const& paths, std::size_t first, int out,
                         std::string const& errPath)
{
    int const err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0)
        ::dup2(err, 2);
    for (std::size_t i = first; i < paths.size(); ++i) {
        // Only the pair's own words are in the file when it dies.
        if (err >= 0 && (::ftruncate(2, 0) != 0 || ::lseek(2, 0, SEEK_SET) != 0))
            ::_exit(2);
        cRecord start;
        start.index = i;
        start.rssKb = nPeakMemory::StatusKb("VmRSS:");
        if (::write(out, &start, sizeof start) != ssize_t(sizeof start))
            ::_exit(1);
        auto const spentFrom = cCpuClock::now();
        cRecord end;
        end.index = i;
        end.done = 1;
        end.outcome = RunHere(entry, paths[i]);
        end.seconds = CpuSecondsSince(spentFrom);
        if (::write(out, &end, sizeof end) != ssize_t(sizeof end))
            ::_exit(1);
        if (end.outcome.changed[0] || end.outcome.loaded == 1)
            break;
    }
    ::_exit(0);
}

// Every pair of the load with the files, in order.
std::vector<cResult> RunEntry(cEntry const& entry, std::vector<std::string> const& paths, std::string const& errPath)
{
    using tClock = std::chrono::steady_clock;
    auto const limit = std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(kPairDeadline));
    std::vector<cResult> results(paths.size());
    std::size_t next = 0;
    while (next < paths.size()) {
        int fds[2];
        if (::pipe(fds) != 0) {
            results[next++].death = "no pipe";
            continue;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t const pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            Worker(entry, paths, next, fds[1], errPath);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            results[next++].death = "no fork";
            continue;
        }
        // The pair under way (none between pairs), since when, and the worker's
        // size at its start. A worker past the pair's time, or past twice its
        // memory, is ended: a runaway pair must neither hold the run up nor take
        // the machine.
        bool running = false;
        std::size_t current = next;
        tClock::time_point since = tClock::now();
        std::uint64_t baseKb = 0;
        std::string death;
        for (;;) {
            pollfd p{fds[0], POLLIN, 0};
            int const ready = ::poll(&p, 1, 5);
            if (ready > 0) {
                cRecord r;
                ssize_t const n = ::read(fds[0], &r, sizeof r);
                if (n != ssize_t(sizeof r))
                    break; // the worker ended
                if (!r.done) {
                    running = true;
                    current = r.index;
                    since = tClock::now();
                    baseKb = r.rssKb;
                } else {
                    running = false;
                    results[r.index].outcome = r.outcome;
                    results[r.index].seconds = r.seconds;
                    next = r.index + 1;
                }
                continue;
            }
            if (ready < 0 && errno != EINTR)
                break;
            if (!running)
                continue;
            if (tClock::now() - since > limit)
                death = "did not end within " + std::to_string(int(kPairDeadline)) + " s";
            else if (nPeakMemory::ProcessRssKb(pid) > baseKb + 2 * kPairMiB * 1024 + nPeakMemory::ShadowKb(2 * kPairMiB << 20))
                death = "grew past " + std::to_string(2 * kPairMiB) + " MiB";
            if (!death.empty()) {
                ::kill(pid, SIGKILL);
                break;
            }
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(fds[0]);
        if (!running && next == current && !results[current].outcome.reported) {
            // Ended before its first pair started.
            running = true;
        }
        if (!running)
            continue;
        cResult& r = results[current];
        if (death.empty())
            death = ChildDeath(status, errPath);
        r.death = death;
        next = current + 1;
    }
    return results;
}

// Why a pair fails: the cause, and what shows it (an empty cause: it passes).
struct cFault {
    std::string cause;
    std::string detail;
};

cFault Fault(cEntry const& entry, cResult const& r)
{
    if (!r.death.empty()) {
        std::size_t const colon = r.death.find(':');
        return {r.death.substr(0, colon), colon == std::string::npos ? "" : r.death.substr(colon + 2)};
    }
    cOutcome const& o = r.outcome;
    if (r.seconds > kPairSeconds)
        return {"took more than " + std::to_string(int(kPairSeconds)) + " s of processor time",
                std::to_string(r.seconds) + " s"};
    if (o.grownKb > kPairMiB * 1024 + nPeakMemory::ShadowKb(kPairMiB << 20))
        return {"grew past " + std::to_string(kPairMiB) + " MiB", std::to_string(o.grownKb / 1024) + " MiB"};
    bool const changed = o.changed[0] != 0;
    if (entry.quiet)
        return {o.said ? "a listing said something" : "", o.message};
    if (o.said && changed)
        return {"said something and still changed what the user had", std::string(o.changed) + "; " + o.message};
    if (o.said > 1)
        return {"said more than one thing", std::to_string(o.said) + ": " + o.message};
    if (o.said && o.reason == int(eLoadRefusal::kNone)) {
        for (int text : entry.afterLoad)
            if (std::string(o.message) == GetLocalString(text))
                return {};
        return {"said what is none of the refusals", o.message};
    }
    if (!o.said && !changed && o.loaded != 1)
        return {"refused without a word", ""};
    if (!o.said && o.loaded == 0 && changed)
        return {"refused and changed what the user had", o.changed};
    return {};
}

// ---------------------------------------------------------------------------

class LoadMatrix : public SaidTest {
protected:
    LoadMatrix() : SaidTest(cHeard::kWarnings | cHeard::kQuestions) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        // A machine of 1 GiB, whatever this one has: a picture the files declare
        // larger than that is refused for memory on any machine.
        SetOutsideMemoryLimit(std::uint64_t(1) << 30);
        panel = OpenStackPanelProject(kW, kH, "matrix");
        ASSERT_NE(panel, nullptr);
        FileHistoClear();
    }
    void TearDown() override
    {
        FileHistoClear();
        CloseStackPanelProject();
        SetOutsideMemoryLimit(0);
        SaidTest::TearDown();
    }

    // The page of a picture; the page is stored in the current layer.
    void Page(RGBABlock const* image)
    {
        cMultiProject* p = cMultiProject::Current();
        ASSERT_EQ(p->mCurrentLayer->Compress(const_cast<RGBABlock*>(image), 0, nullptr), 1);
        ASSERT_EQ(p->mCurrentLayer->Edit(HImage.page, 0), 1);
    }

    // A file of every format the program writes, through its own writers, of a
    // picture unlike the user's.
    std::vector<cFile> GoodFiles()
    {
        std::vector<cFile> files;
        std::string const folder = mFolder / "written";
        std::filesystem::create_directories(folder);
        auto take = [&](std::string const& name, std::string const& stem) {
            for (auto const& e : std::filesystem::directory_iterator(folder)) {
                std::string const file = e.path().filename().string();
                if (file.rfind(stem, 0) != 0)
                    continue;
                std::string const ext = e.path().extension().string();
                files.push_back({name + ext, ext, ReadAll(e.path().string())});
                std::filesystem::remove(e.path());
            }
        };
        Block noise = NoiseBlock(kW, kH, 7);
        Page(noise.get());
        cSaverInfoList const& savers = FileSaverList();
        for (int i = 0; i < savers.Count(); ++i) {
            std::string const stem = "saver" + std::to_string(i) + "_";
            Script("vl_savemode mode=" + std::to_string(savers[i]->ID()));
            Script((savers[i]->ID() > 999 ? "vl_savesequence " : "vl_saveimage ") + folder + "/" + stem);
            take(savers[i]->MBName(), stem);
        }
        Script("vl_saveproject " + folder + "/project.vlm");
        take("project", "project");
        std::vector<Pixel> colours(noise->pixels, noise->pixels + kW * kH);
        EXPECT_TRUE(SavePaletteFile((folder + "/palette.pal").c_str(), colours.data(), int(colours.size())));
        take("palette", "palette");
        mFolder.WriteFile("negative.stk", "[Stack]\nCount=1\nFilter_00=11111111-2222-3333-4444-555555555555\n"
                                          "[11111111-2222-3333-4444-555555555555]\n"
                                          "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n");
        Script("vl_stackload " + (mFolder / "negative.stk"));
        Script("vl_stacksave " + folder + "/stack.stk");
        Script("vl_stackclear");
        take("stack", "stack");
        return files;
    }

    static std::string ReadAll(std::string const& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // What the user has when a load starts: a page, a spare page, a brush, a
    // palette, a stack, an edit to undo and a file in the history.
    void UserHas()
    {
        Block solid = SolidBlock(kW, kH, nPixel::Make(255, 36, 100, 200));
        Page(solid.get());
        if (!HImage.spare)
            HImage.spare = AllocBlock(kW, kH);
        ASSERT_NE(HImage.spare, nullptr);
        HImage.spare->Fill(nPixel::Make(255, 1, 2, 3));
        Block dot = SolidBlock(3, 2, nPixel::Make(255, 9, 8, 7));
        std::unique_ptr<cFileFormatSaver> bmp(NewFileSaver(8));
        bmp->FileName(cWString((mFolder / "brush").c_str(), cWString::eUTF8));
        ASSERT_TRUE(bmp->Open() && bmp->Save(dot.get(), 1.0) && bmp->Close());
        Script("vl_loadbrush " + (mFolder / "brush.bmp"));
        Script("vl_setapen 255 0 0");
        Script("vl_rectfill 0 0 2 2");
        FileHistoSet(cWString(L"/somewhere/earlier.vlm"));
        // A stack of two filters: the file's stack of one, or of none, is a change.
        mFolder.WriteFile("twice.stk", "[Stack]\nCount=2\nFilter_00=11111111-2222-3333-4444-555555555555\n"
                                       "Filter_01=11111111-2222-3333-4444-666666666666\n"
                                       "[11111111-2222-3333-4444-555555555555]\n"
                                       "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n"
                                       "[11111111-2222-3333-4444-666666666666]\n"
                                       "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n");
        Script("vl_stackload " + (mFolder / "twice.stk"));
        ASSERT_EQ(panel->Stack()->FilterCount(), 2);
    }

    // Writes the files, gives the user what they have and runs every pair; each
    // failing pair is a line "cause<TAB>pair: detail" of the report.
    void Run(std::vector<cEntry> const& entries, std::string const& report)
    {
        std::vector<cFile> files;
        for (cFile const& good : GoodFiles()) {
            files.push_back(good);
            for (cFile& bad : Damaged(good))
                files.push_back(std::move(bad));
        }
        UserHas();
        std::string const folder = mFolder / "files";
        std::filesystem::create_directories(folder);
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < files.size(); ++i) {
            paths.push_back(folder + "/f" + std::to_string(i) + files[i].ext);
            mFolder.WriteFile("files/f" + std::to_string(i) + files[i].ext, files[i].bytes);
        }

        std::ofstream out(report);
        double slowest = 0;
        std::string const errPath = mFolder / "child-stderr.txt";
        auto const start = std::chrono::steady_clock::now();
        for (cEntry const& entry : entries) {
            auto const entryStart = std::chrono::steady_clock::now();
            std::size_t faulty = 0;
            std::vector<cResult> const results = RunEntry(entry, paths, errPath);
            for (std::size_t i = 0; i < files.size(); ++i) {
                cResult const& r = results[i];
                slowest = std::max(slowest, r.seconds);
                cFault const fault = Fault(entry, r);
                std::string const pair = entry.name + " × " + files[i].name;
                if (!fault.cause.empty()) {
                    ++faulty;
                    std::string detail = fault.detail;
                    std::replace(detail.begin(), detail.end(), '\n', ' ');
                    out << fault.cause << '\t' << pair << (detail.empty() ? "" : ": " + detail) << '\n';
                }
            }
            std::printf("%-32s %zu of %zu files fail, %.1f s\n", entry.name.c_str(), faulty, files.size(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - entryStart).count());
            std::fflush(stdout);
        }
        double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%zu loads x %zu files = %zu pairs in %.1f s, the costliest pair %.2f s of processor time\n",
                    entries.size(), files.size(), entries.size() * files.size(), seconds, slowest);
        std::fflush(stdout);
    }

    ShippedTexts mTexts; // the words the refusals are known by
    nFilterStack::cStackGUI* panel = nullptr;
};

TEST_F(LoadMatrix, EveryLoadRefusesEveryDamagedFileOnceAndChangesNothing)
{
    std::vector<cEntry> const entries = Entries();
    // The panels' loads are in the list by registering themselves.
    std::vector<std::string> names;
    for (cEntry const& e : entries)
        names.push_back(e.name);
    for (char const* expected : {"vl_loadimage", "vl_loadproject", "open project", "import footage as a layer", "paper",
                                 "custom brush", "palette", "stack from the bin menu", "file browser icon"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    // The files, the user's state and the pairs live in a process of their own:
    // nothing of them (a pen colour, a brush, a file mode) is left to the tests after.
    std::string const report = mFolder / "faults.txt";
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t const pid = ::fork();
    if (pid == 0)
        nFreshProcess::Run([&] { Run(entries, report); });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the matrix's process failed (see its output)";
    std::map<std::string, std::vector<std::string>> faults;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::size_t const tab = line.find('\t');
        if (tab != std::string::npos)
            faults[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    for (auto const& [fault, pairs] : faults) {
        ADD_FAILURE() << pairs.size() << " pairs: " << fault;
        for (std::string const& pair : pairs)
            std::printf("  %s\n", pair.c_str());
    }
}

} // namespace nLoadMatrix
