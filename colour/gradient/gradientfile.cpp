// Gradients as keys of a configuration section, ".grd" files and palettes.
#include "colour/gradient/gradient.h"

#include "colour/colourreaders.h"
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "core/printf.h"
#include "core/warn.h"
#include "formats/imagefilename.h"

namespace {

constexpr std::size_t kPathBytes = 4096;
const wchar_t kFileSection[] = L"Gradient";

cWString Key(cWString const& prefix, wchar_t const* word)
{
    return prefix + word;
}

// The prefix and the word with its "%d" replaced by i, made in one string: a
// gradient of many points writes and reads four keys a point.
cWString Key(cWString const& prefix, wchar_t const* format, int i)
{
    std::wstring_view const word(format);
    std::size_t const at = word.find(L"%d");
    wchar_t buffer[256];
    std::size_t const length = std::size_t(prefix.Length()) + word.size() + 12;
    if (at == std::wstring_view::npos || length > std::size(buffer))
        return prefix + cPrintf(format, i);
    wchar_t* out = std::copy_n(prefix.Chars(), prefix.Length(), buffer);
    out = std::copy_n(word.data(), at, out);
    char digits[12];
    char const* const end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    for (char const* d = digits; d < end; ++d)
        *out++ = wchar_t(*d);
    out = std::copy(word.begin() + std::ptrdiff_t(at) + 2, word.end(), out);
    return cWString(buffer, int(out - buffer));
}

cWString Lower(cWString text)
{
    text.Downcase();
    return text;
}

// The numbers of a list's points present in the section ("PointC3 Pos" ...),
// ascending, no more than the bound. A section that says nothing of the list,
// neither its count nor a point, gives the two points of a new gradient.
std::vector<int> Points(cFileConfig* file, cWString const& section, cWString const& prefix, wchar_t const* word,
                        wchar_t const* count)
{
    std::vector<int> numbers = file->NumbersPresent(section, Lower(prefix + word).Chars(), L" ", true);
    if (numbers.empty() && !file->Exists(section, Key(prefix, count)))
        return {0, 1};
    if (numbers.size() > std::size_t(nLimits::kGradientPoints))
        numbers.resize(std::size_t(nLimits::kGradientPoints));
    return numbers;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

int HexPair(char const* s)
{
    return HexDigit(s[0]) * 16 + HexDigit(s[1]);
}

// Removes, pass after pass, the odd-numbered points that lie within 4 of the line
// through their left neighbours; value(i, channel) gives the channels.
template <class T, class Value>
void Thin(cArray<T>& points, int channels, Value value)
{
    for (;;) {
        const int n = points.Count();
        if (n < 3)
            return;
        std::vector<char> marked(std::size_t(n), 0);
        bool any = false;
        for (int i = 1; i < n - 1; i += 2) {
            const T& P = points[i - 1];
            const T& Q = points[i];
            const T& N = points[i + 1];
            double sum = 0.0;
            for (int c = 0; c < channels; ++c) {
                const double p = value(P, c), q = value(Q, c), nx = value(N, c);
                const double e = nx - (p + (q - p) / (Q.Pos - P.Pos) * (N.Pos - P.Pos));
                sum += e * e;
            }
            // A point sharing its neighbour's position gives no line: it stays.
            if (sum <= 16.0) {
                marked[std::size_t(i)] = 1;
                any = true;
            }
        }
        if (!any)
            return;
        for (int i = n - 2; i >= 1; --i) {
            if (marked[std::size_t(i)])
                points.Remove(i);
        }
    }
}

} // namespace

bool cGradient::Save(cFileConfig* file, cWString const& section, cWString const& prefix) const
{
    // The points replace those that were there: none of their keys stays behind.
    for (wchar_t const* word : {L"pointc", L"mpointc", L"pointa", L"mpointa"})
        file->DeleteNumberedKeys(section, Lower(prefix + word).Chars(), L" ");
    file->Set(section, Key(prefix, L"Name"), mName);
    file->Set(section, Key(prefix, L"NumPC"), mPointC.Count());
    for (int i = 0; i < mPointC.Count(); ++i) {
        const GradientColorPoint& p = mPointC[i];
        file->Set(section, Key(prefix, L"PointC%d Pos", i), p.Pos);
        file->Set(section, Key(prefix, L"MPointC%d Pos", i), p.MPos);
        file->Set(section, Key(prefix, L"PointC%d Type", i), p.Type);
        file->SetPixel(section, Key(prefix, L"PointC%d Color", i), p.Color);
    }
    file->Set(section, Key(prefix, L"NumPA"), mPointA.Count());
    for (int i = 0; i < mPointA.Count(); ++i) {
        const GradientAlphaPoint& p = mPointA[i];
        file->Set(section, Key(prefix, L"PointA%d Pos", i), p.Pos);
        file->Set(section, Key(prefix, L"MPointA%d Pos", i), p.MPos);
        file->Set(section, Key(prefix, L"PointA%d Alpha", i), p.Alpha);
    }
    file->Set(section, Key(prefix, L"Current"), mCurrent);
    file->Set(section, Key(prefix, L"TypeC"), mTypeC);
    file->Set(section, Key(prefix, L"Noise"), mNoise);
    file->Set(section, Key(prefix, L"Dither"), mDither);
    return true;
}

bool cGradient::Read(cFileConfig* file, cWString const& section, cWString const& prefix, cWString const& defName,
                     Pixel defColor)
{
    cWString name = file->Get(section, Key(prefix, L"Name"), defName);
    // The points whose keys are there, by number, up to the bound: "NumPC" and
    // "NumPA" are written for older readers and never followed as counts.
    std::vector<int> present = Points(file, section, prefix, L"pointc", L"NumPC");
    cArray<GradientColorPoint> colours;
    colours.Append(GradientColorPoint(), int(present.size()));
    for (std::size_t k = 0; k < present.size(); ++k) {
        int const i = present[k];
        GradientColorPoint& p = colours[int(k)];
        p.Color = file->GetPixel(section, Key(prefix, L"PointC%d Color", i), defColor);
        p.Type = file->Get(section, Key(prefix, L"PointC%d Type", i), int(ePointUser));
        p.MPos = file->Get(section, Key(prefix, L"MPointC%d Pos", i), 0.5);
        p.Pos = file->Get(section, Key(prefix, L"PointC%d Pos", i), 0.0);
    }
    present = Points(file, section, prefix, L"pointa", L"NumPA");
    cArray<GradientAlphaPoint> alphas;
    alphas.Append(GradientAlphaPoint(), int(present.size()));
    for (std::size_t k = 0; k < present.size(); ++k) {
        int const i = present[k];
        GradientAlphaPoint& p = alphas[int(k)];
        p.Alpha = std::clamp(file->Get(section, Key(prefix, L"PointA%d Alpha", i), 0), 0, 255);
        p.MPos = file->Get(section, Key(prefix, L"MPointA%d Pos", i), 0.5);
        p.Pos = file->Get(section, Key(prefix, L"PointA%d Pos", i), 0.0);
    }
    if (!SetPoints(colours, alphas))
        return false;
    mName = std::move(name);
    mCurrent = file->Get(section, Key(prefix, L"Current"), 0);
    mTypeC = file->Get(section, Key(prefix, L"TypeC"), 0);
    mNoise = file->Get(section, Key(prefix, L"Noise"), 0);
    mDither = file->Get(section, Key(prefix, L"Dither"), 0);
    return true;
}

bool cGradient::Load(cFileConfig* file, cWString const& section, cWString const& prefix)
{
    return Read(file, section, prefix, cWString(L"Default"), 0);
}

bool cGradient::Save(cWString const& path) const
{
    bool declined = false;
    return Save(path, declined);
}

bool cGradient::Save(cWString const& path, bool& declined) const
{
    declined = false;
    static const char kExtension[] = ".grd";
    std::string name = cMBString(path, cWString::eUTF8).Chars();
    if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, kExtension) != 0)
        name += kExtension;
    // A name that does not fit is refused, never cut into another file's name.
    if (name.size() >= kPathBytes)
        return false;
    cFileSystemPath where(cWString(name.c_str(), cWString::eUTF8));
    if (zorro(where)) {
        declined = true;
        return false;
    }
    cFileConfig file(where);
    (void)Save(&file, cWString(kFileSection), cWString()); // keys in memory: answers true
    if (cError* error = file.SaveFile()) {
        cError::Delete(error);
        return false;
    }
    return true;
}

