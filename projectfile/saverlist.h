// The savers offered to the user, in menu order, and the saver of a format number.
#pragma once

#include "core/mbstring.h"
#include "core/wstring.h"

class cFileFormatSaver;

// A new saver of the number (the file mode numbers of the image formats);
// every number without a saver of its own gives the DEEP saver. Never null.
cFileFormatSaver* NewFileSaver(int number);

// Whether the program writes files of the save mode: false for the modes that
// only a file-format module writes (AVI, Softimage) while no module has them.
bool ModeWritten(int mode);
// Says that files of the save mode are not written, so nothing was.
void WarnModeNotWritten(int mode);

class cSaverInfo {
public:
    cSaverInfo(char const* name, int id);
    virtual ~cSaverInfo() = default;
    cSaverInfo(cSaverInfo const&) = delete;
    cSaverInfo& operator=(cSaverInfo const&) = delete;

    cWString const& Name() const { return mName; }
    char const* MBName() const { return mMBName.Chars(); }
    int ID() const { return mID; }
    virtual cFileFormatSaver* NewSaver() const;

private:
    cWString mName;
    cMBString mMBName;
    int mID;
};

// Built on the first call ("QUICKTIME" only when movies can be written) and
// kept until the program ends.
class cSaverInfoList {
public:
    int Count() const;
    cSaverInfo const* operator[](int i) const;
};
cSaverInfoList const& FileSaverList();
// The list's name of the saver with the number, null when it lists none.
char const* FileSaverName(int id);
