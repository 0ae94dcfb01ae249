// The movie saver: MOV files through the movie writer, with the sequence's sound.
#pragma once

#include "core/auid.h"
#include "projectfile/saverkind.h"
#include "projectfile/filesaver.h"

class cSaverQT : public tSaverKind<cFileFormatSaver, cSaverQT> {
public:
    static cSaverMode sgMode;
    static cAuid const sgID;
    static char const* const kExtension;

    // Whether movies can be written at all.
    static bool Available();

    using cFileFormatSaver::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
    [[nodiscard]] bool Save(MovieSequence* sequence) override;
    bool Audio() const override { return true; }
};
