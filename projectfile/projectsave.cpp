/*
 * Writes the current project as one FORM: thumbnail, global settings, layers with their images,
 * then sound and settings. SaveProject opens the safe save, lets cProjectWriter fill it through a
 * stream, and commits when the writer reports success. The writer keeps its failure in flags that
 * turn later writes into no-ops, so its steps can follow one another without testing each result.
 * Sizes not known beforehand are written as 0 and filled in by seeking back. The project's name,
 * history entry and saved state are updated after the commit.
 */
#include "projectfile/projectsave.h"

#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/filesystempath.h"
#include "core/fiofile.h"
#include "core/localstring.h"
#include "core/pixel.h"
#include "core/safesave.h"
#include "core/safesavestream.h"
#include "core/warn.h"
#include "filterstack/gui/stackgui.h"
#include "formats/byteorder.h"
#include "formats/deeppack.h"
#include "formats/layericonratio.h"
#include "formats/imagefilename.h"
#include "platform/screen.h"
#include "platform/soundsequence.h"
#include "platform/stopflags.h"
#include "project/cliplist.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/layerchange.h"
#include "project/layerdisplay.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/projectname.h"
#include "project/puredraw.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectformat.h"
#include "projectfile/projecticon.h"
#include "raster/rgbablock.h"
#include "requester/gaugelock.h"
#include "requester/workgauge.h"


#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace nProjectFile;

namespace {

using tBlock = std::unique_ptr<RGBABlock, void (*)(RGBABlock*)>;

char const kAnnotation[] = "Velmora Animation project";

// mFailed stops further output, whatever the cause. mWriteError marks failures of writing, which
// SaveProject may have to report; mStopped marks the break and mOutOfMemory a failed allocation. A
// user's cancel sets mFailed alone.
class cProjectWriter {
public:
    cProjectWriter(cMultiProject* project, FIOFile* file, cSafeSave& save) : mProject(project), mFile(file), mSave(save)
    {
    }

    // Writes the whole file; false when it must not replace the target.
    bool Write();
    bool WriteError() const { return mWriteError; }

private:
    // The first failure sticks: later calls write nothing and return false. Writing zero bytes
    // succeeds.
    bool Put(void const* data, std::size_t n)
    {
        if (mFailed)
            return false;
        if (n && OSWrite(mFile, data, n) != long(n)) {
            mFailed = true;
            mWriteError = true;
        }
        return !mFailed;
    }
    bool Word(std::int32_t v)
    {
        unsigned char b[4];
        PutBE32(b, v);
        return Put(b, 4);
    }
    // No pad byte is added, so callers have to pass an even size to keep the next chunk aligned.
    bool Chunk(char const (&id)[5], void const* data, std::size_t n)
    {
        return Put(id, 4) && Word(std::int32_t(n)) && Put(data, n);
    }
    // Text with its pad byte (of any value) when its length is odd.
    bool Text(char const (&id)[5], unsigned char const* data, std::size_t n)
    {
        static unsigned char const pad = 0;
        std::size_t const even = n + (n & 1);
        // The recorded size includes the pad: 5 bytes of text give a chunk of size 6.
        return Put(id, 4) && Word(std::int32_t(even)) && Put(data, n) && Put(&pad, even - n);
    }

    // The save's break (a pending quit) stops it between two images too, without asking.
    bool BreakStopped()
    {
        if (!mSave.Continue() && mSave.Stopped())
            mFailed = mStopped = true;
        // Once the break has been seen, this stays true for the rest of the save.
        return mStopped;
    }
    void Thumbnail();
    void Globals();
    void Layers();
    bool Body(cLayer* layer);
    void Trailer();
    void Config(char const (&id)[5], cFileConfig const* config);

