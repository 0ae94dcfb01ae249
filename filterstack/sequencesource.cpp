/*
 * Opens a source into a counted record and reads its images one at a time through that record's
 * cache. A change made through Type drops the record, opens the new one, renames the value, then
 * places the hot spot from the new size. A source that cannot be opened yields the built-in spot,
 * so a record is there for the getters to read. Load goes the same way, after finding or loading a
 * project by name.
 */
#include "filterstack/sequencesource.h"

#include "core/fileconfig.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "filterstack/filterstackhooks.h"
#include "playback/moviesequence.h"
#include "project/moviesequence.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "requester/poptool.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

// Shared by the copies of a value; the last one to let go releases it.
struct cSequenceSource::cRecord {
    std::atomic<int> refs{1};
    MovieSequence* sequence = nullptr;
    RGBABlock* image = nullptr;
    RGBABlock* scratch = nullptr;
    // Index of the image now held in image; -1 means nothing has been read yet, so the next
    // GetImage must read.
    int cached = -1;
    int width = 64;
    int height = 64;
    double aspect = 1.0;
    int count = 1;
    double rate = 0.0;
    // 0 means whole frames; otherwise GetImage makes two images of each frame, 1 putting the odd
    // field first.
    int fieldOrder = 0;
    // Copies on several threads read through one cache: one read at a time.
    std::mutex lock;

    ~cRecord()
    {
        if (sequence && sequence->mClose)
            sequence->mClose(sequence);
        rgbablock_free(image);
        rgbablock_free(scratch);
    }
};

namespace {

constexpr int kSpotSize = 64;

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

cWString FromUTF8(char const* text)
{
    return cWString(text ? text : "", cWString::eUTF8);
}

// Only plain files: a device or pipe named in a preset would block the reader.
bool Exists(cWString const& path)
{
    if (path.IsEmpty())
        return false;
    struct stat st;
    return stat(cMBString(path, cWString::eUTF8).Chars(), &st) == 0 && S_ISREG(st.st_mode);
}

cSequenceSource::cRecord* NewSpot()
{
    auto* r = new cSequenceSource::cRecord;
    r->width = r->height = kSpotSize;
    r->image = AllocBlock(kSpotSize, kSpotSize);
    if (r->image)
        for (int y = 0; y < kSpotSize; ++y)
            for (int x = 0; x < kSpotSize; ++x) {
                // Brightness falls linearly from (32, 32), where v is 255: at (48, 32) d is 16,
                // 127.5 truncates to 127 and v is 128; at (0, 0) 255 - 360 is clamped to 0.
                double const d = std::hypot(x - 32.0, y - 32.0);
                int const v = std::clamp(255 - static_cast<int>(d / 32.0 * 255.0), 0, 255);
                r->image->pixels[y * kSpotSize + x] = nPixel::Make(v, v, v, v);
            }
    r->cached = 0;
    return r;
}

cMultiProject* ProjectByID(int id)
{
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (p->mID == id)
            return p;
    return nullptr;
}

// Added to kProjectAt, the result makes the project's source type. A project not found gives -1,
// hence 2000, which is below the project range and opens as the spot.
int OpenIndex(cMultiProject* project)
{
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i)
        if (p == project)
            return i;
    return -1;
}

// The components of a stored name (split at slashes and backslashes).
cArray<cWString> Components(cWString const& name)
{
    cArray<cWString> parts;
    int start = 0;
    // Runs one step past the last character so that the final component is closed too. Empty
    // components are dropped: "/a//b" gives a and b.
    for (int i = 0; i <= name.Length(); ++i)
        if (i == name.Length() || name[i] == L'/' || name[i] == L'\\') {
            if (i > start)
                parts.Append(cWString(name.Chars() + start, i - start));
            start = i + 1;
        }
    return parts;
}

cWString Join(cWString const& folder, cWString const& rest)
{
    cWString out = folder;
    if (out.IsEmpty() || out[out.Length() - 1] != L'/')
        out += L"/";
    int skip = 0;
    while (skip < rest.Length() && (rest[skip] == L'/' || rest[skip] == L'\\'))
        ++skip;
    out += cWString(rest.Chars() + skip);
    return out;
}

} // namespace

cSequenceSource::cSequenceSource() : mRecord(NewSpot())
{
    DoName();
}

