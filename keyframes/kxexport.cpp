/*
 * Exports motion path keys as KXMO text, one .mot file per channel group. WriteKXMotionPath strips
 * the given name to a base, resets the shared options, runs RunKXOptions and passes the result to
 * WriteKXFiles. That function takes the groups whose bits are set, has KXMotionText build each
 * text in memory and then replaces the target file. The options live in one static object behind
 * KxParam, so whatever is changed there before WriteKXFiles runs affects the output.
 */
#include "keyframes/kxexport.h"

#include "core/fileutils.h"
#include "core/filesystempath.h"
#include "core/replacefile.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "project/multiproject.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCannotWrite = 2385;
// The longest derived name must fit a path buffer.
constexpr std::size_t kPathMax = 4096;

// suffix carries no extension; channel is the id handed to the list's ops.
struct cGroup {
    char const* suffix;
    int channel;
};

// Channel groups in the order their files are written; bit k is group k.
constexpr cGroup kGroups[] = {
    {"_motion", kPathPosition}, {"_updown", kPathPen},        {"_pressure", kPathPressure},
    {"_altitude", kPathAltitude}, {"_azimuth", kPathAzimuth}, {"_fingerwheel", kPathFingerWheel},
    {"_speed", kPathSpeed},
};
// A new group also needs its suffix in KXBaseName, and the length check in WriteKXMotionPath if it
// becomes the longest.
constexpr int kGroupCount = sizeof kGroups / sizeof kGroups[0];

void AppendF(std::string& s, double v)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals it
    // still fits.
    char buffer[400];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    if (r.ec == std::errc())
        s.append(buffer, r.ptr);
    else
        s += "0.000000";
}

void AppendD(std::string& s, long long v)
{
    char buffer[32];
    auto const r = std::to_chars(buffer, buffer + sizeof buffer, v);
    s.append(buffer, r.ptr);
}

// Ignores case, so "WALK.MOT" matches ".mot". The size test keeps the pointer from starting before
// the text.
bool EndsWith(std::string const& s, char const* ending)
{
    std::size_t const n = std::strlen(ending);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, ending) == 0;
}

// Writes text to a new file beside path and renames it over path.
bool WriteBeside(std::string const& target, std::string const& text)
{
    return ReplaceFileText(target.c_str(), text) == eReplaceFile::kDone;
}

} // namespace

cKxParam& KxParam()
{
    static cKxParam param;
    return param;
}

int& ExportTabs()
{
    static int tab = 0;
    return tab;
}

// An index outside 0 to 7 gives 1.0, the same as index 4.
double KXUnitFactor(int unit)
{
    static constexpr double kFactors[] = {9.999999999999999e-10, 1e-06, 0.001, 0.01, 1.0, 1000.0, 1000000.0,
                                          1000000000.0};
    return unit >= 0 && unit < 8 ? kFactors[unit] : 1.0;
}

std::string KXBaseName(char const* name)
{
    std::string base = name ? name : "";
    // The bare ".mot" must stay last: tried first, it would turn "walk_motion.mot" into
    // "walk_motion" instead of "walk". Only one ending is removed.
    for (char const* suffix : {"_motion.mot", "_updown.mot", "_speed.mot", "_altitude.mot", "_azimuth.mot",
                               "_pressure.mot", "_fingerwheel.mot", ".mot"}) {
        if (EndsWith(base, suffix)) {
            base.erase(base.size() - std::strlen(suffix));
            break;
        }
    }
    return base;
}