    cMultiProject* mProject;
    FIOFile* mFile;
    cSafeSave& mSave;
    bool mFailed = false;
    bool mWriteError = false;
    bool mOutOfMemory = false;
    bool mStopped = false;
    // One page-sized block, filled anew for each layer's first image.
    tBlock mWork{nullptr, rgbablock_free};
    // Packed rows waiting to be written; Layers sizes it and Body relies on that size.
    std::vector<signed char> mPack;
};

// The thumbnail is optional: without a composite, or when memory runs out, the chunk is left out
// and the save goes on.
void cProjectWriter::Thumbnail()
{
    if (!mProject->mWork)
        return;
    tBlock icon(FaitLayerIconSizeRatio(mProject->mWork, kThumbnailSide, mProject->mPixelRatio, true), rgbablock_free);
    if (!icon || !icon->pixels)
        return;
    std::size_t const count = std::size_t(icon->width) * std::size_t(icon->height);
    std::vector<unsigned char> data;
    try {
        // Six bytes of header, three for each pixel and one spare, already zero, that serves as
        // the pad when the size is odd.
        data.resize(6 + 3 * count + 1);
    } catch (std::bad_alloc const&) {
        HWarn(GetLocalString(1000));
        return;
    }
    PutBE16(data.data(), std::int16_t(icon->width));
    PutBE16(data.data() + 2, std::int16_t(icon->height));
    PutBE16(data.data() + 4, 0);
    unsigned char* out = data.data() + 6;
    for (std::size_t i = 0; i < count; ++i) {
        Pixel const p = icon->pixels[i];
        *out++ = (unsigned char)nPixel::Red(p);
        *out++ = (unsigned char)nPixel::Green(p);
        *out++ = (unsigned char)nPixel::Blue(p);
    }
    std::size_t const n = 6 + 3 * count;
    Chunk("XS24", data.data(), n + (n & 1));
}

void cProjectWriter::Globals()
{
    cMultiProject* const p = mProject;
    unsigned char b[20] = {};
    int screenW = 0, screenH = 0;
    if (HImage.screen) {
        screenW = HImage.screen->width;
        screenH = HImage.screen->height;
    }
    PutBE16(b, std::int16_t(screenW));
    PutBE16(b + 2, std::int16_t(screenH));
    PutBE16(b + 4, 1);
    b[6] = 128;
    // A pixel ratio of 1.5 is stored here as 128 and 192, and more finely in ARAT below as 1000000
    // and 1500000.
    b[7] = (unsigned char)(long long)(128.0 * p->mPixelRatio);
    Chunk("DGBL", b, 8);

    PutBE32(b, 4);
    static short const elements[4][2] = {{17, 8}, {1, 8}, {2, 8}, {3, 8}};
    for (int i = 0; i < 4; ++i) {
        PutBE16(b + 4 + 4 * i, elements[i][0]);
        PutBE16(b + 6 + 4 * i, elements[i][1]);
    }
    Chunk("DPEL", b, 20);

    // DLOC writes 8 bytes but sets 4, so what DPEL left in the shared buffer has to be cleared.
    std::memset(b, 0, sizeof b);
    PutBE16(b, std::int16_t(p->mWidth));
    PutBE16(b + 2, std::int16_t(p->mHeight));
    Chunk("DLOC", b, 8);

    // Other background flags are masked off and do not reach the file.
    PutBE32(b, p->mBackgroundFlags & (cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker));
    Chunk("BGMD", b, 4);

    PutBE32(b, 1000000);
    PutBE32(b + 4, std::int32_t(std::clamp(1000000.0 * p->mPixelRatio, -2147483648.0, 2147483647.0)));
    Chunk("ARAT", b, 8);

    PutBE32(b, PUGetLayerPos(p, p->mCurrentLayer));
    Chunk("CRLR", b, 4);

    auto const colour = [&](char const (&id)[5], Pixel c) {
        b[0] = (unsigned char)nPixel::Red(c);
        b[1] = (unsigned char)nPixel::Green(c);
        b[2] = (unsigned char)nPixel::Blue(c);
        b[3] = (unsigned char)nPixel::Alpha(c);
        Chunk(id, b, 4);
    };
    colour("BGP1", p->mBackground1);
    colour("BGP2", p->mBackground2);

    Text("ANNO", reinterpret_cast<unsigned char const*>(kAnnotation), sizeof kAnnotation);
    // ParentSaveList writes to the file itself, past Put, so the failure flag is tested before it
    // and set by hand after it.
    if (!mFailed && ParentSaveList(mFile, p) < 0)
        mFailed = mWriteError = true;
}

// Writes a layer's image at its start frame as a DBOD chunk, packed row by row. The packed size is
// known only at the end, so the chunk's start is remembered and its size field filled in
// afterwards.
bool cProjectWriter::Body(cLayer* layer)
{
    cMultiProject* const p = mProject;
    int const w = p->mWidth, h = p->mHeight;
    PUCopyProjectLayerImage(p, layer, layer->Start(), mWork.get());
    // Rows are gathered in the buffer and written in large pieces; it always has
    // room for one more packed row, however wide.
    std::size_t const row = std::size_t(DeepPackBound(w));
    long long const at = OSSeek(mFile, 0, 1);
    if (!Put("DBOD", 4) || !Word(0) || at < 0)
        return mFailed = true, false;
    std::size_t fill = 0;
    long long total = 0;
    for (int y = 0; y < h && !mFailed; ++y) {
        // Written out before a row might not fit. DeepPackBound is the room reserved for a packed
        // row, and Layers makes the buffer at least two such rows long.
        if (fill + row > mPack.size()) {
            Put(mPack.data(), fill);
            total += fill;
            fill = 0;
        }
        fill += std::size_t(DeepPack(mWork->pixels + std::size_t(y) * std::size_t(w), mPack.data() + fill, w));
    }
    if (fill) {
        Put(mPack.data(), fill);
        total += fill;
    }
    if (total & 1) {
        static unsigned char const pad = 0x80;
        Put(&pad, 1);
        // The pad is counted in the chunk's size, as in Text.
        ++total;
    }
    if (mFailed)
        return false;
    unsigned char size[4];
    PutBE32(size, std::int32_t(total));
    // The size lies 4 bytes after the chunk's start. The file must then return to its end, or the
    // next chunk would overwrite this one's data.
    if (OSSeek(mFile, at + 4, 0) != at + 4 || !Put(size, 4) || OSSeek(mFile, 0, 2) < 0)
        mFailed = mWriteError = true;
    return !mFailed;
}

void cProjectWriter::Layers()
{
    cMultiProject* const p = mProject;
    int const w = p->mWidth, h = p->mHeight;
    mWork.reset(AllocBlock(w, h));
    try {
        // At least 128 KB, or two rows for very wide pages.
        mPack.resize(std::max<std::size_t>(131072, 2 * std::size_t(DeepPackBound(w))));
    } catch (std::bad_alloc const&) {
        // Dropping the block lets the test below catch either allocation failing.
        mWork.reset();
    }
    if (!mWork || !mWork->pixels) {
        HWarn(GetLocalString(1000));
        mFailed = mOutOfMemory = true;
        return;
    }

    unsigned char b[kHeaderSize];
    // The rate is kept in thousandths: 25 frames a second gives 25000. It is capped because
    // converting a larger double would be undefined; a rate not above zero gives 0.
    std::uint32_t const rate =
        p->mFrameRate * 1000.0 >= 4294967295.0 ? 4294967295u
        : p->mFrameRate > 0                    ? std::uint32_t(p->mFrameRate * 1000.0)
                                               : 0u;
    PutBE32(b, std::int32_t(rate));
    Chunk("FRAT", b, 4);
    PutBE32(b, p->mFieldOrder + 5);
    PutBE32(b + 4, p->FirstFrame());
    Chunk("FILD", b, 8);
    Put("MARK", 4);
    // Each mark takes two words, so three marks declare 24 bytes. The count and the loop must
    // agree.
    Word(p->mMarks.Count() * 8);
    for (int i = 0; i < p->mMarks.Count(); ++i) {
        Word(p->mMarks[i]);
        Word(0);
    }

    // The gauge counts images, not layers: an animation from 10 to 14 counts 5, any other layer 1.
    int total = 0;
    for (cLayer* l = PUGetFirstLayer(p); l; l = PUGetNextLayer(p, l))
        total += l->mType == kLayerAnimation ? l->Stop() - l->Start() + 1 : 1;
    PUFixCurrentImage();

    int done = 0;
    for (cLayer* l = PUGetFirstLayer(p); l && !mFailed; l = PUGetNextLayer(p, l)) {
        if (BreakStopped())
            break;
        unsigned char name[cLayer::kNameSize] = {};
        // The name is cut to leave room for its zero byte, which is stored too: "shot" takes 5
        // bytes and is padded to 6.
        std::size_t const nameLength = strnlen(l->mName, cLayer::kNameSize - 1);
        std::memcpy(name, l->mName, nameLength);
        Text("LNAM", name, nameLength + 1);

        bool const anim = l->mType == kLayerAnimation && l->mAnim;
        std::memset(b, 0, sizeof b);
        PutBE32(b + kHdVersion, 1);
        PutBE32(b + kHdStart, l->Start());
        PutBE32(b + kHdStop, l->Stop());
        // A count of 0 marks a still layer; ProjectFileFrameCount tells the two kinds apart by
        // this field.
        PutBE32(b + kHdCount, anim ? l->Stop() - l->Start() + 1 : 0);
        PutBE32(b + kHdDensity, l->mDensity);
        PutBE32(b + kHdAux1, l->mWord12a);
        PutBE32(b + kHdFlags, l->mFlags);
        PutBE32(b + kHdAux2, l->mWord12b);
        PutBE16(b + kHdAfter, std::int16_t(l->mAfter));
        PutBE16(b + kHdExpanded, l->mCollapsed ? 1 : 0);
        // Fixed point with 16 bits of fraction: 0.5 is stored as 32768.
        PutBE32(b + kHdFraction, std::int32_t(l->mReal * 65536.0));
        PutBE16(b + kHdBefore, std::int16_t(l->mBefore));
        PutBE16(b + kHdThumbnail, l->mThumbnail ? 1 : 0);
        PutBE16(b + kHdColourTag, std::int16_t(l->mMode));
        Chunk("LRHD", b, kHeaderSize);

        if (!Body(l))
            break;
        if (++done & 1)
            TraceWork(done, total);
        if (!anim)
            continue;
        // Body has written the image at position 0, so an animation from 10 to 14 adds four SRAW
        // chunks here, for positions 1 to 4.
        for (int pos = 1; pos <= l->Stop() - l->Start() && !mFailed; ++pos) {
            if (BreakStopped() || !Put("SRAW", 4))
                break;
            // Just the chunk's id has been written; its size and data come from GetRawImage, which
            // writes to the file directly, so its failure is recorded by hand.
            if (!l->mAnim->GetRawImage(pos, mFile)) {
                mFailed = mWriteError = true;
                break;
            }
            // The gauge moves every 16 images. When it reports an interruption the user is asked,
            // unless a pending quit has already stopped the save. Yes ends the save; no clears the
            // stop flag so that writing continues.
            if (++done % 16 == 0 && TraceWork(done, total) && !BreakStopped()) {
                if (HDemande(GetLocalString(3331), GetLocalString(1001), GetLocalString(1002)))
                    mFailed = true;
                else
                    stop = 0;
            }
        }
    }
}

// Writes a configuration as text, through memory because its length must precede it. A null
// configuration gives an empty chunk. An error from SaveFile is freed here and counts as a write
// error.
void cProjectWriter::Config(char const (&id)[5], cFileConfig const* config)
{
    cFileMemory text;
    if (config) {
        if (cError* error = const_cast<cFileConfig*>(config)->SaveFile(&text)) {
            cError::Delete(error);
            mFailed = mWriteError = true;
            return;
        }
    }
    text.Close();
    Text(id, text.Data(), std::size_t(text.Size()));
}

void cProjectWriter::Trailer()
{
    cMultiProject* const p = mProject;
    if (p->mSound && p->mSound->fileName) {
        std::vector<unsigned char> b(kSoundSize, 0);
        PutBE32(b.data(), std::int32_t(std::clamp(p->mSoundStart * 1000.0, -2147483648.0, 2147483647.0)));
        PutBE16(b.data() + 4, std::int16_t(p->mSoundPlayMode));
        PutBE16(b.data() + 6, std::int16_t(p->mSoundToggle));
        // The buffer starts zeroed and the path is cut to 2047 bytes, so the stored path always
        // ends with a zero.
        std::size_t const n = strnlen(p->mSound->fileName, kSoundPathSize - 1);
        std::memcpy(b.data() + kSoundPathAt, p->mSound->fileName, n);
        Chunk("AUDF", b.data(), b.size());
    }
    // The current project's stack lives in the panel: it is kept in the
    // project's store first, as when another project becomes current.
    if (nFilterStack::GetCurrentStackGUI()) {
        // For a project that is not current, the store is written as it stands, since the panel
        // holds another project's stack.
        if (p == cMultiProject::Current())
            p->SaveStack();
        Config("STCK", p->mStackSettings);
    }
    // Called before mProjectSettings is read for the chunk below; keep this order.
    p->SaveConfig();
    Config("FCFG", p->mProjectSettings);
}

bool cProjectWriter::Write()
{
    Put("FORM", 4);
    // Holds the place of the form's size, which is filled in last.
    Word(0);
    Put("VLMP", 4);
    Thumbnail();
    Globals();
    Layers();
    // These two cases leave the file unfinished; the caller abandons it.
    if (mOutOfMemory || BreakStopped())
        return false;
    // The file is finished also after a failure, as the reader would take it.
    bool const failed = mFailed;
    // After a user's cancel this lets writing resume for the trailer; after a write error it stays
    // blocked. The earlier failure is kept in "failed", so a cancelled save still returns false.
    mFailed = mWriteError;
    Trailer();
    long long const length = OSSeek(mFile, 0, 2);
    unsigned char size[4];
    // The form's size leaves out its own first 8 bytes: a file of 5000 bytes stores 4992.
    PutBE32(size, std::int32_t(length - 8));
    if (length < 12 || OSSeek(mFile, 4, 0) != 4 || !Put(size, 4))
        mFailed = mWriteError = true;
    return !failed && !mFailed;
}

} // namespace

