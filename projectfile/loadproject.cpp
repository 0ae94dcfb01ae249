#include "projectfile/loadproject.h"

#include "blend/rledecode.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/fiofile.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "core/loadrefusal.h"
#include "display/compositeplan.h"
#include "display/maxizoom.h"
#include "filterstack/gui/stackgui.h"
#include "formats/alphamode.h"
#include "formats/byteorder.h"
#include "formats/deep.h"
#include "formats/deeppack.h"
#include "formats/imagefilename.h"
#include "formats/imageinfo.h"
#include "formats/unreadablekind.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpsound.h"
#include "platform/mousechange.h"
#include "platform/quitflag.h"
#include "platform/soundsequence.h"
#include "platform/stopflags.h"
#include "playback/remotecontrol.h"
#include "project/framerate.h"
#include "project/cliplist.h"
#include "project/copyundo.h"
#include "project/imagecachecontrol.h"
#include "project/layer.h"
#include "project/layeredit.h"
#include "project/layerfind.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/outsidesizes.h"
#include "project/packanim.h"
#include "project/projectchange.h"
#include "project/sourceclip.h"
#include "project/unpackquitbreak.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/sequenceload.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectformat.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "requester/gaugelock.h"
#include "requester/reqprojectchange.h"
#include "requester/workgauge.h"
#include "tools/tooldry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

using namespace nProjectFile;

