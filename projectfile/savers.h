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
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override { return Write(image, nullptr); }
    // Every mode but the 8-bit one, whose palette is written under the saver's name.
    bool FramesAtOnce() const override;
    [[nodiscard]] bool WriteFrame(std::string const& path, RGBABlock const* image, ByteBlock const*, Pixel background) override
    {
        return WriteTo(path, image, nullptr, background);
    }

protected:
    // A prepared copy of the image (merged with the mask when one is given)
    // handed to the writer of the mode.
    [[nodiscard]] bool Write(RGBABlock const* image, ByteBlock const* mask) { return WriteTo(Path(), image, mask, Background()); }
    // The same under path, over the background given.
    [[nodiscard]] bool WriteTo(std::string const& path, RGBABlock const* image, ByteBlock const* mask, Pixel background);
    // The 8-bit path: a palette of the prepared copy, written through Save(cPalette const*).
    [[nodiscard]] bool WriteIndexed(RGBABlock const* copy);
    [[nodiscard]] virtual bool Write24(char const* path, RGBABlock const* image) { return false; }
    [[nodiscard]] virtual bool Write32(char const* path, RGBABlock const* image) { return false; }
    [[nodiscard]] virtual bool WriteAlpha(char const* path, RGBABlock const* grey) { return Write24(path, grey); }
    [[nodiscard]] virtual bool WriteGrey(char const* path, RGBABlock const* image) { return false; }
};

// Still formats that merge a selection mask into the alpha they write.
class cSaverMaskFormat : public cSaverStillFormat {
public:
    using cSaverStillFormat::cSaverStillFormat;
    using cSaverStillFormat::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask) override { return Write(image, mask); }
    [[nodiscard]] bool WriteFrame(std::string const& path, RGBABlock const* image, ByteBlock const* mask, Pixel background) override
    {
        return WriteTo(path, image, mask, background);
    }
};

#define VELMORA_SAVER_KIND()                                                                                       \
    static cSaverMode sgMode;                                                                                      \
    static cAuid const sgID;                                                                                       \
    static char const* const kExtension

class cSaver6RN : public tSaverKind<cFileFormatSaverStill, cSaver6RN> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
};

class cSaverBMP : public tSaverKind<cSaverMaskFormat, cSaverBMP> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    [[nodiscard]] bool Save(cPalette const* palette) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
    [[nodiscard]] bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverILBM : public tSaverKind<cSaverStillFormat, cSaverILBM> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    [[nodiscard]] bool Save(cPalette const* palette) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
    [[nodiscard]] bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverJPG : public tSaverKind<cSaverStillFormat, cSaverJPG> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    // The image as the chosen quality stores it (written to a temporary file and read back).
    bool PreviewImage(RGBABlock* image) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
};

class cSaverPCX : public tSaverKind<cSaverStillFormat, cSaverPCX> {
public:
    VELMORA_SAVER_KIND();
    using cSaverStillFormat::Save;
    [[nodiscard]] bool Save(cPalette const* palette) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
    [[nodiscard]] bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverPNG : public tSaverKind<cSaverMaskFormat, cSaverPNG> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    [[nodiscard]] bool Save(cPalette const* palette) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
    [[nodiscard]] bool Write32(char const* path, RGBABlock const* image) override;
};

class cSaverSUN : public tSaverKind<cFileFormatSaverStill, cSaverSUN> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
};

class cSaverTGA : public tSaverKind<cSaverMaskFormat, cSaverTGA> {
public:
    VELMORA_SAVER_KIND();
    using cSaverMaskFormat::Save;
    [[nodiscard]] bool Save(cPalette const* palette) override;

protected:
    [[nodiscard]] bool Write24(char const* path, RGBABlock const* image) override;
    [[nodiscard]] bool Write32(char const* path, RGBABlock const* image) override;
    // The alpha grey goes through the 8-bit path.
    [[nodiscard]] bool WriteAlpha(char const* path, RGBABlock const* grey) override { return WriteIndexed(grey); }
    bool FramesAtOnce() const override { return Mode().Mode() != cSaverMode::AlphaChannel && cSaverMaskFormat::FramesAtOnce(); }
    [[nodiscard]] bool WriteGrey(char const* path, RGBABlock const* image) override;
};

class cSaverTIFF : public tSaverKind<cFileFormatSaverStill, cSaverTIFF> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverStill::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override { return Save(image, aspect, nullptr); }
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask) override;
};

class cSaverPS : public tSaverKind<cFileFormatSaverProject, cSaverPS> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaverProject::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
    [[nodiscard]] bool Save(cMultiProject* project, int image) override;
    bool PreviewImage(RGBABlock*) override { return true; }
};

class cSaverDeep : public tSaverKind<cFileFormatSaver, cSaverDeep> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
    [[nodiscard]] bool Save(MovieSequence* sequence) override;
};

class cSaverFLI : public tSaverKind<cFileFormatSaver, cSaverFLI> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
    [[nodiscard]] bool Save(MovieSequence* sequence) override;

private:
    // The options into the FLC writer's settings (put back after the save).
    void SetWriter() const;
};

class cSaverGif : public tSaverKind<cFileFormatSaver, cSaverGif> {
public:
    VELMORA_SAVER_KIND();
    using cFileFormatSaver::Save;
    [[nodiscard]] bool Save(RGBABlock const* image, double aspect) override;
    [[nodiscard]] bool Save(MovieSequence* sequence) override;

private:
    // The options into the GIF writer's settings (put back after the save).
    void SetWriter() const;
};

#undef VELMORA_SAVER_KIND