std::string KXMotionText(KeyList* list, int group, cKxParam const& o, double width, double height, double rate)
{
    cGroup const& g = kGroups[group];
    bool const motion = group == 0;
    bool const pen = g.channel == kPathPen;
    double const dx = o.flipX ? -width : width;
    double const dy = o.flipY ? -height : height;
    double const unit = KXUnitFactor(o.unit);
    double const fx = unit * o.scaleX;
    // With aspect set, y is scaled by height / width, so both axes share the width as their
    // measure: at 1920 by 1080 the factor is 0.5625.
    double const fy = (o.aspect ? height / width : 1.0) * unit * o.scaleY;
    int const channels = motion ? 3 : 1;
    int const keys = list->ops.getnumkeys(list, g.channel);

    std::string s = "KXMO\n3\n\nNumChannels ";
    AppendD(s, channels);
    s += '\n';
    for (int c = 0; c < channels; ++c) {
        s += "Channel ";
        AppendD(s, c);
        s += "\n{ Envelope\n";
        if (keys <= 0) {
            // A channel without keys still gets one key, value 0 at time 0.
            s += "  1\n  Key 0 0 0 0 0 0 0 0 0\n";
        } else {
            s += "  ";
            AppendD(s, keys);
            s += '\n';
        }
        for (int n = 0; n < keys; ++n) {
            double const pos = list->ops.getkeypos(list, g.channel, n);
            // Room for the widest value of any type.
            double value[4] = {0.0, 0.0, 0.0, 0.0};
            list->ops.getvalpos(list, g.channel, pos, value);
            s += "  Key ";
            if (pen) {
                int word;
                // The pen value is an int stored in the buffer's first bytes, so it is copied out
                // rather than read as a double.
                std::memcpy(&word, value, sizeof word);
                AppendD(s, word);
            } else if (!motion) {
                AppendF(s, value[0]);
            } else if (c == 0) {
                // With width 1920, origin 960 and factor 1, x = 1920 gives 0.5, or -0.5 when
                // flipped.
                AppendF(s, (value[0] - o.originX) / dx * fx);
            } else if (c == 1) {
                AppendF(s, (value[1] - o.originY) / dy * fy);
            } else {
                AppendF(s, value[2]);
            }
            s += ' ';
            // Frames over rate: frame 50 at rate 25 is written as 2.000000.
            AppendF(s, pos / rate);
            s += pen ? " 4 0 0 0 0 0 0\n" : " 3 0 0 0 0 0 0\n";
        }
        s += "  Behaviors 1 1\n}\n";
    }
    return s;
}

int WriteKXFiles(KeyList* list, std::string const& base, cKxParam const& options, double width, double height,
                 double rate)
{
    for (int group = 0; group < kGroupCount; ++group) {
        if (!(options.channels & (1 << group)))
            continue;
        std::string file = base + kGroups[group].suffix;
        if (!EndsWith(file, ".mot"))
            file += ".mot";
        cFileSystemPath const path(cWString(file.c_str(), cWString::eUTF8));
        // A nonzero answer skips this group only; the remaining groups are still written.
        if (zorro(path) != 0)
            continue;
        if (!WriteBeside(file, KXMotionText(list, group, options, width, height, rate))) {
            WarnFile(kCannotWrite, file.c_str());
            // Stops at the first failed write; files of earlier groups stay on disk.
            return 0;
        }
    }
    return 1;
}

int WriteKXMotionPath(KeyList* list, char const* name)
{
    if (!list || !name)
        return 0;
    std::string const base = KXBaseName(name);
    // The longest derived name must fit.
    if (base.empty() || base.size() + std::strlen("_fingerwheel.mot") >= kPathMax) {
        WarnFile(kCannotWrite, name);
        return 0;
    }
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return 0;
    double const width = project->mWidth, height = project->mHeight;
    // The rate is a divisor later, so zero or less becomes 1.
    double const rate = project->mFrameRate > 0.0 ? project->mFrameRate : 1.0;
    cKxParam& o = KxParam();
    // flipX alone survives the reset; the origin then starts at the project's centre.
    int const flipX = o.flipX;
    o = cKxParam();
    o.flipX = flipX;
    o.originX = 0.5 * width;
    o.originY = 0.5 * height;
    if (RunKXOptions() <= 0)
        return 0;
    return WriteKXFiles(list, base, o, width, height, rate);
}
