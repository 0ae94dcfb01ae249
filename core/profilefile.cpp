// Curves stored in configuration files: curve files (".prf", section "Curve") and
// "Prof_" keys in a section of any configuration file.
#include "core/profile.h"

#include "core/corereaders.h"
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filename.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/printf.h"
#include "core/savebreak.h"
#include "core/textnumber.h"
#include "core/warn.h"

namespace {

// The two numbers of a point's text, parted by blanks; a number that is not
// there reads as 0.
cPoint2D ParsePoint(cWString const& text)
{
    cMBString bytes(text);
    char const* end = bytes.Chars();
    double const x = TextReal(end, &end);
    double const y = TextReal(end);
    return cPoint2D(x, y);
}

} // namespace

// Key names of a stored curve.
struct cProfile::cKeys {
    explicit cKeys(cWString const& prefix)
        : numPoint(prefix + L"NumPoint"), current(prefix + L"Current"), linear(prefix + L"Linear"),
          point(prefix + L"point")
    {
    }
    cWString Point(int i) const { return point + cPrintf(L"%d", i); }

    cWString numPoint;
    cWString current;
    cWString linear;
    cWString point;
};

void cProfile::Store(cFileConfig* file, cWString const& section, cKeys const& keys) const
{
    const int n = mPoints.Count();
    file->Set(section, keys.numPoint, n);
    file->Set(section, keys.current, mCurrent);
    file->Set(section, keys.linear, int(mMode));
    for (int i = 0; i < n; ++i)
        file->Set(section, keys.Point(i), mPoints[i]);
}

int cProfile::Read(cFileConfig* file, cWString const& section, cKeys const& keys, int minimumCount)
{
    const int n = file->Get(section, keys.numPoint, 0);
    if (n < minimumCount)
        return 0;
    // A count of inner points beyond the entries of the section is damage, not data.
    if (n - 2 > file->EntryCount(section))
        return 0;

    const int saved = file->Get(section, keys.current, 0);
    const eProfileMode mode = ModeFromNumber(file->Get(section, keys.linear, 0));
    const double firstY = ParsePoint(file->Get(section, keys.Point(0), L"0 0")).y;
    std::vector<cPoint2D> inner;
    for (int i = 1; i <= n - 2; ++i) {
        // A pending quit stops a long curve; the curve stays as it was.
        if ((i & 1023) == 0 && LoadBreakPending())
            return 0;
        const cPoint2D p = ParsePoint(file->Get(section, keys.Point(i), L"0 0"));
        // Inner points lie strictly inside; others are damage and skipped.
        if (p.x > 0.0 && p.x < 1.0)
            inner.push_back(p);
    }
    EmptyTable();
    SetDefault();
    mPoints[0].y = firstY;
    InsertPoints(inner.data(), int(inner.size()));
    const int last = mPoints.Count() - 1;
    mPoints[last] = cPoint2D(1.0, ParsePoint(file->Get(section, keys.Point(last), L"1 1")).y);
    mMode = mode;
    mCurrent = saved;
    BringCurrentIntoRange();
    return 1;
}

int cProfile::Save(cWString const& path) const
{
    static const char kExtension[] = ".prf";
    cMBString bytes(path, cWString::eUTF8);
    std::vector<char> name(std::size_t(bytes.Length()) + sizeof kExtension, 0);
    std::memcpy(name.data(), bytes.Chars(), std::size_t(bytes.Length()));
    FileNameAddExt(name.data(), kExtension);

    cFileSystemPath where(cWString(name.data(), cWString::eUTF8));
    if (zorro(where))
        return 0;
    cFileConfig file(where);
    Store(&file, cWString(L"Curve"), cKeys(cWString()));
    if (cError* error = file.SaveFile()) {
        cError::Delete(error);
        return 0;
    }
    return 1;
}

int cProfile::Load(cWString const& path)
{
    // Not a file it may read (a folder, FIFO, device): refused before anything is touched.
    if (NotAReadableFile(cMBString(path, cWString::eUTF8).Chars()))
        return 0;
    // A file of no curve leaves the curve as it was (Read changes it only once
    // the keys are found).
    cFileConfig file{cFileSystemPath(path)};
    return Read(&file, cWString(L"Curve"), cKeys(cWString()), 1);
}

// A curve file loaded, then saved again under its name.
cSettingsReader CurveReader()
{
    return cSettingsReader{
        "curve file", "[Curve]\nNumPoint=2\nCurrent=0\nLinear=1\npoint0=0 0\npoint1=1 1\n",
        [](std::string const& folder) { return PlaceIn(folder, "curve.prf"); },
        [](char const* path) {
            cWString const name(path, cWString::eUTF8);
            cProfile curve(name);
            // As a panel does: a file it cannot read leaves the curve as it was,
            // which the save writes; the cross judges the files left.
            (void)curve.Load(name);
            (void)curve.Save(name);
        },
        // A curve of eleven points (a file not written fails the cross).
        [](char const* path) { (void)cProfile(3).Save(cWString(path, cWString::eUTF8)); }};
}

void cProfile::SaveSub(cFileConfig* file, cWString const& section, cWString const& prefix) const
{
    Store(file, section, cKeys(prefix + L"Prof_"));
}

int cProfile::LoadSub(cFileConfig* file, cWString const& section, cWString const& prefix)
{
    return Read(file, section, cKeys(prefix + L"Prof_"), 2);
}