cSequenceSource::cSequenceSource(cSequenceSource const& other)
    : mName(other.mName), mType(other.mType), mProjectID(other.mProjectID), mLayerID(other.mLayerID),
      mFileName(other.mFileName), mRecord(other.mRecord), mHandleType(other.mHandleType), mHandle(other.mHandle),
      mSearch(other.mSearch)
{
    mRecord->refs.fetch_add(1);
}

cSequenceSource& cSequenceSource::operator=(cSequenceSource const& other)
{
    if (this == &other)
        return *this;
    // Counted before Release, so a record both values already share goes from 2 to 3 and back to 2
    // without reaching zero.
    other.mRecord->refs.fetch_add(1);
    Release();
    mRecord = other.mRecord;
    mName = other.mName;
    mType = other.mType;
    mProjectID = other.mProjectID;
    mLayerID = other.mLayerID;
    mFileName = other.mFileName;
    mHandleType = other.mHandleType;
    mHandle = other.mHandle;
    mSearch = other.mSearch;
    return *this;
}

cSequenceSource::~cSequenceSource()
{
    Release();
}

void cSequenceSource::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 identifies the last holder, and
    // only one thread can see it.
    if (mRecord && mRecord->refs.fetch_sub(1) == 1)
        delete mRecord;
    mRecord = nullptr;
}

int cSequenceSource::Type(eSrcType type, int projectId, int layerId, cWString const& fileName, bool force)
{
    // The same file stays open with its cached image; the comparison is with the path FindFile
    // returned, not the name first asked for.
    if (!force && mType == kFile && type == kFile && fileName == mFileName) {
        mProjectID = projectId;
        mLayerID = layerId;
        return 1;
    }
    mType = type;
    mProjectID = projectId;
    mLayerID = layerId;
    mFileName = fileName;
    // Must precede OpenSequence, which returns at once while a record is held.
    Release();
    mFileName = FindFile();
    OpenSequence();
    DoName();
    HandleType(mHandleType);
    return 1;
}

int cSequenceSource::Type(int type, bool force)
{
    if (!force && type == mType)
        return 1;
    // A popup id is kProjectAt plus the project's index, so 2003 picks the project at index 2.
    if (type >= kProjectAt && type <= 3000)
        if (cMultiProject* p = PUEnumProjects(type - kProjectAt)) {
            cWString const file = FromUTF8(p->mName);
            // The question comes before the first assignment, so a refusal leaves the source, its
            // record and its name untouched.
            if (!Exists(file) &&
                !HDemande("Project Has not been saved\nVelmora wont find it during your next session !\n Would you "
                          "like to use it anyway ?",
                          "Yes", "No"))
                return 0;
            mType = type;
            mProjectID = p->mID;
            mLayerID = 0;
            mFileName = file;
        }
    Release();
    OpenSequence();
    DoName();
    HandleType(mHandleType);
    return 1;
}

// Computed from the size of the open record: 64 by 64 puts the centre at (32, 32). kByHand keeps
// the point already set, and an unlisted value falls to the centre.
void cSequenceSource::HandleType(eHandleType type)
{
    mHandleType = type;
    double const w = Width(), h = Height();
    switch (type) {
    case kTopLeft:
        mHandle = cPoint3D(0, 0, 0);
        break;
    case kTopRight:
        mHandle = cPoint3D(w, 0, 0);
        break;
    case kBottomRight:
        mHandle = cPoint3D(w, h, 0);
        break;
    case kBottomLeft:
        mHandle = cPoint3D(0, h, 0);
        break;
    case kByHand:
        break;
    case kLeftMiddle:
        mHandle = cPoint3D(0, h / 2, 0);
        break;
    case kRightMiddle:
        mHandle = cPoint3D(w, h / 2, 0);
        break;
    case kTopMiddle:
        mHandle = cPoint3D(w / 2, 0, 0);
        break;
    case kBottomMiddle:
        mHandle = cPoint3D(w / 2, h, 0);
        break;
    default:
        mHandle = cPoint3D(w / 2, h / 2, 0);
        break;
    }
}

void cSequenceSource::AddPath(cFileSystemPath const& folder)
{
    for (int i = 0; i < mSearch.Count(); ++i)
        if (mSearch[i] == folder)
            return;
    mSearch.Append(folder);
}

