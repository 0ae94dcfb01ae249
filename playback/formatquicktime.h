// The movie format of the platform's movie library: every movie FFmpeg reads,
// opened by the rest of the program under its row's kind (nFileKind::kMovie).
#pragma once

#include "formats/fileformat.h"
#include "playback/fileformat.h"

namespace nFileFormat {

class cFormatQuickTime : public cFormat {
public:
    cFormatQuickTime();
    ~cFormatQuickTime() override;

    bool HasVideoLoader() const override { return true; }
    bool HasAudioLoader() const override { return true; }
    bool CanLoadVideo(cFileSystemPath const& path) const override;
    bool CanLoadAudio(cFileSystemPath const& path) const override;
    int LegacyFormatCode() const override { return nFileKind::kMovie; }
    cFileInfo GetFileInfo(cFileSystemPath const& path) const override;

    static cAuid const& ClassID();
    // The one instance, which the registry lists first (playback/formatregistry.h).
    static cFormatQuickTime const* Registered();
};

} // namespace nFileFormat
