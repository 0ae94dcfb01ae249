// The saver: one object per output format that is named, opened, given one
// image or a whole frame sequence, and closed. Each saver kind shares one
// cSaverMode, loaded when a saver is made and stored when it is destroyed.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"
#include "projectfile/savermode.h"

#include <string>

struct ByteBlock;
struct MovieSequence;
struct RGBABlock;

class cFileFormatSaver {
public:
    explicit cFileFormatSaver(cSaverMode& mode) : mMode(mode) {}
    virtual ~cFileFormatSaver() = default;
    cFileFormatSaver(cFileFormatSaver const&) = delete;
    cFileFormatSaver& operator=(cFileFormatSaver const&) = delete;

    // Stores the name; the format savers put their own extension on it.
    virtual void FileName(cWString const& name) { mFileName = name; }
    // The name a file of that name is stored under (with the format's extension).
    virtual cWString NameFor(cWString const& name) const { return name; }
    virtual cWString const& FileName() const { return mFileName; }
    [[nodiscard]] virtual bool Open() = 0;
    // aspect: the vertical scale of the image's pixels.
    [[nodiscard]] virtual bool Save(RGBABlock const* image, double aspect) = 0;
    // Writes every frame of the sequence.
    [[nodiscard]] virtual bool Save(MovieSequence* sequence) = 0;
    // With a selection mask, which the base ignores.
    [[nodiscard]] virtual bool Save(RGBABlock const* image, double aspect, ByteBlock const* mask);
    [[nodiscard]] virtual bool Save(MovieSequence* sequence, ByteBlock const* mask);
    [[nodiscard]] virtual bool Close() = 0;
    // Whether the saver writes the sequence's sound.
    virtual bool Audio() const { return false; }
    // Whether the frames of a sequence are written at once on several threads,
    // each by WriteFrame: the mode's writer keeps to the file it is given and
    // goes through the safe save (core/safesave.h).
    virtual bool FramesAtOnce() const { return false; }
    // A frame written as Save(image, aspect, mask) writes it, under path (a name
    // NameFor gave) over the background colour given, from any thread; false
    // for savers that write no frames at once.
    [[nodiscard]] virtual bool WriteFrame(std::string const& path, RGBABlock const* image, ByteBlock const* mask, Pixel background);
    // Shows in place what the options keep of the image.
    virtual bool PreviewImage(RGBABlock* image);

    cSaverMode& Mode() const { return mMode; }
    // The colour laid behind transparent parts where the mode keeps no alpha:
    // the current project's first background colour (opaque white without a
    // project).
    Pixel Background() const;
    // The writers' process-wide alpha save mode from the options.
    void InitAlphaMode() const;

protected:
    // The name as the system takes it (UTF-8).
    std::string Path() const;

private:
    cWString mFileName;
    cSaverMode& mMode;
};
