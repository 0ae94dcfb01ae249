/*
 * Ties format numbers to saver objects, to the names the user picks from, and to the test of
 * whether a mode can be written at all. One table, built on first use, serves the count, the
 * indexing and the name search, so these always agree on order and content. An entry keeps only
 * its name and number; choosing it runs the number through the same switch that direct callers
 * use, and each call makes a fresh saver.
 */
#include "projectfile/saverlist.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "formats/fileformat.h"
#include "playback/pifile.h"
#include "projectfile/saverqt.h"
#include "projectfile/savers.h"
#include "raster/blocklimits.h"

#include <memory>
#include <string>
#include <vector>

cFileFormatSaver* NewFileSaver(int number)
{
    using namespace nFileKind;
    switch (number) {
    case kIff:
        return new cSaverILBM;
    case kTga:
        return new cSaverTGA;
    case kSixRn:
        return new cSaver6RN;
    case kJpeg:
        return new cSaverJPG;
    case kSun:
        return new cSaverSUN;
    case kBmp:
        return new cSaverBMP;
    case kPcx:
        return new cSaverPCX;
    case kPng:
        return new cSaverPNG;
    case kPsd:
        return new cSaverPS;
    case kModule:
        return new cSaverTIFF;
    case kFli:
        return new cSaverFLI;
    case kGif:
        return new cSaverGif;
    case kMovie:
        return new cSaverQT;
    default:
        return new cSaverDeep;
    }
}

namespace {

// "Files of the save mode %d are written by a module of the program that is not
// there: nothing was written."
constexpr int kModeNotWritten = 70670;

} // namespace

bool ModeWritten(int mode)
{
    cFileFormat const* const f = FileFormatOf(mode);
    // A mode without a row counts as written, as does a row whose writer is not a module. Only a
    // module row depends on a module giving an extension for the mode.
    return !f || f->writer != eWriter::kModule || PIFile_GetExt(mode) != nullptr;
}

void WarnModeNotWritten(int mode)
{
    HWarn(FillText(GetLocalString(kModeNotWritten), {mode}).c_str());
}

cSaverInfo::cSaverInfo(char const* name, int id)
    : mName(name, cWString::eUTF8), mMBName(cWString(name, cWString::eUTF8)), mID(id)
{
}

cFileFormatSaver* cSaverInfo::NewSaver() const
{
    return NewFileSaver(mID);
}

namespace {

std::vector<std::unique_ptr<cSaverInfo>>& Entries()
{
    // The entries are held by pointer, so the addresses handed out by the index operator stay good
    // until the program ends.
    static std::vector<std::unique_ptr<cSaverInfo>> entries = [] {
        std::vector<std::unique_ptr<cSaverInfo>> list;
        list.reserve(16);
        // The kinds in the list's order, each under its row's name.
        using namespace nFileKind;
        // The row is used without a null test, so a kind added here needs a row with a saverName.
        for (int kind : {kDeep, kGif, kMovie, kFli, kTga, kJpeg, kIff, kSun, kBmp, kPcx, kPng, kModule, kPsd})
            if (kind != kMovie || cSaverQT::Available())
                list.push_back(std::make_unique<cSaverInfo>(FileFormatOf(kind)->saverName, kind));
        return list;
    }();
    return entries;
}

} // namespace

int cSaverInfoList::Count() const
{
    return int(Entries().size());
}

cSaverInfo const* cSaverInfoList::operator[](int i) const
{
    auto const& e = Entries();
    return i >= 0 && i < int(e.size()) ? e[std::size_t(i)].get() : nullptr;
}

cSaverInfoList const& FileSaverList()
{
    static cSaverInfoList const list;
    return list;
}

char const* FileSaverName(int id)
{
    cSaverInfoList const& list = FileSaverList();
    // The text belongs to the entry, so the caller must not free it.
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->ID() == id)
            return list[i]->MBName();
    return nullptr;
}
