#include "projectfile/filepattern.h"

#include "core/localstring.h"
#include "formats/fileformat.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// "All files" and "All images".
constexpr int kAllFilesText = 4000;
constexpr int kAllImagesText = 4001;

// How a line's pattern gives its row's extensions: "*.(a)|(b)" or "*.a;*.b".
enum class eForm { kAlternatives, kList };

struct cKindLine {
    int kind;
    eForm form = eForm::kAlternatives;
};

// The kinds of the list, in its order, each under its row's name.
constexpr cKindLine kKindLines[] = {
    {nFileKind::kAvi},     {nFileKind::kBmp}, {nFileKind::kCineon},  {nFileKind::kDeep, eForm::kList},
    {nFileKind::kFli},     {nFileKind::kGif}, {nFileKind::kIff},     {nFileKind::kJpeg},
    {nFileKind::kMpeg},    {nFileKind::kPellux}, {nFileKind::kPcx},  {nFileKind::kPsd},
    {nFileKind::kPng},     {nFileKind::kVpb}, {nFileKind::kMovie},   {nFileKind::kSgi},
    {nFileKind::kSoftimage}, {nFileKind::kSun}, {nFileKind::kTga},   {nFileKind::kModule},
    {nFileKind::kDeep},    {nFileKind::kProject},
};

// The extensions without their dots, in the form asked.
std::string Pattern(std::vector<std::string> const& extensions, eForm form)
{
    std::string out;
    for (std::string const& e : extensions) {
        if (form == eForm::kList)
            out += (out.empty() ? "*." : ";*.") + e;
        else if (extensions.size() == 1)
            out = "*." + e;
        else
            out += (out.empty() ? "*.(" : "|(") + e + ")";
    }
    return out;
}

std::vector<std::string> Extensions(cFileFormat const& f)
{
    std::vector<std::string> out;
    for (char const* const* e = f.extensions; *e; ++e)
        out.emplace_back(*e + 1);
    return out;
}

cFileBrowserPattern Line(cWString name, std::string const& pattern)
{
    cFileBrowserPattern p;
    p.name = std::move(name);
    p.pattern = cWString(pattern.c_str(), cWString::eUTF8);
    return p;
}

} // namespace

cArray<cFileBrowserPattern>* cFileBrowserPattern::DefaultPatterns()
{
    // All images: every extension of the list's kinds, once, in its order, then
    // those of the other kinds the program reads.
    std::vector<std::string> every;
    auto take = [&every](cFileFormat const& f) {
        for (std::string const& e : Extensions(f))
            if (std::find(every.begin(), every.end(), e) == every.end())
                every.push_back(e);
    };
    for (cKindLine const& line : kKindLines)
        take(*FileFormatOf(line.kind));
    for (cFileFormat const& f : FileFormats())
        if (f.read)
            take(f);
    cWString const allFiles(GetLocalString(kAllFilesText), cWString::eDefault);
    auto* list = new cArray<cFileBrowserPattern>;
    list->Append(Line(allFiles, "*"));
    list->Append(Line(cWString(GetLocalString(kAllImagesText), cWString::eDefault),
                      Pattern(every, eForm::kAlternatives)));
    for (cKindLine const& line : kKindLines) {
        cFileFormat const& f = *FileFormatOf(line.kind);
        list->Append(Line(cWString(f.browserName, cWString::eUTF8), Pattern(Extensions(f), line.form)));
    }
    list->Append(Line(allFiles, "*"));
    return list;
}