namespace {

using tBlock = std::unique_ptr<RGBABlock, void (*)(RGBABlock*)>;

constexpr int kTile = cPackAnim::kTileSize;
// The read-only layer record: its path starts at this offset.
constexpr std::size_t kReadOnlyPathAt = 80;
constexpr std::size_t kPathMax = 4096;

// The folder of a path ("." when it has none).
std::string FolderOf(std::string const& path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Only regular files are taken: a name in a damaged project cannot make the
// reader open a device or a pipe.
bool Exists(std::string const& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An outside file named by a project: as stored, relative to the project's
// folder, or the project's folder and its last component. Paths are joined; the
// working folder is left alone (other threads read files meanwhile).
std::string LocateBeside(std::string const& stored, std::string const& projectPath)
{
    if (Exists(stored))
        return stored;
    std::string const folder = FolderOf(projectPath);
    if (!stored.empty() && stored[0] != '/' && Exists(folder + "/" + stored))
        return folder + "/" + stored;
    std::string::size_type const slash = stored.rfind('/');
    return folder + "/" + (slash == std::string::npos ? stored : stored.substr(slash + 1));
}

// A fixed-size text field of a record: its bytes up to the first 0 or the end.
std::string Field(unsigned char const* data, std::size_t size)
{
    std::size_t const n = strnlen(reinterpret_cast<char const*>(data), size);
    return std::string(reinterpret_cast<char const*>(data), n);
}

class cProjectReader {
public:
    // formSize: the size the FORM header gives.
    cProjectReader(char const* path, FIOFile* file, long long fileSize, std::uint32_t formSize)
        : mPath(path), mFile(file), mFileSize(fileSize)
    {
        // The header's size is that of the file less 8, written last (0 until the save
        // ends), and kept in 32 bits: beyond 4 GiB it says nothing.
        if (fileSize - 8 <= (long long)UINT32_MAX) {
            if (formSize < 4 || (long long)formSize > fileSize - 8)
                mCut = true;
            else
                mFileSize = (long long)formSize + 8;
        }
    }
    // Runs the chunk loop and finishes the project; the project or null.
    cMultiProject* Read();

private:
    // Every stop of the chunk loop ends the load: the project read so far goes,
    // and the reason is said once.
    void Damaged() { Refuse(RefuseDamaged()); }
    // Memory refused a block of the bytes (of the project's size where whole).
    void OutOfMemory(std::uint64_t bytes, bool page = false)
    {
        Refuse(page ? MemoryRefusal(bytes, mWidth, mHeight) : MemoryRefusal(bytes));
    }
    void Refuse(cLoadRefusal const& why)
    {
        if (!mStop)
            WarnLoadRefusal(why);
        mStop = true;
    }
    // A stop whose reason is said already (by MultiProject_Alloc), or that is no
    // refusal of the file (an image the project cannot take).
    void Stop(char const* why = nullptr)
    {
        if (!mStop && why)
            HWarn(why);
        mStop = true;
    }
    // Reads n bytes of the chunk's data into mData; false (damage) when the chunk or file is shorter.
    bool Take(std::uint32_t size, std::size_t n)
    {
        if (size < n) {
            Damaged();
            return false;
        }
        return Load(n);
    }
    bool Load(std::size_t n)
    {
        try {
            if (mDataSize < n) {
                // Each read fills what it asks for: the bytes need no clearing.
                mData = std::make_unique_for_overwrite<unsigned char[]>(n);
                mDataSize = n;
            }
        } catch (std::bad_alloc const&) {
            OutOfMemory(n);
            return false;
        }
        if (n && OSRead(mFile, mData.get(), n) != long(n)) {
            Damaged();
            return false;
        }
        return true;
    }
    bool NeedProject()
    {
        if (!mProject)
            Damaged();
        return mProject != nullptr;
    }
    // The block, made cleared the first time.
    bool Work(tBlock& block)
    {
        if (!block)
            block.reset(AllocBlock(mWidth, mHeight));
        if (!block || !block->pixels) {
            block.reset();
            OutOfMemory(BlockBytes(mWidth, mHeight), true);
            return false;
        }
        return true;
    }
    int Byte(int bits) const { return bits < 0 ? 0 : bits / 8; }
    bool StandardOrder() const
    {
        return mRed >= 8 && mRed <= 15 && mGreen >= 16 && mGreen <= 23 && mBlue >= 24 && mBlue <= 31 &&
               mAlpha >= -7 && mAlpha <= 7;
    }
    int Header32(int at) const { return std::int32_t(GetBE32(mHeader + at)); }
    int Header16(int at) const { return std::int16_t(GetBE16(mHeader + at)); }

    void Chunk(std::uint32_t id, std::uint32_t size, long long at);
    void Location(std::uint32_t size);
    void Body(std::uint32_t size);
    void Raw(std::uint32_t size, long long at);
    void Delta(std::uint32_t size);
    void ReadOnly(std::uint32_t size);
    void Sound(std::uint32_t size);
    void Mixer(std::uint32_t size);
    void Config(std::uint32_t size);
    // The stack panel's stack, into the project's stack store.
    void Stack(std::uint32_t size);
    // The chunk read as a configuration into one of the project's stores
    // (made when missing); false when it could not be read.
    bool Settings(std::uint32_t size, cFileConfig*& store);
    // Counts one more layer at what it becomes, a layer of the page's size, and
    // what showing it takes; false, after the refusal is said, when the layers
    // read so far do not fit in the memory there was at the start.
    bool CountLayer();
    bool OlderTiles(long long end);
    bool Append(RGBABlock const* block);
    void TakeHeader(cLayer* layer, bool all);
    void Finish();

    std::string mPath;
    FIOFile* mFile;
    long long mFileSize;  // the end of the form
    bool mCut = false;    // the file is shorter than its header says, or unfinished
    cMultiProject* mProject = nullptr;
    std::uint64_t mLayerRoom = 0;  // the memory left once the project was made
    std::uint64_t mLayerBytes = 0; // what the layers read so far are counted at
    bool mStop = false;
    bool mGlobal = false;
    int mCompression = 0, mXAspect = 0, mYAspect = 0;
    int mWidth = 0, mHeight = 0;
    int mRed = -1, mGreen = -1, mBlue = -1, mAlpha = -1, mBits = 0;
    unsigned char mHeader[kHeaderSize] = {};
    bool mHeaderPending = false;
    char mPendingName[256] = {};
    cLayer* mLayer = nullptr;
    int mBackgroundMode = 0;
    int mCurrentPosition = 0;
    unsigned char mBackgroundSequence[kSoundSize] = {};
    tBlock mWork1{nullptr, rgbablock_free};
    tBlock mWork2{nullptr, rgbablock_free};
    // The project's work block was made unwritten and is not yet cleared.
    bool mWorkUnwritten = false;
    // Grown without clearing: every byte used is read into it first.
    std::unique_ptr<unsigned char[]> mData;
    std::size_t mDataSize = 0;
    std::vector<unsigned char> mTiles;
};

void cProjectReader::Location(std::uint32_t size)
{
    if (mProject) {
        // A second location would change the frame every body is unpacked with.
        Damaged();
        return;
    }
    if (!Take(size, 8))
        return;
    mWidth = std::uint16_t(GetBE16(mData.get()));
    mHeight = std::uint16_t(GetBE16(mData.get() + 2));
    double const ratio = mGlobal && mXAspect > 0 && mYAspect > 0 ? double(mYAspect) / double(mXAspect) : 1.0;
    if (mWidth < 1 || mHeight < 1) {
        Damaged();
        return;
    }
    // A size the program cannot hold MultiProject_Alloc refuses before allocating, and
    // says why.
    // Its work block takes the layers' bodies as they are stored, and is cleared after.
    mProject = MultiProject_Alloc(mWidth, mHeight, mPath.c_str(), 30.0, ratio, 0, 0, false);
    mWorkUnwritten = mProject != nullptr;
    if (!mProject) {
        Stop(); // said by MultiProject_Alloc
        return;
    }
    mLayerRoom = OutsideMemoryRoom();
    mBackgroundMode = mProject->mBackgroundFlags;
}

bool cProjectReader::CountLayer()
{
    mLayerBytes += LayerHoldBytes(mWidth, mHeight) + cCompositePlan::LayerBytes(mWidth, mHeight);
    if (mLayerBytes <= mLayerRoom)
        return true;
    Refuse(RefuseMemory(mLayerBytes, mLayerRoom));
    return false;
}

void cProjectReader::TakeHeader(cLayer* l, bool all)
{
    if (Header32(kHdFlags))
        l->mFlags = Header32(kHdFlags);
    if (all && mHeaderPending) {
        l->mDensity = std::clamp(Header32(kHdDensity), 0, 255);
        mHeaderPending = false;
    }
    l->mWord12a = Header32(kHdAux1);
    l->mWord12b = Header32(kHdAux2);
    l->mAfter = Header16(kHdAfter);
    l->mBefore = Header16(kHdBefore);
    l->mCollapsed = Header16(kHdExpanded) != 0;
    double const fraction = Header32(kHdFraction) / 65536.0;
    l->mReal = fraction > 0 && fraction <= 1 ? fraction : 0.5;
    if (all) {
        l->mThumbnail = Header16(kHdThumbnail) != 0;
        l->mMode = Header16(kHdColourTag);
    }
}

void cProjectReader::Body(std::uint32_t size)
{
    if (!mProject || !mGlobal) {
        Damaged();
        return;
    }
    if (mProject->mLayerCount > nLimits::kProjectLayers) {
        Damaged();
        return;
    }
    if (!mPendingName[0]) {
        std::string name = mPath;
        std::string::size_type const cut = name.find_last_of(":/\\");
        if (cut != std::string::npos)
            name = name.substr(cut + 1);
        if (name.size() > 50)
            name = name.substr(name.size() - 50);
        if (name.size() > 4 && (name[name.size() - 4] == '.' || name[name.size() - 3] == '.'))
            name = name.substr(0, name.rfind('.', name.size() - 3));
        std::snprintf(mPendingName, sizeof mPendingName, "%s-%d", name.c_str(), 1);
    }
    int const start = Header32(kHdStart);
    long long const stop = Header32(kHdCount) == 0 ? std::max(start, Header32(kHdStop)) : start;
    if (!CountLayer())
        return;
    // Named as the file names it: no search among the layers read so far.
    cLayer* const l = PUNewNamedLayer(mProject, PUGetLastLayer(mProject), 1, mPendingName);
    if (!l) {
        OutOfMemory(LayerHoldBytes(mWidth, mHeight));
        return;
    }
    mLayer = l;
    mPendingName[0] = 0;
    // A range past the frames a project holds: the project goes with the damage.
    if (!l->SetRange(start, stop)) {
        Damaged();
        return;
    }
    TakeHeader(l, true);

    if (mCompression > 1) {
        Damaged();
        return;
    }
    if (!Load(size))
        return;
    // The project's work block (of the project's size) takes the body while it is stored;
    // every pixel of it is decoded or cleared, and it is cleared after, still in the cache.
    RGBABlock* const work = mProject->mWork;
    bool const decoded = FastUnPackDeepBod32(mData.get(), size, work, mWidth, mHeight, Byte(mRed), Byte(mGreen),
                                             Byte(mBlue), Byte(mAlpha)) != 0;
    if (decoded)
        l->Compress(work, l->Start(), nullptr, cPackAnim::kPutLoaded);
    std::memset(work->pixels, 0, std::size_t(work->width) * std::size_t(work->height) * sizeof(Pixel));
    mWorkUnwritten = false;
    if (!decoded) {
        OutOfMemory(BlockBytes(mWidth, mHeight), true);
        return;
    }
    if (Header32(kHdCount) != 0)
        l->ConvertToAnim();
}

bool cProjectReader::Append(RGBABlock const* block)
{
    cPackAnim* const seq = mLayer->mAnim;
    if (!seq || !seq->PutNewImage(block, seq->Count(), 0)) {
        Stop(GetLocalString(3333));
        return false;
    }
    return true;
}

// The older record of 64 x 64 tiles, each of rows packed on their own, decoded
// into the second work block over the previous image in the first.
bool cProjectReader::OlderTiles(long long end)
{
    if (!Work(mWork1) || !Work(mWork2))
        return false;
    unsigned char word[8];
    if (OSRead(mFile, word, 4) != 4)
        return Damaged(), false;
    int const across = (mWidth + kTile - 1) / kTile;
    int const down = (mHeight + kTile - 1) / kTile;
    int const count = std::int32_t(GetBE32(word));
    if (count < 0 || count > across * down)
        return Damaged(), false;
    Pixel row[kTile];
    for (int t = 0; t < count; ++t) {
        int const x0 = (t % across) * kTile, y0 = (t / across) * kTile;
        int const tw = std::min(kTile, mWidth - x0), th = std::min(kTile, mHeight - y0);
        if (OSRead(mFile, word, 4) != 4)
            return Damaged(), false;
        std::int64_t const length = std::int32_t(GetBE32(word));
        if (length == 0) {
            if (OSRead(mFile, word, 8) != 8)
                return Damaged(), false;
            int const from = std::int32_t(GetBE32(word + 4));
            if (from < 0 || from >= across * down)
                return Damaged(), false;
            RGBABlock const* src = GetBE32(word) == 0 ? mWork2.get() : mWork1.get();
            int const sx = (from % across) * kTile, sy = (from / across) * kTile;
            int const cw = std::min({tw, mWidth - sx}), ch = std::min({th, mHeight - sy});
            for (int y = 0; y < ch; ++y)
                std::memmove(mWork2->pixels + std::size_t(y0 + y) * std::size_t(mWidth) + std::size_t(x0),
                             src->pixels + std::size_t(sy + y) * std::size_t(mWidth) + std::size_t(sx),
                             std::size_t(cw) * sizeof(Pixel));
            continue;
        }
        long long const here = OSSeek(mFile, 0, 1);
        if (length < 0 || here < 0 || length > end - here)
            return Damaged(), false;
        try {
            if (mTiles.size() < std::size_t(length))
                mTiles.resize(std::size_t(length));
        } catch (std::bad_alloc const&) {
            OutOfMemory(std::uint64_t(length));
            return false;
        }
        if (OSRead(mFile, mTiles.data(), std::size_t(length)) != long(length)) {
            Refuse(RefuseFor(eRefusalDetail::kCannotRead));
            return false;
        }
        unsigned char const* in = mTiles.data();
        unsigned char const* const stop = in + length;
        for (int y = 0; y < th; ++y) {
            in = in ? DecompressPixel(row, in, std::size_t(stop - in), tw) : nullptr;
            if (!in)
                return Damaged(), false;
            if (!(mRed == 8 && mGreen == 16 && mBlue == 24 && mAlpha == 0))
                OrganisePixelDeep32(row, tw, Byte(mRed), Byte(mGreen), Byte(mBlue), Byte(mAlpha), 0);
            std::memcpy(mWork2->pixels + std::size_t(y0 + y) * std::size_t(mWidth) + std::size_t(x0), row,
                        std::size_t(tw) * sizeof(Pixel));
        }
    }
    CopyUndo(mWork2.get(), mWork1.get());
    return Append(mWork1.get());
}

void cProjectReader::Raw(std::uint32_t size, long long at)
{
    if (!mLayer || Header32(kHdCount) == 0)
        return Damaged();
    if (mLayer->mType != kLayerAnimation && (long long)mLayer->Stop() - mLayer->Start() >= nLimits::kConvertedRange)
        return Damaged();
    if (!mLayer->ConvertToAnim() || !mLayer->mAnim)
        return OutOfMemory(LayerHoldBytes(mWidth, mHeight));
    if (size < 8)
        return Damaged();
    cPackAnim* const seq = mLayer->mAnim;
    int const before = seq->Count();
    long long const end = at + size;
    bool taken = false;
    if (StandardOrder()) {
        int const result = seq->PutRawImage(seq->Count(), mFile, int(std::min<std::uint32_t>(size, INT_MAX)));
        if (result < 0) {
            // A damaged record may leave the image it began; the layer keeps its range.
            while (seq->Count() > before)
                seq->RemoveImage(seq->Count() - 1);
            if (result == cPackAnim::kRawNoMemory)
                return OutOfMemory(std::uint64_t(size));
            return Damaged();
        }
        taken = result > 0 && seq->Count() == before + 1;
        if (!taken && OSSeek(mFile, at, 0) != at)
            return Damaged();
    }
    if (!taken) {
        unsigned char word[8];
        if (!Take(size, 4))
            return;
        int const type = std::int32_t(GetBE32(mData.get()));
        if (type == 5) {
            if (OSRead(mFile, word, 4) != 4)
                return Damaged();
            if (!seq->PutNewImage(nullptr, seq->Count(), 0))
                return Stop(GetLocalString(3333));
        } else if (type == 2) {
            if (size < 12 || OSRead(mFile, word, 8) != 8)
                return Damaged();
            int const a = std::int32_t(GetBE32(word)), b = std::int32_t(GetBE32(word + 4));
            if (b >= 0) {
                if (a < 0 || a >= seq->Count() || !cPackAnim::PasteImage(seq, a, seq, seq->Count()))
                    return Damaged();
            } else if (OSSeek(mFile, at, 0) != at || seq->PutRawImage(seq->Count(), mFile, int(size)) <= 0) {
                return Damaged();
            }
        } else {
            if (OSRead(mFile, word, 4) != 4)
                return Damaged();
            std::int64_t const skip = std::int32_t(GetBE32(word));
            long long const here = OSSeek(mFile, 0, 1);
            if (skip < 0 || here < 0 || skip > end - here || OSSeek(mFile, here + skip, 0) != here + skip)
                return Damaged();
            if (type == 64) {
                if (!OlderTiles(end))
                    return;
            } else if (!Work(mWork1) || !Append(mWork1.get())) {
                return;
            }
        }
    }
    // An image past the frames a project holds: the project goes with the damage.
    if (seq->Count() != before + 1 || !mLayer->SetRange(mLayer->Start(), (long long)mLayer->Stop() + 1))
        return Damaged();
}

void cProjectReader::Delta(std::uint32_t size)
{
    if (!mLayer)
        return Damaged();
    if (mLayer->mType != kLayerAnimation &&
        ((long long)mLayer->Stop() - mLayer->Start() >= nLimits::kConvertedRange || !mLayer->ConvertToAnim()))
        return Damaged();
    if (!Work(mWork1) || !Work(mWork2))
        return;
    if (mCompression == 0 || mCompression == 1) {
        if (!Load(size))
            return;
        std::size_t const count = std::size_t(mWidth) * std::size_t(mHeight);
        if (!DecompressLayer(mWork2->pixels, mData.get(), size, int(count)))
            return Damaged();
        if (!StandardOrder())
            FastOrganisePixel(mWork2->pixels, int(count), Byte(mRed), Byte(mGreen), Byte(mBlue), Byte(mAlpha));
        mLayer->DisplayRead(mWork1.get(), mLayer->Stop());
        for (std::size_t i = 0; i < count; ++i)
            mWork1->pixels[i] ^= mWork2->pixels[i];
    }
    // An image past the frames a project holds: the project goes with the damage.
    if (!mLayer->AddImage(mLayer->Stop() + 1))
        return Damaged();
    mLayer->Compress(mWork1.get(), mLayer->Stop(), nullptr);
}

void cProjectReader::ReadOnly(std::uint32_t size)
{
    // The words, then the path at 80 to the chunk's end (at most a path's length).
    if (!NeedProject() || size < kReadOnlyPathAt)
        return Damaged();
    if (!CountLayer())
        return;
    std::size_t const length = std::min<std::size_t>(size, kReadOnlyPathAt + kPathMax);
    if (!Load(length))
        return;
    unsigned char const* d = mData.get();
    std::string const stored = Field(d + kReadOnlyPathAt, length - kReadOnlyPathAt);
    std::string const path = LocateBeside(stored, mPath);
    int const first = std::int32_t(GetBE32(d)), last = std::int32_t(GetBE32(d + 4)), mode = std::int32_t(GetBE32(d + 8));
    long long const count = (long long)last - first + 1;
    cLayer* l = nullptr;
    if (count >= 1 && count <= INT_MAX)
        l = LoadLayerReadOnly(mProject, path.c_str(), mode == 3 ? nField::kNoFieldOrder : nField::eFieldOrder(mode & 3),
                              mode == 3, first, int(count), std::int32_t(GetBE32(d + 12)),
                              eAlphaMode(std::int32_t(GetBE32(d + 16))));
    if (!l) {
        HWarnEx("%s\n%s", GetLocalString(25400), path.c_str());
        return;
    }
    if (mPendingName[0])
        PUSetLayerName(l, mPendingName);
    mPendingName[0] = 0;
    long long const shift = Header32(kHdStart);
    // The whole project goes with the damage, this layer in it.
    if (!l->Shift(shift))
        return Damaged();
    // Made after the last layer, where it stays.
    TakeHeader(l, false);
}

void cProjectReader::Sound(std::uint32_t size)
{
    if (!NeedProject() || !Take(size, kSoundSize))
        return;
    unsigned char const* d = mData.get();
    std::string const stored = Field(d + kSoundPathAt, kSoundPathSize);
    std::string const path = stored.empty() ? std::string() : LocateBeside(stored, mPath);
    if (Exists(path))
        LPFastLoadSound(mProject, path.c_str(), 0.0);
    mProject->mSoundStart = std::int32_t(GetBE32(d)) * 0.001;
    if (mProject->mSound)
        mProject->mSound->offset = mProject->mSoundStart;
    mProject->mSoundPlayMode = std::int16_t(GetBE16(d + 4));
    mProject->mSoundToggle = std::int16_t(GetBE16(d + 6));
}

void cProjectReader::Mixer(std::uint32_t size)
{
    if (!Take(size, 60))
        return;
    unsigned char const* d = mData.get();
    int const select = std::int32_t(GetBE32(d + 36));
    if (select == 1)
        mCurrentPosition = GetBE32(d + 40) != 0 ? 1 : 0;
    else if (select == 2)
        mCurrentPosition = (GetBE32(d + 40) != 0 ? 2 : 1) - (GetBE32(d + 44) == 0 ? 1 : 0);
    else
        mCurrentPosition = select;
    mBackgroundMode = std::int32_t(GetBE32(d + 52));
    if (mProject)
        mProject->mBackground1 = nPixel::Make(d[59], d[56], d[57], d[58]);
}

bool cProjectReader::Settings(std::uint32_t size, cFileConfig*& store)
{
    if (!Load(size))
        return false;
    cFileMemory text(mData.get(), size);
    cFileConfig config;
    if (cError* error = config.LoadFile(&text))
        cError::Delete(error);
    if (!store)
        store = new (std::nothrow) cFileConfig;
    if (store)
        *store = config;
    return true;
}

void cProjectReader::Config(std::uint32_t size)
{
    if (NeedProject() && Settings(size, mProject->mProjectSettings))
        mProject->LoadConfig();
}

void cProjectReader::Stack(std::uint32_t size)
{
    if (nFilterStack::GetCurrentStackGUI() && NeedProject())
        Settings(size, mProject->mStackSettings);
}

void cProjectReader::Chunk(std::uint32_t id, std::uint32_t size, long long at)
{
    unsigned char const* d = mData.get();
    switch (id) {
    case Id("LRHD"):
    case Id("LRXS"):
        if (Take(size, kHeaderSize)) {
            std::memcpy(mHeader, mData.get(), kHeaderSize);
            mHeaderPending = true;
        }
        break;
    case Id("DGBL"):
        if (Take(size, 8)) {
            d = mData.get();
            mCompression = std::int16_t(GetBE16(d + 4));
            mXAspect = d[6];
            mYAspect = d[7];
            mGlobal = true;
        }
        break;
    case Id("DPEL"): {
        if (!Take(size, 4))
            break;
        std::uint32_t const n = std::uint32_t(GetBE32(mData.get()));
        if (n > (size - 4) / 4 || !Load(std::size_t(n) * 4))
            return Damaged();
        d = mData.get();
        for (std::uint32_t i = 0; i < n; ++i) {
            int const type = std::int16_t(GetBE16(d + 4 * i)), depth = int(GetBE16(d + 4 * i + 2));
            int* const channel = type == 1 ? &mRed : type == 2 ? &mGreen : type == 3 ? &mBlue : type == 17 ? &mAlpha : nullptr;
            if (channel)
                *channel = mBits;
            mBits = std::min(mBits + depth, 1 << 20);
        }
        break;
    }
    case Id("DLOC"):
        Location(size);
        break;
    case Id("BGMD"):
        if (Take(size, 4))
            mBackgroundMode = std::int32_t(GetBE32(mData.get()));
        break;
    case Id("ARAT"):
        if (NeedProject() && Take(size, 8)) {
            d = mData.get();
            int const den = std::int32_t(GetBE32(d)), num = std::int32_t(GetBE32(d + 4));
            double const ratio = double(num) / double(den);
            if (den != 0 && ratio > 0 && std::isfinite(ratio))
                MultiProject_SetRatio(mProject, ratio);
        }
        break;
    case Id("CRLR"):
        if (Take(size, 4))
            mCurrentPosition = std::int32_t(GetBE32(mData.get()));
        break;
    case Id("BGP1"):
    case Id("BGP2"):
        if (NeedProject() && Take(size, 4)) {
            d = mData.get();
            (id == Id("BGP1") ? mProject->mBackground1 : mProject->mBackground2) = nPixel::Make(d[3], d[0], d[1], d[2]);
        }
        break;
    case Id("FRAT"):
        if (NeedProject() && Take(size, 4)) {
            // A rate outside the one range keeps the project's default, and says so.
            if (!mProject->mFrameRate.Set(std::int32_t(GetBE32(mData.get())) * 0.001))
                nFrameRate::WarnRefused();
        }
        break;
    case Id("FILD"):
        if (NeedProject() && Take(size, 8)) {
            int const f = std::int32_t(GetBE32(mData.get()));
            int const first = std::int32_t(GetBE32(mData.get() + 4));
            if (!mProject->SetFirstFrame(first))
                return Damaged();
            mProject->mFieldOrder = f <= 5 || f > 7 ? 0 : f - 5;
        }
        break;
    case Id("MARK"):
        if (NeedProject() && Load(size - size % 8) && size >= 8) {
            // Grown once for all the marks the chunk holds.
            int const at = mProject->mMarks.Count();
            mProject->mMarks.Append(0, int(size / 8));
            for (std::uint32_t i = 0; i < size / 8; ++i)
                mProject->mMarks[at + int(i)] = std::int32_t(GetBE32(mData.get() + 8 * i));
        }
        break;
    case Id("LNAM"): {
        std::size_t const n = std::min<std::size_t>(size, sizeof mPendingName - 1);
        if (Load(n)) {
            if (n)
                std::memcpy(mPendingName, mData.get(), n);
            mPendingName[n] = 0;
        }
        break;
    }
    case Id("DBOD"):
        Body(size);
        break;
    case Id("SRAW"):
        Raw(size, at);
        break;
    case Id("PRTL"):
        if (NeedProject())
            ParentLoadList(mFile, mProject, int(std::min<std::uint32_t>(size, INT_MAX)), mPath.c_str());
        break;
    case Id("AUDF"):
        Sound(size);
        break;
    case Id("FCFG"):
        Config(size);
        break;
    case Id("STCK"):
        Stack(size);
        break;
    case Id("MIXR"):
        Mixer(size);
        break;
    case Id("LRBG"):
        if (Take(size, kSoundSize))
            std::memcpy(mBackgroundSequence, mData.get(), kSoundSize);
        break;
    case Id("LDLT"):
        Delta(size);
        break;
    case Id("ROBD"):
        ReadOnly(size);
        break;
    default: // XS24, ANNO and unknown chunks
        break;
    }
}

void cProjectReader::Finish()
{
    mWork1.reset();
    mWork2.reset();
    mData.reset();
    mDataSize = 0;
    mTiles = {};
    cMultiProject* const p = mProject;
    if (mBackgroundSequence[0] && p->mLayerCount <= nLimits::kProjectLayers) {
        std::string const stored = Field(mBackgroundSequence + kSoundPathAt, kSoundPathSize);
        int const mode = std::int32_t(GetBE32(mBackgroundSequence + 16));
        NewLayerReadOnly(p, stored.c_str(), mode == 3 ? nField::kNoFieldOrder : nField::eFieldOrder(mode & 3),
                         mode == 3, std::int32_t(GetBE32(mBackgroundSequence + 8)),
                         std::int32_t(GetBE32(mBackgroundSequence + 12)));
    }
    int const bits = cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker;
    p->mBackgroundFlags = (p->mBackgroundFlags & ~bits) | (mBackgroundMode & bits);
    std::snprintf(p->mName, sizeof p->mName, "%s", mPath.c_str());
    if (p->mLayerCount > 1) {
        cLayer* const first = PUGetFirstLayer(p);
        if (p->mCurrentLayer == first)
            p->mCurrentLayer = PUGetNextLayer(p, first);
        PURemoveLayer(p, first);
        PUFreeLayer(first);
    }
    cLayer* current = PUFindLayerFromPos(p, mCurrentPosition);
    if (!current)
        current = PUGetFirstLayer(p);
    if (current) {
        p->mCurrentLayer = current;
        (void)p->SetCurrentFrame(current->Start()); // a frame of the layer's range
    }
    p->mSavedChangeCount = p->mChangeCount;
}

cMultiProject* cProjectReader::Read()
{
    long long shownMiB = 0;
    long long const totalMiB = mFileSize >> 20;
    OSSeek(mFile, 12, 0);
    while (!mStop) {
        // A pending quit stops the load at once, without asking.
        if (QuitPending())
            break;
        if (CacheFileError()) {
            HWarn(GetLocalString(9310));
            break;
        }
        unsigned char head[8];
        long long const here = OSSeek(mFile, 0, 1);
        long const got = here >= 0 && here < mFileSize ? OSRead(mFile, head, std::size_t(std::min(8LL, mFileSize - here))) : 0;
        if (got < 4) {
            // The form ends inside a chunk header, or goes on past the end of the file.
            if (got > 0 || mCut)
                Damaged();
            break;
        }
        if (got < 8) {
            Damaged();
            break;
        }
        std::uint32_t const id = std::uint32_t(GetBE32(head));
        std::uint32_t const size = std::uint32_t(GetBE32(head + 4));
        long long const at = OSSeek(mFile, 0, 1);
        // Every chunk lies within the file.
        if (at < 0 || (long long)size > mFileSize - at) {
            Damaged();
            break;
        }
        Chunk(id, size, at);
        if (mStop)
            break;
        long long const next = at + size + (size & 1);
        if (OSSeek(mFile, std::min(next, mFileSize), 0) < 0) {
            Damaged();
            break;
        }
        long long const mib = next >> 20;
        if (mib > shownMiB) {
            shownMiB = mib;
            if (TraceWork(int(std::min<long long>(mib, INT_MAX)), int(std::min<long long>(totalMiB, INT_MAX)))) {
                // Under a pending quit the next pass stops the load without asking.
                if (!QuitPending() && HDemande(GetLocalString(3334), GetLocalString(1001), GetLocalString(1002)))
                    break;
                stop = 0;
            }
        }
    }
    cPackAnim::EndRawImages();
    // Under a pending quit, however far the load went, the project read goes and
    // the one that was current stays.
    if (QuitPending()) {
        HWarn(GetLocalString(3335));
        if (mProject)
            MultiProject_Delete(mProject);
        mProject = nullptr;
    }
    // A file that could not be read to its end (damaged, cut, or more than memory
    // holds) gives no project: what was read of it goes, and nothing changes.
    if (mStop && mProject) {
        MultiProject_Delete(mProject);
        mProject = nullptr;
    }
    if (!mProject)
        return nullptr;
    if (mWorkUnwritten)
        mProject->mWork->Clear();
    Finish();
    return mProject;
}

bool HasExtension(char const* path, std::initializer_list<char const*> extensions)
{
    for (char const* ext : extensions)
        if (test_ext(path, ext) == 0)
            return true;
    return false;
}

} // namespace

cMultiProject* GoLoadLayer(char const* path)
{
    if (!path)
        return nullptr;
    ImageInfo info;
    if (!GetCacheFileFullInfo(cWString(path, cWString::eUTF8), &info) || info.kind == -1 || info.width < 1 ||
        info.height < 1) {
        WarnUnreadableKind(path, true);
        return nullptr;
    }
    int const count = std::max(1, info.frameCount);
    // The project takes the file's size and a sequence of all its frames.
    if (!SequenceSizeAllowed(info.width, info.height, count)) {
        WarnSequenceSize(info.width, info.height, count, path);
        return nullptr;
    }
    if (!ProjectSizeAllowed(info.width, info.height)) {
        WarnProjectSize(info.width, info.height);
        return nullptr;
    }
    // A file without a rate (0) takes the default; one outside the range too, said.
    double const rate = info.frameRate == 0.0 ? nFrameRate::kDefault : nFrameRate::Checked(info.frameRate, nFrameRate::kDefault);
    double const ratio = info.pixelAspect > 0 && std::isfinite(info.pixelAspect) ? info.pixelAspect : 1.0;
    auto* clip = new (std::nothrow)
        cPackAnimParent(cWString(path, cWString::eUTF8), GetAlphaLoadMode(), 0, count - 1, info.width, info.height,
                        info.fieldOrder, info.width, info.height, info.fieldOrder, count, false, 0);
    if (!clip)
        return nullptr;
    auto* seq = new (std::nothrow) cPackAnim(info.width, info.height, clip->GetLink(0));
    if (!seq) {
        delete clip;
        return nullptr;
    }
    // A file whose first image cannot be read (damaged, cut, too large to hold)
    // makes no project: the reader says why.
    if (!clip->FirstFrameReads()) {
        delete seq;
        return nullptr;
    }
    cMultiProject* const current = cMultiProject::Current();
    cMultiProject* const project =
        seq ? MultiProject_Alloc(info.width, info.height, path, rate, ratio, info.fieldOrder, 0) : nullptr;
    if (!project) {
        delete seq;
        return nullptr;
    }
    cLayer* const layer = PUGetFirstLayer(project);
    if (!layer || !layer->ConvertToAnim(seq)) {
        delete seq;
        MultiProject_Delete(project);
        return nullptr;
    }
    PUSetLayerName(layer, path);
    int const bits = cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker;
    project->mBackgroundFlags =
        (project->mBackgroundFlags & 0x3004) | (current ? current->mBackgroundFlags & bits : 0);
    return project;
}

cMultiProject* LoadProjectEx(char const* path)
{
    if (!path || !*path)
        return nullptr;
    if (HasExtension(path, {".rtv", ".dip", ".avi"}))
        return GoLoadLayer(path);
    // A name that stands for nothing is refused as one.
    struct stat st;
    if (::stat(path, &st) != 0) {
        WarnLoadRefusal(RefuseNotAFile(errno), path);
        return nullptr;
    }
    FIOFile* const file = FIOOpenFile(path, kFIORead);
    unsigned char head[12];
    if (!file || OSRead(file, head, 12) != 12 || std::memcmp(head, "FORM", 4) != 0 ||
        std::memcmp(head + 8, "VLMP", 4) != 0) {
        OSClose(file);
        return GoLoadLayer(path);
    }
    long long const size = OSSeek(file, 0, 2);
    std::uint32_t const formSize = std::uint32_t(GetBE32(head + 4));
    ToolDry(0);
    WorkOn(GetLocalString(3332));
    LockGauge();
    cMultiProject* project;
    {
        cProjectReader reader(path, file, size, formSize);
        project = reader.Read();
    }
    OSClose(file);
    UnlockGauge();
    WorkOff();
    return project;
}

int LoadProject(char const* path)
{
    int const shape = cPushMouse::sgLockChange ? -1 : MouseChange(2);
    cMultiProject* const previous = cMultiProject::Current();
    cMultiProject* project = LoadProjectEx(path);
    int changed = 0;
    if (project) {
        // Its page is read whole unless a quit comes meanwhile.
        cUnpackQuitBreak quitBreaks;
        changed = MultiProject_Change(project->mID);
    }
    if (changed && QuitPending()) {
        // The quit came while the page was read: the project that was current comes
        // back (another, when it cannot) and the one half read goes.
        HWarn(GetLocalString(3335));
        if (!previous || previous->mDying || !MultiProject_Change(previous->mID) ||
            project == cMultiProject::Current())
            MultiProject_Change_And_Delete(project);
        else
            MultiProject_Delete(project);
        project = nullptr;
        changed = 0;
    }
    int result = 0;
    if (changed) {
        if (project->mRemote)
            project->mRemote->ResetFPS();
        LPFitToProject();
        nProjectFileHooks::FileHistoSet(cWString(path, cWString::eUTF8));
        OpenMultiMaxiZoom();
        ReqProjectChange();
        result = 1;
    } else if (project) {
        MultiProject_Delete(project);
    }
    if (shape >= 0)
        MouseChange(shape);
    return result;
}