cWString cSequenceSource::FindFile() const
{
    if (Exists(mFileName) || mSearch.Count() == 0)
        return mFileName;
    cArray<cWString> const parts = Components(mFileName);
    // For "/a/b/c/d.mov" each folder is tried with the whole path, then with "b/c/d.mov" and
    // "c/d.mov". The first pass takes the folders as given, the second their Path(), and the first
    // hit wins.
    for (int pass = 0; pass < 2; ++pass)
        for (int f = 0; f < mSearch.Count(); ++f) {
            cWString const folder = pass == 0 ? mSearch[f].WString() : mSearch[f].Path().WString();
            cWString const whole = Join(folder, mFileName);
            if (Exists(whole))
                return whole;
            // Leading components dropped one by one, down to the last folder and the file.
            for (int k = 1; k + 1 < parts.Count(); ++k) {
                cWString tail = parts[k];
                for (int j = k + 1; j < parts.Count(); ++j)
                    tail = Join(tail, parts[j]);
                cWString const tryPath = Join(folder, tail);
                if (Exists(tryPath))
                    return tryPath;
            }
        }
    return mFileName;
}

void cSequenceSource::OpenSequence()
{
    if (mRecord)
        return;
    MovieSequence* seq = nullptr;
    if (mType == kFile && Exists(mFileName))
        seq = OpenMovieFileSequenceEx(cMBString(mFileName, cWString::eUTF8).Chars(), 1);
    else if (mType >= kProjectAt && mType <= 3000)
        if (cMultiProject* p = ProjectByID(mProjectID))
            seq = MovieProject(p, 0, 0);
    // A missing file, a closed project or a failed open ends here too; mType and mFileName keep
    // the choice, so Save still writes it.
    if (!seq) {
        mRecord = NewSpot();
        return;
    }
    auto* r = new cRecord;
    r->sequence = seq;
    r->width = seq->mWidth;
    r->height = seq->mHeight;
    r->aspect = seq->mPixelAspect;
    r->fieldOrder = seq->mFieldOrder;
    // With fields, 100 frames at 25 become 200 images at 50. The count is held at 1 or more so
    // that the clamp in GetImage has a valid range.
    int const per = seq->mFieldOrder ? 2 : 1;
    r->count = std::max(1, seq->mFrameCount * per);
    r->rate = seq->mFrameRate * per;
    r->cached = -1;
    mRecord = r;
}

RGBABlock* cSequenceSource::GetImage(int index) const
{
    cRecord* r = mRecord;
    std::lock_guard<std::mutex> hold(r->lock);
    index = std::clamp(index, 0, r->count - 1);
    if (!r->image) {
        r->image = AllocOutsideBlock(std::max(1, r->width), std::max(1, r->height));
        r->cached = -1;
        if (!r->image)
            return nullptr;
    }
    if (!r->sequence || index == r->cached)
        return r->image;
    int const frame = r->fieldOrder ? index / 2 : index;
    // A failed read gives a cleared image, and the index is cached all the same, so it is not read
    // again until another index has been asked for.
    if (!ReadMovieFrame(r->sequence, frame, r->image))
        r->image->Clear();
    if (r->fieldOrder) {
        bool const even = index % 2 == 0;
        // With order 1, index 6 takes the odd field of frame 3; index 7 is the same frame, but
        // odd, so keep is 2 and the even field is used.
        int const keep = r->fieldOrder == 1 ? (even ? 1 : 2) : (even ? 2 : 1);
        if (!r->scratch)
            r->scratch = AllocBlockFast(r->image->width, r->image->height);
        if (r->scratch) {
            // The kept field rebuilt into a whole frame.
            nField::Copy(r->image, keep == 1 ? nField::kOddField : nField::kEvenField, r->scratch, nField::kFrame);
            // The old block becomes the next scratch, so the pointer handed out changes between
            // reads. Without a scratch block the frame stays as read, with both fields.
            std::swap(r->image, r->scratch);
        }
    }
    r->cached = index;
    return r->image;
}

int cSequenceSource::ImageCount() const
{
    // mRecord needs no test here or in the getters below: the constructors set it, and the Type
    // methods reopen after Release.
    return mRecord->count;
}

int cSequenceSource::Width() const
{
    return mRecord->width;
}

int cSequenceSource::Height() const
{
    return mRecord->height;
}

double cSequenceSource::FrameRate() const
{
    return mRecord->rate;
}

double cSequenceSource::PixelAspect() const
{
    return mRecord->aspect;
}

