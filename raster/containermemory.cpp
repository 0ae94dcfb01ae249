#include "raster/containermemory.h"

#include "core/limits.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Limits at or beyond this mean none (cgroup v1 writes a page-rounded 2^63 - 1).
constexpr std::uint64_t kUnlimited = std::uint64_t(1) << 62;

std::string ReadSmall(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string text(nLimits::kContainerFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    return text.size() > nLimits::kContainerFileBytes ? std::string() : text;
}

std::vector<std::string> Split(std::string const& line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!line.empty() && line.back() == separator)
        parts.emplace_back();
    return parts;
}

// mountinfo writes blanks, tabs, line feeds and backslashes as \ and three octal digits.
std::string Unescape(std::string const& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() &&
            std::all_of(s.begin() + std::ptrdiff_t(i) + 1, s.begin() + std::ptrdiff_t(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A limit file's value: 0 for "max", a value past kUnlimited, or anything not a number.
std::uint64_t LimitValue(std::string const& text)
{
    std::string const value = text.substr(0, text.find_first_of("\r\n"));
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    // Unsigned 64-bit, exact: wider than the reader of decimal numbers holds.
    errno = 0;
    unsigned long long const n = std::strtoull(value.c_str(), nullptr, 10);
    if (errno != 0 || n == 0 || n >= kUnlimited)
        return 0;
    return std::uint64_t(n);
}

// The smaller of two limits, 0 standing for none.
std::uint64_t Smaller(std::uint64_t a, std::uint64_t b)
{
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

struct cMount {
    std::string root;  // the group this mount shows as its top
    std::string point; // where it is mounted
};

// The mount of a hierarchy: cgroup2, or cgroup v1 with the memory controller.
bool FindMount(std::string const& mountinfo, bool v2, cMount* found)
{
    std::istringstream in(mountinfo);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> const f = Split(line, ' ');
        auto const dash = std::find(f.begin(), f.end(), "-");
        if (dash == f.end() || dash - f.begin() < 5 || f.end() - dash < 4)
            continue;
        std::string const& type = dash[1];
        if (v2 ? type != "cgroup2" : type != "cgroup")
            continue;
        if (!v2) {
            std::vector<std::string> const options = Split(dash[3], ',');
            if (std::find(options.begin(), options.end(), "memory") == options.end())
                continue;
        }
        found->root = Unescape(f[3]);
        found->point = Unescape(f[4]);
        return true;
    }
    return false;
}

// The smallest limit of the group's file from the group up to the mount's top.
std::uint64_t WalkUp(cMount const& mount, std::string group, char const* file, std::string const& root)
{
    // The group as seen below the mount's top. One the mount does not show (a
    // group namespace names its own top "/") is read at the top.
    std::string const top = mount.root == "/" ? std::string() : mount.root;
    if (!top.empty()) {
        if (group.compare(0, top.size(), top) != 0 || (group.size() > top.size() && group[top.size()] != '/'))
            group.clear();
        else
            group.erase(0, top.size());
    }
    while (!group.empty() && group.back() == '/')
        group.pop_back();
    std::uint64_t limit = 0;
    for (int level = 0; level < nLimits::kContainerLevels; ++level) {
        limit = Smaller(limit, LimitValue(ReadSmall(root + mount.point + group + "/" + file)));
        if (group.empty())
            break;
        group.erase(group.rfind('/'));
    }
    return limit;
}

} // namespace

std::uint64_t ContainerMemoryLimitBytes(std::string const& cgroups, std::string const& mountinfo,
                                        std::string const& root)
{
    std::uint64_t limit = 0;
    std::istringstream in(cgroups);
    std::string line;
    while (std::getline(in, line)) {
        // hierarchy:controllers:path, the path itself free to hold colons.
        std::size_t const a = line.find(':');
        std::size_t const b = a == std::string::npos ? a : line.find(':', a + 1);
        if (b == std::string::npos)
            continue;
        std::string const id = line.substr(0, a);
        std::vector<std::string> const controllers = Split(line.substr(a + 1, b - a - 1), ',');
        std::string const path = line.substr(b + 1);
        if (path.empty() || path[0] != '/')
            continue;
        cMount mount;
        if (id == "0" && (controllers.empty() || (controllers.size() == 1 && controllers[0].empty()))) {
            if (FindMount(mountinfo, true, &mount))
                limit = Smaller(limit, WalkUp(mount, path, "memory.max", root));
        } else if (std::find(controllers.begin(), controllers.end(), "memory") != controllers.end()) {
            if (FindMount(mountinfo, false, &mount))
                limit = Smaller(limit, WalkUp(mount, path, "memory.limit_in_bytes", root));
        }
    }
    return limit;
}

namespace {

// The kept limit; kUnread until it is first asked.
constexpr std::uint64_t kUnread = ~std::uint64_t(0);
std::atomic<std::uint64_t> sgKeptLimit{kUnread};

std::uint64_t ReadUnder(std::string const& root)
{
    auto read = [&root](char const* path) {
        std::ifstream in(root + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return ContainerMemoryLimitBytes(read("/proc/self/cgroup"), read("/proc/self/mountinfo"), root);
}

} // namespace

std::uint64_t ContainerMemoryLimitBytes()
{
    std::uint64_t limit = sgKeptLimit.load(std::memory_order_relaxed);
    if (limit == kUnread) {
        limit = ReadUnder("");
        sgKeptLimit.store(limit, std::memory_order_relaxed);
    }
    return limit;
}

void ReadContainerMemoryLimit(std::string const& root)
{
    sgKeptLimit.store(ReadUnder(root), std::memory_order_relaxed);
}