bool cGradient::Load(cWString const& path)
{
    std::string bytes = cMBString(path, cWString::eUTF8).Chars();
    // Only a regular file it may read: anything else (nothing there, a folder,
    // FIFO, device) is refused before anything is touched.
    if (!ReadableFile(bytes.c_str()))
        return false;
    std::string base = FileNameRemovePath(bytes.c_str());
    std::vector<char> buffer(base.begin(), base.end());
    buffer.push_back(0);
    FileNameRemoveExt(buffer.data());
    cFileConfig file{cFileSystemPath(path)};
    // A file that could not be read, or one of no gradient, leaves it as it was.
    if (file.ReadFailed() || !file.Exists(cWString(kFileSection)))
        return false;
    return Read(&file, cWString(kFileSection), cWString(), cWString(buffer.data(), cWString::eUTF8),
                nPixel::Make(255, 0, 0, 0));
}

// A gradient file loaded, then saved again under its name.
cSettingsReader GradientReader()
{
    return cSettingsReader{
        "gradient file", "[Gradient]\nName=grey\nNumPC=2\nNumPA=2\n",
        [](std::string const& folder) { return PlaceIn(folder, "gradient.grd"); },
        [](char const* path) {
            cWString const name(path, cWString::eUTF8);
            cGradient gradient;
            // As the editor does: a file it refuses is said and not saved again.
            if (!gradient.Load(name))
                return;
            bool declined = false;
            (void)gradient.Save(name, declined); // the cross judges the file left
        },
        [](char const* path) {
            // A built-in ramp of three colour points, one of them the A pen (a
            // file not written fails the cross).
            (void)cGradient(5).Save(cWString(path, cWString::eUTF8));
        }};
}

bool cGradient::LoadPalette(cFileConfig* file, cWString const& section, double alphaFactor)
{
    cArray<GradientColorPoint> colours;
    cArray<GradientAlphaPoint> alphas;
    for (int r = 0; r < 256; r += 32) {
        cMBString text(file->Get(section, cPrintf(L"range%d", r), L""));
        if (text.Length() < 256)
            continue;
        const char* s = text.Chars();
        for (int k = 0; k < 32; ++k) {
            const char* e = s + 8 * k;
            const double pos = (r + k) / 255.0;
            colours.Append({pos, 0.5, ePointUser,
                            nPixel::Make(255, unsigned(HexPair(e)), unsigned(HexPair(e + 2)), unsigned(HexPair(e + 4)))});
            alphas.Append({pos, 0.5, static_cast<int>(HexPair(e + 6) * alphaFactor)});
        }
    }
    Thin(colours, 3, [](GradientColorPoint const& p, int c) {
        return double(c == 0 ? nPixel::Red(p.Color) : c == 1 ? nPixel::Green(p.Color) : nPixel::Blue(p.Color));
    });
    Thin(alphas, 1, [](GradientAlphaPoint const& p, int) { return double(p.Alpha); });
    return SetPoints(colours, alphas);
}
