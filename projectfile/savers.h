// The savers by format. Each kind keeps one set of options (sgMode) under its
// identifier (sgID) and puts its extension on the names it is given.
#pragma once

#include "core/auid.h"
#include "projectfile/saverkind.h"
#include "projectfile/saverstill.h"

// Still formats written through one writer a colour mode.
class cSaverStillFormat : public cFileFormatSaverStill {
public:
    using cFileFormatSaverStill::cFileFormatSaverStill;
    using cFileFormatSaverStill::Save;
    bool Save(RGBABlock const* image, double aspect) override { return Write(image, nullptr); }

protected:
    // A prepared copy of the image (merged with the mask when one is given)
    // handed to the writer of the mode.
    bool Write(RGBABlock const* image, ByteBlock const* mask);
    // The 8-bit path: a palette of the prepared copy, written through Save(cPalette const*).
    bool WriteIndexed(RGBABlock const* copy);
    virtual bool Write24(char const* path, RGBABlock const* image) { return false; }
    virtual bool Write32(char const* path, RGBABlock const* image) { return false; }
    virtual bool WriteAlpha(char const* path, RGBABlock const* grey) { return Write24(path, grey); }
    virtual bool WriteGrey(char const* path, RGBABlock const* image) { return false; }
};

// Still formats that merge a selection mask into the alpha they write.
class cSaverMaskFormat : public cSaverStillFormat {
public:
    using cSaverStillFormat::cSaverStillFormat;
    using cSaverStillFormat::Save;
    bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask) override { return Write(image, mask); }
};

#define VELMORA_SAVER_KIND()                                                                                       \
    static cSaverMode sgMode;                                                                                      \
    static cAuid const sgID;                                                                                       \
    static char const* const kExtension

class cSaver6RN : public tSaverKind<cFileFormatSaverStill, cSaver6RN> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    bool Save(RGBABlock const* image, double aspect) override;
};

class cSaverBMP : public tSaverKind<cSaverMaskFormat, cSaverBMP> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    bool Save(cPalette const* palette) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
    bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverILBM : public tSaverKind<cSaverStillFormat, cSaverILBM> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    bool Save(cPalette const* palette) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
    bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverJPG : public tSaverKind<cSaverStillFormat, cSaverJPG> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    // The image as the chosen quality stores it (written to a temporary file and read back).
    bool PreviewImage(RGBABlock* image) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
};

class cSaverPCX : public tSaverKind<cSaverStillFormat, cSaverPCX> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    bool Save(cPalette const* palette) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
    bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverPNG : public tSaverKind<cSaverMaskFormat, cSaverPNG> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    bool Save(cPalette const* palette) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
    bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverSUN : public tSaverKind<cFileFormatSaverStill, cSaverSUN> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    bool Save(RGBABlock const* image, double aspect) override;
};

class cSaverTGA : public tSaverKind<cSaverMaskFormat, cSaverTGA> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    bool Save(cPalette const* palette) override;

protected:
    bool Write24(char const* path, RGBABlock const* image) override;
    bool Write32(char const* path, RGBABlock const* image) override;
    // The alpha grey goes through the 8-bit path.
    bool WriteAlpha(char const* path, RGBABlock const* grey) override { return WriteIndexed(grey); }
    bool WriteGrey(char const* path, RGBABlock const* image) override;
};

class cSaverTIFF : public tSaverKind<cFileFormatSaverStill, cSaverTIFF> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    bool Save(RGBABlock const* image, double aspect) override { return Save(image, aspect, nullptr); }
    bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask) override;
};

class cSaverPS : public tSaverKind<cFileFormatSaverProject, cSaverPS> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverProject::Save;
    bool Save(RGBABlock const* image, double aspect) override;
    bool Save(cMultiProject* project, int image) override;
    bool PreviewImage(RGBABlock*) override { return true; }
};

class cSaverDeep : public tSaverKind<cFileFormatSaver, cSaverDeep> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    bool Save(RGBABlock const* image, double aspect) override;
    bool Save(MovieSequence* sequence) override;
};

class cSaverFLI : public tSaverKind<cFileFormatSaver, cSaverFLI> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    bool Save(RGBABlock const* image, double aspect) override;
    bool Save(MovieSequence* sequence) override;

private:
    // The options into the FLC writer's settings (put back after the save).
    void SetWriter() const;
};

class cSaverGif : public tSaverKind<cFileFormatSaver, cSaverGif> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    bool Save(RGBABlock const* image, double aspect) override;
    bool Save(MovieSequence* sequence) override;

private:
    // The options into the GIF writer's settings (put back after the save).
    void SetWriter() const;
};

#undef VELMORA_SAVER_KIND
