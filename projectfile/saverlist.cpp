#include "projectfile/saverlist.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "playback/pifile.h"
#include "projectfile/saverqt.h"
#include "projectfile/savers.h"
#include "raster/blocklimits.h"

#include <memory>
#include <string>
#include <vector>

cFileFormatSaver* NewFileSaver(int number)
{
    switch (number) {
    case 2:
        return new cSaverILBM;
    case 3:
        return new cSaverTGA;
    case 4:
        return new cSaver6RN;
    case 5:
        return new cSaverJPG;
    case 7:
        return new cSaverSUN;
    case 8:
        return new cSaverBMP;
    case 9:
        return new cSaverPCX;
    case 11:
        return new cSaverPNG;
    case 12:
        return new cSaverPS;
    case 15:
        return new cSaverTIFF;
    case 1002:
        return new cSaverFLI;
    case 1003:
        return new cSaverGif;
    case 1009:
        return new cSaverQT;
    default:
        return new cSaverDeep;
    }
}

namespace {

// "Files of the save mode %d are written by a module of the program that is not
// there: nothing was written."
constexpr int kModeNotWritten = 70670;
// The modes of the mode table whose writer is a module's.
constexpr int kSoftimageMode = 10;
constexpr int kAviMode = 1005;

} // namespace

bool ModeWritten(int mode)
{
    return (mode != kSoftimageMode && mode != kAviMode) || PIFile_GetExt(mode) != nullptr;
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
    static std::vector<std::unique_ptr<cSaverInfo>> entries = [] {
        std::vector<std::unique_ptr<cSaverInfo>> list;
        list.reserve(16);
        auto add = [&list](char const* name, int id) { list.push_back(std::make_unique<cSaverInfo>(name, id)); };
        add("DEEP", 1001);
        add("GIF", 1003);
        if (cSaverQT::Available())
            add("QUICKTIME", 1009);
        add("FLC", 1002);
        add("TGA", 3);
        add("JPG", 5);
        add("ILBM", 2);
        add("SUNRASTER", 7);
        add("BMP", 8);
        add("PCX", 9);
        add("PNG", 11);
        add("TIFF", 15);
        add("PSD", 12);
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
    for (int i = 0; i < list.Count(); ++i)
        if (list[i]->ID() == id)
            return list[i]->MBName();
    return nullptr;
}
