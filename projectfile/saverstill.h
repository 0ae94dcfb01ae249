// Savers of formats that hold one image a file: a sequence becomes numbered
// still files, with the palette strategies of the options; a project becomes
// one file per image.
#pragma once

#include "projectfile/filesaver.h"

class cMultiProject;
class cPalette;

class cFileFormatSaverStill : public cFileFormatSaver {
public:
    explicit cFileFormatSaverStill(cSaverMode& mode) : cFileFormatSaver(mode) {}

    using cFileFormatSaver::Save;
    [[nodiscard]] bool Save(MovieSequence* sequence) override { return Save(sequence, nullptr); }
    // The mask is ignored here; savers that merge it override this.
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask) override { return Save(image, aspect); }
    // Numbered files, one a frame; a one-frame sequence keeps the name as set.
    // True when every frame was written (also for no frame at all).
    [[nodiscard]] bool Save(MovieSequence* sequence, ByteBlock const* mask) override;
    // The 8-bit image of a palette; false for formats without an 8-bit writer.
    [[nodiscard]] virtual bool Save(cPalette const* palette);
    bool Audio() const override { return false; }
};

class cFileFormatSaverProject : public cFileFormatSaverStill {
public:
    explicit cFileFormatSaverProject(cSaverMode& mode) : cFileFormatSaverStill(mode) {}

    using cFileFormatSaverStill::Save;
    // One file per image of the project, numbered when there are several.
    [[nodiscard]] virtual bool Save(cMultiProject* project);
    [[nodiscard]] virtual bool Save(cMultiProject* project, int image) = 0;
    bool Audio() const override { return false; }
};
