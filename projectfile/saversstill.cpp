/*
 * Writes stills in the formats of savers.h, turning the differing results of the format functions
 * into one bool. Most formats go through WriteTo, which prepares a private copy of the image and
 * hands it to the virtual writer of the current colour mode. The 8-bit mode takes a detour:
 * WriteIndexed builds a cPalette and passes it to the format's Save(cPalette const*), which writes
 * under Path(). The 6RN, SUN, TIFF and PS savers override Save directly and decide for themselves
 * whether a copy is needed.
 */
#include "projectfile/savers.h"

#include "core/savebreak.h"
#include "core/mbstring.h"
#include "formats/bmp.h"
#include "formats/ilbm.h"
#include "formats/imagefilename.h"
#include "formats/jpegfile.h"
#include "formats/pcx.h"
#include "formats/pngfile.h"
#include "formats/psd.h"
#include "formats/sixrn.h"
#include "formats/sun.h"
#include "formats/tga.h"
#include "platform/fastsavedir.h"
#include "playback/pifile.h"
#include "project/mergeselection.h"
#include "project/psdproject.h"
#include "project/workgauge.h"
#include "projectfile/saverpalette.h"
#include "projectfile/savetga8.h"
#include "raster/rgbablock.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using M = cSaverMode;

cSaverMode cSaver6RN::sgMode(4, M::RGBA, M::ImagePalette, true, 256, 2, M::Straight, -1);
cAuid const cSaver6RN::sgID("32e25f10-bc40-11d7-91bb-00105aafaaab", "cSaver6RN");
char const* const cSaver6RN::kExtension = ".6rn";
cSaverMode cSaverBMP::sgMode(47, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverBMP::sgID("32e42656-bc40-11d7-9dc5-00105aafaaab", "cSaverBMP");
char const* const cSaverBMP::kExtension = ".bmp";
cSaverMode cSaverILBM::sgMode(15, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverILBM::sgID("32ea81b8-bc40-11d7-90a4-00105aafaaab", "cSaverILBM");
char const* const cSaverILBM::kExtension = ".iff";
cSaverMode cSaverJPG::sgMode(10, M::RGB, M::ImagePalette, true, 256, 0, M::Premultiplied, 80);
cAuid const cSaverJPG::sgID("32e17c9e-bc40-11d7-812f-00105aafaaab", "cSaverJPG");
char const* const cSaverJPG::kExtension = ".jpg";
cSaverMode cSaverPCX::sgMode(15, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverPCX::sgID("32eb6222-bc40-11d7-96d1-00105aafaaab", "cSaverPCX");
char const* const cSaverPCX::kExtension = ".pcx";
// The PNG writer turns the page's colour into the straight colour the format
// holds: one alpha form, nothing to choose.
cSaverMode cSaverPNG::sgMode(47, M::RGB, M::SequencePalette, true, 256, 1, M::Premultiplied, -1);
cAuid const cSaverPNG::sgID("32ec41ce-bc40-11d7-8d35-00105aafaaab", "cSaverPNG");
char const* const cSaverPNG::kExtension = ".png";
cSaverMode cSaverSUN::sgMode(14, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverSUN::sgID("32f09dc8-bc40-11d7-9e4c-00105aafaaab", "cSaverSUN");
char const* const cSaverSUN::kExtension = ".ras";
cSaverMode cSaverTGA::sgMode(63, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverTGA::sgID("32f17c34-bc40-11d7-89a4-00105aafaaab", "cSaverTGA");
char const* const cSaverTGA::kExtension = ".tga";
cSaverMode cSaverTIFF::sgMode(14, M::RGB, M::ImagePalette, true, 256, 3, M::Premultiplied, -1);
cAuid const cSaverTIFF::sgID("32f2637e-bc40-11d7-914d-00105aafaaab", "cSaverTIFF");
char const* const cSaverTIFF::kExtension = ".tif";
cSaverMode cSaverPS::sgMode(4, M::RGBA, M::ImagePalette, true, 256, 2, M::Straight, -1);
cAuid const cSaverPS::sgID("32ed2120-bc40-11d7-81ac-00105aafaaab", "cSaverPS");
char const* const cSaverPS::kExtension = ".psd";

cWString SaverNameWithExtension(cWString const& name, char const* ext)
{
    // The name makes a round trip through UTF-8 because FaitExtension edits a char buffer in
    // place. The buffer has room for the whole extension to be appended: "shot" with ".png" gets 4
    // + 4 + 1 = 9 bytes, the last for the terminator.
    cMBString const text(name, cWString::eUTF8);
    std::vector<char> buffer(std::strlen(text.Chars()) + std::strlen(ext) + 1);
    std::strcpy(buffer.data(), text.Chars());
    FaitExtension(buffer.data(), buffer.size(), ext);
    return cWString(buffer.data(), cWString::eUTF8);
}

bool cSaverStillFormat::WriteIndexed(RGBABlock const* copy)
{
    // No palette is passed, so one is computed from the copy, or a grey ramp is used when the mode
    // asks for it. The conversion happens in the constructor, so the indices are ready for Save.
    cPalette const palette(copy, Mode().Dither(), Mode().PaletteCount(), -1, nullptr,
                           Mode().ModePalette() == M::GreyRamp);
    if (palette.Valid())
        return Save(&palette);
    (void)SaveStoppedBeforeItsFile(Path().c_str()); // stopped or short of memory, it fails
    return false;
}

bool cSaverStillFormat::FramesAtOnce() const
{
    return Mode().Mode() != M::Indexed;
}

bool cSaverStillFormat::WriteTo(std::string const& path, RGBABlock const* image, ByteBlock const* mask,
                                Pixel background)
{
    if (!image || !image->pixels)
        return false;
    // Preparing and merging change pixels, so they work on a copy and the caller's image stays as
    // it was. A copy whose pixels are null has no memory and ends the save.
    RGBABlock copy(*image);
    if (!copy.pixels)
        return false;
    Mode().PrepareImage(&copy, background);
    // Only savers built on cSaverMaskFormat can bring a mask here; the plain still formats pass
    // null.
    if (mask)
        MergeBlockWithSelectionForFileSave(&copy, mask);
    // The base writers for 24-bit, 32-bit and grey return false, so a mode the format does not
    // override fails without writing: cSaverJPG has no Write32, and RGBA therefore gives false.
    // AlphaChannel falls back to Write24 unless overridden, as cSaverTGA does to reach the 8-bit
    // path.
    switch (Mode().Mode()) {
    case M::Indexed:
        // Under the saver's name: this mode writes no frames at once.
        return WriteIndexed(&copy);
    case M::RGB:
        return Write24(path.c_str(), &copy);
    case M::RGBA:
        return Write32(path.c_str(), &copy);
    case M::AlphaChannel:
        return WriteAlpha(path.c_str(), &copy);
    case M::Grey:
        return WriteGrey(path.c_str(), &copy);
    default:
        return false;
    }
}

bool cSaver6RN::Save(RGBABlock const* image, double)
{
    InitAlphaMode();
    // The image is written as it is, without a copy or background; a negative result means
    // failure.
    return image && Sauve6rn(Path().c_str(), image) >= 0;
}

bool cSaverBMP::Save(cPalette const* p)
{
    // The palette supplies one index byte per pixel, and Count() tells the writer how many of the
    // 256 colour entries are in use. The ILBM, PCX and PNG versions follow the same pattern.
    return p && SaveBMP8(Path().c_str(), p->Indices(), p->Width(), p->Height(), p->Colours(), p->Count()) != 0;
}
bool cSaverBMP::Write24(char const* path, RGBABlock const* image)
{
    return SaveBMP24(path, image) != 0;
}
bool cSaverBMP::Write32(char const* path, RGBABlock const* image)
{
    return SaveBMP32(path, image) != 0;
}

bool cSaverILBM::Save(cPalette const* p)
{
    return p && SaveILBM8(Path().c_str(), p->Indices(), p->Width(), p->Height(), p->Colours(), p->Count()) != 0;
}
bool cSaverILBM::Write24(char const* path, RGBABlock const* image)
{
    return SaveILBM24(path, image);
}
bool cSaverILBM::Write32(char const* path, RGBABlock const* image)
{
    return SaveILBM32(path, image);
}

bool cSaverJPG::Write24(char const* path, RGBABlock const* image)
{
    return JPegcMain(Mode().Compression(), path, image) != 0;
}

// Works in place: the image is first prepared as for a save, then replaced by what the JPEG file
// gives back. After a failure it may therefore already hold the prepared pixels instead of the
// original ones.
bool cSaverJPG::PreviewImage(RGBABlock* image)
{
    if (!image || !image->pixels)
        return false;
    // Pushed only after the early return, so that each push meets its PopBusy at the end.
    int const pointer = nWorkGauge::PushBusy();
    Mode().PrepareImage(image, Background());
    // A name of our own: a fixed name in a shared folder could be raced.
    std::string path = std::string(FastSaveDir()) + "velmora-previewXXXXXX.jpg";
    // mkstemps replaces the six X characters in the string itself and creates the file; 4 is the
    // length of the ".jpg" suffix it must leave alone.
    int const fd = mkstemps(path.data(), 4);
    bool ok = fd >= 0;
    if (ok) {
        // Only the name is needed from here on, as the writer and the reader both take the path.
        close(fd);
        // The two functions report in opposite ways: JPegcMain gives nonzero for success, ReadJpeg
        // gives zero. The file is read only if it was written, and removed in either case.
        ok = JPegcMain(Mode().Compression(), path.c_str(), image) != 0 && !ReadJpeg(path.c_str(), image);
        unlink(path.c_str());
    }
    nWorkGauge::PopBusy(pointer);
    return ok;
}

bool cSaverPCX::Save(cPalette const* p)
{
    return p && SavePCX8(Path().c_str(), p->Indices(), p->Width(), p->Height(), p->Colours(), p->Count()) != 0;
}
bool cSaverPCX::Write24(char const* path, RGBABlock const* image)
{
    return SavePCX24(path, image) != 0;
}
bool cSaverPCX::Write32(char const* path, RGBABlock const* image)
{
    return SavePCX32(path, image) != 0;
}

bool cSaverPNG::Save(cPalette const* p)
{
    return p && SavePNG8(Path().c_str(), p->Indices(), p->Width(), p->Height(), p->Colours(), p->Count()) != 0;
}
bool cSaverPNG::Write24(char const* path, RGBABlock const* image)
{
    return SavePNG24(path, image) != 0;
}
bool cSaverPNG::Write32(char const* path, RGBABlock const* image)
{
    return SavePNG32(path, image) != 0;
}

bool cSaverSUN::Save(RGBABlock const* image, double)
{
    if (!image || !image->pixels)
        return false;
    InitAlphaMode();
    std::string const path = Path();
    // With alpha kept, the caller's image goes out directly and no copy is made.
    if (Mode().Mode() == M::RGBA)
        return SaveSun32(path.c_str(), image) != 0;
    // Without alpha the image over the background; the alpha channel as its grey.
    RGBABlock copy(*image);
    if (!copy.pixels)
        return false;
    Mode().PrepareImage(&copy, Background());
    return SaveSun24(path.c_str(), &copy) != 0;
}

bool cSaverTGA::Save(cPalette const* p)
{
    // The compression comes from GetTGACompression() at the moment of writing, not from the
    // saver's mode; the other TGA writers below do the same.
    return SaveTGA8(Path().c_str(), p, GetTGACompression()) != 0;
}
bool cSaverTGA::Write24(char const* path, RGBABlock const* image)
{
    return SaveTGA24(path, image, GetTGACompression()) != 0;
}
bool cSaverTGA::Write32(char const* path, RGBABlock const* image)
{
    // The mode has made the pixels straight, or left them premultiplied.
    return SaveTGA32(path, image, GetTGACompression(),
                     Mode().ModeAlpha() == M::Straight ? NoPreMultiply : PreMultiply) != 0;
}
bool cSaverTGA::WriteGrey(char const* path, RGBABlock const* image)
{
    return SaveTGAGrey(path, image, GetTGACompression()) != 0;
}

bool cSaverTIFF::Save(RGBABlock const* image, double, ByteBlock const* mask)
{
    if (!image || !image->pixels)
        return false;
    InitAlphaMode();
    std::string const path = Path();
    // Nothing has to change in this case, so the copy is saved and the image is written directly.
    // A mask always forces the copy, even when the mode keeps alpha.
    if (!mask && Mode().KeepsAlpha())
        return PIFile_FastSaveBlock(15, image, path.c_str()) >= 0;
    RGBABlock copy(*image);
    if (!copy.pixels)
        return false;
    if (mask)
        MergeBlockWithSelectionForFileSave(&copy, mask);
    // Laid after the merge, so that the background is applied to the alpha the mask has already
    // altered.
    Mode().LayBackground(&copy, Background());
    return PIFile_FastSaveBlock(15, &copy, path.c_str()) >= 0;
}

bool cSaverPS::Save(RGBABlock const* image, double)
{
    if (!image || !image->pixels)
        return false;
    // The document holds the merged image only, without alpha: what the canvas shows.
    RGBABlock copy(*image);
    if (!copy.pixels)
        return false;
    nSaverMode::Flatten(&copy, Background());
    return SauveBlockPhotoshop(Path().c_str(), &copy) >= 0;
}

bool cSaverPS::Save(cMultiProject* project, int image)
{
    // The project is handed over whole, with no flattening here, unlike the single image above; a
    // null project fails.
    return project && SauveProjectPhotoshop(Path().c_str(), project, image) >= 0;
}
