// A movie file format the registry knows: what it can read and what a file holds.
#pragma once

#include "core/auid.h"
#include "core/wstring.h"
#include "playback/fileinfo.h"

namespace nFileFormat {

class cFormat {
public:
    cFormat(cAuid const& id, cWString const& name, cWString const& description)
        : mID(id), mName(name), mDescription(description)
    {
    }
    virtual ~cFormat() = default;
    cFormat(cFormat const&) = delete;
    cFormat& operator=(cFormat const&) = delete;

    virtual bool HasVideoLoader() const { return false; }
    virtual bool HasVideoSaver() const { return false; }
    virtual bool CanLoadVideo(cFileSystemPath const&) const { return false; }
    virtual bool HasAudioLoader() const { return false; }
    virtual bool HasAudioSaver() const { return false; }
    virtual bool CanLoadAudio(cFileSystemPath const&) const { return false; }
    // The kind code under which the rest of the program opens the format's files; -1 for none.
    virtual int LegacyFormatCode() const { return -1; }
    virtual cFileInfo GetFileInfo(cFileSystemPath const& path) const = 0;

    cAuid const& ID() const { return mID; }
    cWString const& Name() const { return mName; }
    cWString const& Description() const { return mDescription; }

private:
    cAuid mID;
    cWString mName, mDescription;
};

} // namespace nFileFormat