void cSequenceSource::DoName()
{
    if (mType == kFile) {
        mName = Text(25897);
    } else if (mType >= kProjectAt && mType <= 3000) {
        cMultiProject* p = ProjectByID(mProjectID);
        cWString const file = p ? FromUTF8(p->mName) : cWString();
        mName = Text(25865) + cWString(L" ") + (file.IsEmpty() ? Text(25862) : file);
    } else {
        mName = Text(25896);
    }
}

PopTool* cSequenceSource::DoPopup(int current)
{
    auto* pop = new PopTool();
    pop->AddLine(Text(25896), kSpot, current == kSpot ? 1 : 0, nullptr);
    pop->AddLine(Text(25897), kFile, current == kFile ? 1 : 0, nullptr);
    // PushPath and PopPath must stay paired around the project lines, whose ids are the ones
    // Type(int) turns back into an index.
    pop->PushPath(cMBString(Text(25863), cWString::eUTF8).Chars());
    for (int i = 0; cMultiProject* p = PUEnumProjects(i); ++i) {
        cWString const file = FromUTF8(p->mName);
        cWString text = file;
        // Only a name that starts with a slash is shortened: "/jobs/a.x" has slashes at 0 and 5,
        // so cut ends at 6 and leaves "a.x".
        if (!file.IsEmpty() && (file[0] == L'/' || file[0] == L'\\')) {
            int cut = 0;
            for (int c = 0; c < file.Length(); ++c)
                if (file[c] == L'/' || file[c] == L'\\')
                    cut = c + 1;
            text = cWString(file.Chars() + cut);
        }
        pop->AddLine(text, kProjectAt + i, current == kProjectAt + i ? 1 : 0, nullptr);
    }
    pop->PopPath();
    return pop;
}

void cSequenceSource::Save(cFileConfig* config, cWString const& section, cWString const& prefix) const
{
    config->Set(section, prefix + L"SrcType", mType);
    config->Set(section, prefix + L"ProjectID", mProjectID);
    config->Set(section, prefix + L"LayerID", mLayerID);
    config->Set(section, prefix + L"FileName", mFileName);
    config->Set(section, prefix + L"HandleType", static_cast<int>(mHandleType));
    config->Set(section, prefix + L"Handle", mHandle);
}

void cSequenceSource::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    int const type = config->Get(section, prefix + L"SrcType", mType);
    int const projectId = config->Get(section, prefix + L"ProjectID", mProjectID);
    int const layerId = config->Get(section, prefix + L"LayerID", mLayerID);
    cWString const fileName = config->Get(section, prefix + L"FileName", mFileName);
    int const handle = config->Get(section, prefix + L"HandleType", static_cast<int>(mHandleType));
    // Set before Type so that opening places the hot spot by the loaded rule; the enum's int base
    // lets it hold an unlisted number.
    mHandleType = static_cast<eHandleType>(handle);

    if (type == kFile) {
        Type(kFile, projectId, layerId, fileName, false);
    } else if (type >= kProjectAt && type <= 3000) {
        cMBString const name(fileName, cWString::eUTF8);
        // The project is looked up by name, and its index and id are taken afresh from the open
        // project instead of from the saved values.
        cMultiProject* p = fileName.IsEmpty() ? nullptr : MultiProject_TestName(name.Chars(), 1);
        if (p) {
            Type(static_cast<eSrcType>(kProjectAt + OpenIndex(p)), p->mID, 0, fileName, false);
        } else if (Exists(fileName)) {
            cMultiProject* before = cMultiProject::Current();
            // A load counts only when it leaves a different project current, since that one is
            // taken as the loaded project; the former one is then made current again.
            if (nFilterStackHooks::LoadProject(name.Chars()) && cMultiProject::Current() &&
                cMultiProject::Current() != before) {
                cMultiProject* loaded = cMultiProject::Current();
                Type(static_cast<eSrcType>(kProjectAt + OpenIndex(loaded)), loaded->mID, 0, fileName, false);
                if (before)
                    MultiProject_Change(PUGetProjectID(before));
            } else {
                HWarn(cWString(L"Loading Project :\n") + fileName + cWString(L"\nFailed !"));
            }
        } else {
            HWarn(cWString(L"Project :\n") + fileName + cWString(L"\nNot Found !"));
        }
    } else if (mType != kSpot) {
        // A saved spot brings the value back to the spot.
        Type(kSpot, 0, 0, cWString(), true);
    }
    // Read last, because Type may have moved the hot spot; the computed point remains when no
    // handle is stored.
    mHandle = config->Get(section, prefix + L"Handle", mHandle);
}
