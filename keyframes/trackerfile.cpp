/*
 * Moves tracker settings between a Tracker and the "PixelTracker" section of a config store. One
 * table ties key names to the floating-point members and drives both reading and writing, so the
 * two directions cannot drift apart; the three integers are handled by hand. ReadTrackerFile adds
 * the checks on the file itself around ReadTrackerSettings, which works on any store.
 */
#include "keyframes/trackerfile.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/openregular.h"
#include "core/unreadconfig.h"
#include "core/wstring.h"
#include "keyframes/keyframereaders.h"
#include "keyframes/pixeltrackengine.h"
#include "keyframes/pixeltracker.h"

#include <charconv>
#include <cmath>
#include <sys/stat.h>

namespace {

cWString const kSection(L"PixelTracker");

// Holds a pointer to a member, so one loop can reach the same field in whichever Tracker it is
// given.
struct cField {
    wchar_t const* key;
    double Tracker::*value;
    double def;
};

cField const kDoubles[] = {
    {L"RefX", &Tracker::RefX, 100.0},   {L"RefY", &Tracker::RefY, 100.0},
    {L"RefW", &Tracker::RefW, 20.0},    {L"RefH", &Tracker::RefH, 20.0},
    {L"TrackW", &Tracker::TrackW, 40.0}, {L"TrackH", &Tracker::TrackH, 40.0},
};

cFileSystemPath PathOf(char const* path)
{
    return cFileSystemPath(cWString(path, cWString::eUTF8));
}

} // namespace

bool ReadTrackerSettings(cFileConfig const& store, Tracker& out)
{
    if (!store.Exists(kSection))
        return false;
    // Works on a copy, so members with no key here, such as Tolerance, keep the caller's value.
    Tracker t = out;
    for (cField const& f : kDoubles) {
        // A key with empty text counts as missing and gives the default, not 0.
        double const v = store.Get(kSection, f.key, cWString(L"")).IsEmpty()
                             ? f.def
                             : store.Get(kSection, f.key, cWString(L"0")).ToDouble();
        // An infinity or NaN would spread through the area arithmetic, so it is replaced by the
        // default.
        t.*f.value = std::isfinite(v) ? v : f.def;
    }
    auto integer = [&](wchar_t const* key, int def) {
        cWString const text = store.Get(kSection, key, cWString(L""));
        return text.IsEmpty() ? def : text.ToInt();
    };
    t.SubPixel = integer(L"SubPixel", 1);
    // Out-of-range steps fall back to 1 rather than to the nearest limit: 100 becomes 1, not 64.
    if (t.SubPixel < 1 || t.SubPixel > 64)
        t.SubPixel = 1;
    t.Channel = integer(L"Channel", 0);
    t.Reference = integer(L"Reference", 0);
    out = t;
    return true;
}

bool ReadTrackerFile(char const* path, Tracker& out)
{
    if (!path)
        return false;
    struct stat info {};
    if (::stat(path, &info) != 0) {
        Tracker defaults;
        // Tolerance is not part of the file, so the caller's value survives the reset to defaults.
        defaults.Tolerance = out.Tolerance;
        out = defaults;
        return true;
    }
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(path))
        return false;
    // Said not read whole only when taken: one that is refused says only that.
    cFileConfig store(PathOf(path), cFileConfig::eRead::kUnsaid);
    if (!ReadTrackerSettings(store, out))
        return false;
    SayIfNotReadWhole(store);
    return true;
}

bool WriteTrackerFile(char const* path, Tracker const& settings)
{
    if (!path)
        return false;
    cFileConfig store(PathOf(path), cFileConfig::eRead::kNone);
    for (cField const& f : kDoubles) {
        char buffer[64];
        // to_chars ignores the locale, so the decimal separator is a point everywhere: 20 is
        // written as 20.000000. The last byte is kept for the terminator. A number too long for
        // the buffer is stored as empty text, which reads back as the default.
        auto const r = std::to_chars(buffer, buffer + sizeof buffer - 1, settings.*f.value,
                                     std::chars_format::fixed, 6);
        *(r.ec == std::errc() ? r.ptr : buffer) = 0;
        store.Set(kSection, f.key, buffer);
    }
    store.Set(kSection, L"SubPixel", int(settings.SubPixel));
    store.Set(kSection, L"Channel", int(settings.Channel));
    store.Set(kSection, L"Reference", int(settings.Reference));
    // A null result means success; otherwise the error object belongs to this function and is
    // deleted, leaving the caller only the false.
    cError* error = store.SaveFile();
    if (!error)
        return true;
    cError::Delete(error);
    return false;
}

// The tracker's settings file the panel loads.
cSettingsReader TrackerReader()
{
    // The sample text gives just two keys; the remaining settings take their defaults when it is
    // read.
    return cSettingsReader{
        "tracker settings file", "[PixelTracker]\nRefX=100.000000\nSubPixel=1\n",
        [](std::string const& folder) { return PlaceIn(folder, "tracker.trk"); },
        // As the tracker panel loads one, saying why it is not taken.
        [](char const* path) { (void)LoadTracker(path); },
        // A file not written fails the cross.
        [](char const* path) { (void)WriteTrackerFile(path, Tracker()); }};
}