// Works on the current project. The target is touched by Commit alone, after the writer has
// succeeded.
int SaveProject(cFileSystemPath const& path)
{
    cMultiProject* const project = cMultiProject::Current();
    if (!project)
        return 0;
    std::string const target = path.Chars();
    // The save stops on the break (a pending quit) and tells the user why it
    // failed or that it stopped, and what was kept.
    cSafeSave save(std::size_t(1) << 20, cSafeSave::kStopsOnBreak);
    if (!save.Create(target.c_str()))
        return 0;
    WorkOn(GetLocalString(3330));
    LockGauge();
    bool writeError;
    bool ok;
    {
        // The stream, file and writer end with this block, before the save is committed or
        // abandoned.
        cSafeSaveStream stream(save);
        FIOFile file(&stream);
        cProjectWriter writer(project, &file, save);
        ok = writer.Write();
        writeError = !ok && writer.WriteError();
    }
    // Taken before the commit, redraw and gauge calls, which may change errno; it is put back for
    // the warning.
    int const saved = errno;
    if (ok && !save.Commit())
        ok = false;
    PUGenerateDisplay(1);
    UnlockGauge();
    WorkOff();
    // Abandoned after the gauge, so that what it says comes after it.
    if (!ok)
        save.Abandon();
    // Speaks just for write errors that the safe save has not already explained, so the user gets
    // one message.
    if (writeError && !save.Told()) {
        errno = saved;
        WarnFileErreur(GetLocalString(2365));
    }
    if (!ok)
        return 0;
    nProjectFileHooks::FileHistoSet(path.WString());
    SetProjectName(target.c_str());
    // Equal counts mark the project as unchanged since its save; a failed save returns earlier and
    // leaves them alone.
    project->mSavedChangeCount = project->mChangeCount;
    return 1;
}
