// Stand-in: until movies are written through the movie library, the movie
// saver keeps its options and writes nothing: every save answers false and the
// movie system is reported absent.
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
    bool Save(RGBABlock const* image, double aspect) override;
    bool Save(MovieSequence* sequence) override;
    bool Audio() const override { return true; }
};
