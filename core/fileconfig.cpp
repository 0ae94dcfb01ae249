#include "core/fileconfig.h"

#include "core/auid.h"
#include "core/intern/configindex.h"
#include "core/configtext.h"
#include "core/error.h"
#include "core/filebase.h"
#include "core/filesystem.h"
#include "core/limits.h"
#include "core/point2d.h"
#include "core/point3d.h"
#include "core/replacefile.h"
#include "core/savebreak.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/unreadconfig.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <type_traits>
#include <vector>

namespace {

constexpr int kReadChunk = 65536;
constexpr int kWriteChunk = 1 << 20;

bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Bytes of a line to characters (core/configtext.h); false when they make more
// characters than a string holds.
bool Widen(char const* p, size_t n, std::wstring& buffer, cWString& out)
{
    buffer.resize(n);
    size_t const made = DecodeConfigText(p, n, buffer.data());
    if (made > cStrRep::kMaxLength)
        return false;
    out = cWString(buffer.data(), static_cast<int>(made));
    return true;
}

cWString Ascii(char const* p, char const* end)
{
    wchar_t buffer[128];
    int n = 0;
    for (; p < end && n < 127; ++p)
        buffer[n++] = static_cast<unsigned char>(*p);
    return cWString(buffer, n);
}

cWString Lower(cWString const& key)
{
    cWString lower(key);
    lower.Downcase();
    return lower;
}

// Equal up to their first 0, as Compare sees them.
bool SameText(cWString const& a, cWString const& b)
{
    return std::wstring_view(a.Chars()) == std::wstring_view(b.Chars());
}

// A key lower-cased (A-Z) for a lookup, up to its first 0 as the index sees
// keys. A key without capitals is used as it is; another of usual length takes
// no allocation.
class cLookupKey {
public:
    explicit cLookupKey(cWString const& key)
    {
        wchar_t const* const text = key.Chars();
        std::size_t const length = std::wcslen(text);
        wchar_t const* upper = std::wcspbrk(text, kCapitals);
        if (!upper) {
            mView = std::wstring_view(text, length);
            return;
        }
        wchar_t* out = mShort;
        if (length > kShort) {
            mLong.resize(length);
            out = mLong.data();
        }
        // Runs without capitals are copied whole.
        wchar_t const* from = text;
        wchar_t* to = out;
        while (upper) {
            std::size_t const run = std::size_t(upper - from);
            std::wmemcpy(to, from, run);
            to[run] = wchar_t(*upper + (L'a' - L'A'));
            to += run + 1;
            from = upper + 1;
            upper = std::wcspbrk(from, kCapitals);
        }
        std::wmemcpy(to, from, length - std::size_t(from - text));
        mView = std::wstring_view(out, length);
    }
    cLookupKey(cLookupKey const&) = delete;
    cLookupKey& operator=(cLookupKey const&) = delete;

    std::wstring_view View() const { return mView; }

private:
    static constexpr wchar_t kCapitals[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::size_t kShort = 128;
    wchar_t mShort[kShort];
    std::wstring mLong;
    std::wstring_view mView;
};

cWString FormatDoubles(double const* values, int n)
{
    char buffer[128];
    char* p = buffer;
    char* end = buffer + sizeof(buffer);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            *p++ = ' ';
        // "%g" in the C locale: six significant digits.
        p = std::to_chars(p, end, values[i], std::chars_format::general, 6).ptr;
    }
    return Ascii(buffer, p);
}

// Reads lines from a stream in blocks. A line ends after its line feed, its
// carriage return, or the two together (none of them kept), or at the end of
// the data: files of Unix, the old Mac and Windows read alike. In a text
// embedded in a larger stream a 0 byte at the start of a line ends the text
// (consumed) and one inside a line ends that line; in a file of its own a 0
// byte marks its line as damaged.
class cLineReader {
public:
    enum class eLine { kLine, kEnd, kDamaged };

    // Past most bytes (0: no bound) the data is taken to end there, and TooLong tells.
    cLineReader(cFileBase* stream, bool zeroEnds, long long most)
        : mStream(stream), mBuffer(kReadChunk), mMost(most), mZeroEnds(zeroEnds)
    {
    }

    // The next line; kDamaged for one longer than nLimits::kSettingsLineBytes or, in a file of its
    // own, one that holds a 0 byte: the whole line is consumed, none of it kept.
    eLine Next(std::string& line)
    {
        line.clear();
        if (mStopped)
            return eLine::kEnd;
        bool damaged = false;
        // The line feed of a carriage return that ended the line before.
        if (mAfterReturn) {
            mAfterReturn = false;
            if (mPos == mLen && !Fill())
                return eLine::kEnd;
            if (mBuffer[static_cast<std::size_t>(mPos)] == '\n')
                ++mPos;
        }
        for (;;) {
            if (mPos == mLen && !Fill())
                return damaged ? eLine::kDamaged : line.empty() ? eLine::kEnd : eLine::kLine;
            char const* const start = mBuffer.data() + mPos;
            std::size_t const n = std::size_t(mLen - mPos);
            // The bytes up to the next line end or 0 at once.
            std::size_t run = 0;
            while (run < n && start[run] != '\n' && start[run] != '\r' && start[run] != 0)
                ++run;
            if (!damaged) {
                if (line.size() + run > nLimits::kSettingsLineBytes) {
                    damaged = true;
                    line.clear();
                } else {
                    line.append(start, run);
                }
            }
            mPos += static_cast<int>(run);
            if (run == n)
                continue;
            char const c = mBuffer[static_cast<std::size_t>(mPos++)];
            if (c == '\n' || c == '\r') {
                mAfterReturn = c == '\r';
                return damaged ? eLine::kDamaged : eLine::kLine;
            }
            // A 0 byte.
            if (!mZeroEnds) {
                damaged = true;
                line.clear();
                continue;
            }
            if (damaged)
                return eLine::kDamaged;
            if (line.empty()) {
                mStopped = true;
                return eLine::kEnd;
            }
            return eLine::kLine;
        }
    }

    // True when a read failed: the data ended early, not at its end.
    bool Failed() const { return mFailed; }
    // True when the data went on past the bound.
    bool TooLong() const { return mTooLong; }

    // Drops the byte-order mark that may start the data.
    void SkipByteOrderMark()
    {
        std::size_t const n = sizeof(kConfigByteOrderMark) - 1;
        while (mLen - mPos < int(n) && !mEnd) {
            // Keeps what is there and reads on to the mark's length.
            std::memmove(mBuffer.data(), mBuffer.data() + mPos, std::size_t(mLen - mPos));
            mLen -= mPos;
            mPos = 0;
            int const got = mStream->Read(mBuffer.data() + mLen, kReadChunk - mLen);
            if (got <= 0) {
                mEnd = true;
                mFailed = got < 0;
            } else {
                mLen += got;
            }
        }
        if (mLen - mPos >= int(n) && std::memcmp(mBuffer.data() + mPos, kConfigByteOrderMark, n) == 0)
            mPos += int(n);
    }

    // Leaves the stream just past the last byte consumed.
    void Rewind()
    {
        if (mLen > mPos)
            mStream->Seek(-static_cast<long long>(mLen - mPos), cFileSystem::kSeekCurrent);
        mPos = mLen = 0;
    }

private:
    bool Fill()
    {
        if (mEnd)
            return false;
        int n = mStream->Read(mBuffer.data(), kReadChunk);
        if (n <= 0) {
            mEnd = true;
            mFailed = n < 0;
            return false;
        }
        mTotal += n;
        if (mMost > 0 && mTotal > mMost) {
            // A file that grew past the bound while it was read.
            mEnd = true;
            mTooLong = true;
            return false;
        }
        mPos = 0;
        mLen = n;
        return true;
    }

    cFileBase* mStream;
    std::vector<char> mBuffer;
    int mPos = 0;
    int mLen = 0;
    bool mEnd = false;
    bool mFailed = false;
    bool mStopped = false; // at the 0 byte that ends an embedded text
    bool mAfterReturn = false; // the last line ended with a carriage return
    bool mTooLong = false;
    long long mTotal = 0;
    long long const mMost;
    bool const mZeroEnds;
};

cError* FormatError(char const* message)
{
    return cError::New("cFileConfig", "LoadFile", message);
}

} // namespace

// ---------------------------------------------------------------------------
// Sections

cFileConfig::cSection::cSection(cWString const& name)
    : mName(name), mSorted(true), mKeys(std::make_unique<cConfigKeyIndex>())
{
}

cFileConfig::cSection::~cSection()
{
    for (int i = 0; i < mEntries.Count(); ++i)
        delete mEntries[i];
}

void cFileConfig::cSection::Append(cEntry* entry)
{
    mEntries.Append(entry);
    mKeys->Append(entry);
}

cFileConfig::cEntry* cFileConfig::cSection::Find(std::wstring_view lowerKey) const
{
    return mKeys->Find(lowerKey);
}

void cFileConfig::cSection::Compact()
{
    cEntry** items = mEntries.Items();
    int const count = mEntries.Count();
    AddConfigWorkSteps(std::size_t(count));
    int kept = 0;
    int due = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i]) {
            due += i < mSortDue;
            items[kept++] = items[i];
        }
    }
    if (kept < count)
        mEntries.Remove(kept, count - kept);
    mSortDue = due;
    mHoles = 0;
}

void cFileConfig::cSection::SortFirst(int n)
{
    // Stable, so that entries of one key keep their order (the index relies on it).
    cEntry** items = mEntries.Items();
    std::stable_sort(items, items + n, [](cEntry const* a, cEntry const* b) { return Compare(a->mKey, b->mKey) < 0; });
}

void cFileConfig::cSection::Settle()
{
    if (mSortDue == 0 || mWalkers > 0)
        return;
    if (mHoles)
        Compact();
    SortFirst(mSortDue);
    mSortDue = 0;
}

int cFileConfig::cSection::Cmp(void const* a, void const* b)
{
    const cEntry* ea = *static_cast<cEntry* const*>(a);
    const cEntry* eb = *static_cast<cEntry* const*>(b);
    return Compare(ea->mKey, eb->mKey);
}

void cFileConfig::cSection::Sort()
{
    // Every entry there is now is due; entries shifted under a walk would be
    // visited twice or skipped, so a walk settles them when it ends.
    mSortDue = mEntries.Count();
    mSorted = true;
    Settle();
}

// ---------------------------------------------------------------------------
// Construction

cFileConfig::cFileConfig()
    : mSectionIndex(std::make_unique<cConfigSectionIndex>()), mChanged(false), mLastSection(nullptr)
{
}

cFileConfig::cFileConfig(cFileSystemPath const& path, eRead read)
    : mPath(path), mSectionIndex(std::make_unique<cConfigSectionIndex>()), mChanged(false),
      mSaysUnread(read != eRead::kUnsaid), mLastSection(nullptr)
{
    if (read != eRead::kNone)
        cError::Delete(LoadFile());
}

cFileConfig::~cFileConfig()
{
    DeleteAll();
}

void cFileConfig::DeleteAll()
{
    for (int i = 0; i < mSections.Count(); ++i)
        delete mSections[i];
    mSections.Remove(0, mSections.Count());
    mSectionHoles = 0;
    mSectionIndex->Clear();
    mLastSection = nullptr;
    mLastName = cWString();
}

cFileConfig& cFileConfig::operator=(cFileConfig const& other)
{
    if (this == &other)
        return *this;
    mPath = other.mPath;
    mReadWhole = other.mReadWhole;
    mReadFailed = other.mReadFailed;
    mReadStopped = other.mReadStopped;
    mSaysUnread = other.mSaysUnread;
    mSkippedLines = other.mSkippedLines;
    mTooLarge = other.mTooLarge;
    DeleteAll();
    for (int i = 0; i < other.mSections.Count(); ++i) {
        const cSection* from = other.mSections[i];
        if (!from)
            continue;
        cSection* to = new cSection(from->mName);
        to->mSorted = from->mSorted;
        // The copy holds the same entries in the same order, a sort still due
        // included.
        for (int j = 0; j < from->mEntries.Count(); ++j) {
            if (const cEntry* entry = from->mEntries[j]) {
                to->Append(new cEntry(entry->mKey, entry->mValue));
                to->mSortDue += j < from->mSortDue;
            }
        }
        AppendSection(to);
    }
    mChanged = true;
    return *this;
}

// ---------------------------------------------------------------------------
// Reading and writing

cError* cFileConfig::LoadFile()
{
    cError* error;
    // A file read in part is said; so is a file that cannot be opened, but not a
    // name that is no file (a folder, FIFO, device), which its reader or writer
    // refuses as what it is.
    bool say = true;
    if (cFileBase* stream = mPath.FileSystem()->Open(mPath, cFileSystem::kModeRead)) {
        if (stream->Size() > nLimits::kSettingsFileBytes) {
            // Not read at all, and never written over.
            mTooLarge = true;
            mReadWhole = false;
            mReadFailed = true;
            error = FormatError("File too large");
        } else {
            error = Read(stream, false);
        }
        delete stream;
    } else {
        // Something that is there but cannot be read is never written over; a
        // missing file may be made.
        struct stat st;
        if (::lstat(mPath.Chars(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) {
            mReadWhole = false;
            mReadFailed = true;
        }
        say = ::stat(mPath.Chars(), &st) == 0 && S_ISREG(st.st_mode);
        error = cError::New("cFileConfig", "LoadFile", "Cannot open file");
    }
    if (mSaysUnread && say)
        SayIfNotReadWhole(*this);
    return error;
}

cError* cFileConfig::LoadFile(cFileBase* stream)
{
    return Read(stream, true);
}

// Lines read between two asks of the load break: about a millisecond's work.
constexpr int kLinesBetweenPolls = 4096;

cError* cFileConfig::Read(cFileBase* stream, bool embedded)
{
    cLineReader reader(stream, embedded, embedded ? 0 : nLimits::kSettingsFileBytes);
    reader.SkipByteOrderMark();
    std::string line;
    std::wstring wide;
    cSection* current = nullptr;
    bool headerSeen = false;
    // Entries after a header that could not be read have no section: skipped.
    bool orphans = false;
    int lineNumber = 0;
    int skipped = 0;
    cError* error = nullptr;

    for (;;) {
        cLineReader::eLine const got = reader.Next(line);
        if (got == cLineReader::eLine::kEnd)
            break;
        ++lineNumber;
        if (got == cLineReader::eLine::kDamaged) {
            ++skipped;
        } else {
            size_t begin = 0, end = line.size();
            while (begin < end && IsSpace(static_cast<unsigned char>(line[begin])))
                ++begin;
            if (begin < end) {
                while (end > begin && (line[end - 1] == '\n' || line[end - 1] == '\r'))
                    --end;
                const char* text = line.data();
                if (text[begin] == '[') {
                    // "[" name "]": the name runs up to the line's last "]" (a name
                    // may hold one), so what follows the bracket is no part of it.
                    const char* close = static_cast<const char*>(
                        memrchr(text + begin + 1, ']', end - begin - 1));
                    cWString name;
                    if (close && Widen(text + begin + 1, size_t(close - text) - begin - 1, wide, name)) {
                        current = new cSection(name);
                        AppendSection(current);
                        orphans = false;
                    } else {
                        ++skipped;
                        current = nullptr;
                        orphans = true;
                    }
                    headerSeen = true;
                } else if (current) {
                    const char* equal =
                        static_cast<const char*>(std::memchr(text + begin, '=', end - begin));
                    size_t keyEnd = equal ? size_t(equal - text) : end;
                    size_t valueBegin = equal ? keyEnd + 1 : end;
                    while (valueBegin < end && IsSpace(static_cast<unsigned char>(text[valueBegin])))
                        ++valueBegin;
                    cWString key, value;
                    if (Widen(text + begin, keyEnd - begin, wide, key) &&
                        Widen(text + valueBegin, end - valueBegin, wide, value)) {
                        key.Downcase();
                        current->Append(new cEntry(std::move(key), std::move(value)));
                        current->mSorted = false;
                    } else {
                        ++skipped;
                    }
                } else if (orphans) {
                    ++skipped;
                }
            }
        }
        if (!headerSeen && lineNumber > 32) {
            error = FormatError("File format error, no section found");
            break;
        }
        // A file by its name, up to the bound's size, answers a quit within a
        // fraction of a second.
        if (!embedded && lineNumber % kLinesBetweenPolls == 0 && LoadBreakPending()) {
            error = FormatError("Reading stopped");
            mReadStopped = true;
            mReadWhole = false;
            mReadFailed = true;
            break;
        }
    }
    reader.Rewind();
    if (!error && reader.Failed()) {
        error = cError::New("cFileConfig", "LoadFile", "Cannot read file");
        mReadFailed = true;
    }
    if (!error && reader.TooLong()) {
        error = FormatError("File too large");
        mTooLarge = true;
        mReadFailed = true;
    }
    if (error || skipped > 0)
        mReadWhole = false;
    // Every section not in key order is, from now on; the sort itself waits
    // until the order is seen.
    for (int i = 0; i < mSections.Count(); ++i) {
        cSection* section = mSections[i];
        if (section && !section->mSorted) {
            section->mSortDue = section->mEntries.Count();
            section->mSorted = true;
        }
    }
    if (error)
        return error;
    if (skipped > 0) {
        mSkippedLines += skipped;
        return FormatError("File format error");
    }
    return nullptr;
}

cError* cFileConfig::ReloadFile()
{
    CleanAll();
    return LoadFile();
}

std::string cFileConfig::Text() const
{
    // The length first, so that the text is made in one block.
    std::size_t length = 0;
    for (int i = 0; i < mSections.Count(); ++i) {
        const cSection* section = mSections[i];
        if (!section)
            continue;
        length += static_cast<std::size_t>(section->mName.Length()) + 4;
        for (int j = 0; j < section->mEntries.Count(); ++j)
            if (const cEntry* entry = section->mEntries[j])
                length += static_cast<std::size_t>(entry->mKey.Length() + entry->mValue.Length()) + 2;
    }
    std::string text;
    text.reserve(length);
    for (int i = 0; i < mSections.Count(); ++i) {
        const cSection* section = mSections[i];
        if (!section)
            continue;
        AppendConfigHeader(text, section->mName);
        for (int j = 0; j < section->mEntries.Count(); ++j) {
            const cEntry* entry = section->mEntries[j];
            if (entry && !entry->mValue.IsEmpty())
                AppendConfigEntry(text, entry->mKey, entry->mValue);
        }
        text += '\n';
    }
    return text;
}

void cFileConfig::SettleAll()
{
    for (int i = 0; i < mSections.Count(); ++i)
        if (mSections[i])
            mSections[i]->Settle();
}

cError* cFileConfig::SaveFile(cFileBase* stream)
{
    SettleAll();
    std::string text = Text();
    size_t done = 0;
    while (done < text.size()) {
        int n = static_cast<int>(std::min<size_t>(text.size() - done, kWriteChunk));
        if (stream->Write(text.data() + done, n) != n)
            return cError::New("cFileConfig", "SaveFile", "Cannot write file");
        done += static_cast<size_t>(n);
    }
    return nullptr;
}

cError* cFileConfig::SaveFile()
{
    mSaveError = 0;
    // A file not read whole is kept, and so is a link to nothing that stood at
    // the name (it is not replaced by a file); what is no file is refused below
    // as always.
    struct stat st;
    bool const kept = ::stat(mPath.Chars(), &st) == 0
                          ? S_ISREG(st.st_mode)
                          : errno == ENOENT && ::lstat(mPath.Chars(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!mReadWhole && kept)
        return cError::New("cFileConfig", "SaveFile", "The file was not read whole");
    mPath.FileSystem()->MkDir(mPath.Path(), true, 0777);
    SettleAll();
    std::string const text = Text();
    // A file that holds the text already is left alone: rewriting it would only wait
    // for the disk.
    switch (FileHoldsText(mPath.Chars(), text) ? eReplaceFile::kDone
                                               : ReplaceFileText(mPath.Chars(), text, &mSaveError)) {
    case eReplaceFile::kCannotCreate:
        return cError::New("cFileConfig", "SaveFile", "Cannot open file");
    case eReplaceFile::kCannotWrite:
        return cError::New("cFileConfig", "SaveFile", "Cannot write file");
    case eReplaceFile::kDone:
        break;
    }
    mChanged = false;
    return nullptr;
}

cError* cFileConfig::SaveChange()
{
    return mChanged ? SaveFile() : nullptr;
}

// ---------------------------------------------------------------------------
// Sections and keys

void cFileConfig::Sort()
{
    for (int i = 0; i < mSections.Count(); ++i) {
        if (mSections[i] && (!mSections[i]->mSorted || mSections[i]->mSortDue))
            mSections[i]->Sort();
    }
}

void cFileConfig::CleanAll()
{
    DeleteAll();
    mSections = cArrayPtr<cSection>(); // gives the buffer back
    mSectionHoles = 0;
    mChanged = true;
    // What is held from now on is the caller's, not the file's.
    mReadWhole = true;
    mReadFailed = false;
    mTooLarge = false;
    mReadStopped = false;
    mSkippedLines = 0;
}

cFileConfig::cSection* cFileConfig::FindSection(cWString const& name) const
{
    if (mLastSection && SameText(name, mLastName))
        return mLastSection;
    if (cSection* section = mSectionIndex->Find(name)) {
        mLastSection = section;
        mLastName = name;
        return section;
    }
    return nullptr;
}

cFileConfig::cEntry* cFileConfig::FindKey(cSection const* section, cWString const& key)
{
    // The first of equal keys in section order.
    return section->Find(cLookupKey(key).View());
}

void cFileConfig::AppendSection(cSection* section)
{
    section->mSlot = mSections.Count();
    mSections.Append(section);
    mSectionIndex->Append(section);
}

void cFileConfig::CompactSections()
{
    cSection** items = mSections.Items();
    int const count = mSections.Count();
    AddConfigWorkSteps(std::size_t(count));
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (items[i]) {
            items[i]->mSlot = kept;
            items[kept++] = items[i];
        }
    if (kept < count)
        mSections.Remove(kept, count - kept);
    mSectionHoles = 0;
}

cFileConfig::cSection* cFileConfig::NewSection(cWString const& name)
{
    cSection* section = new cSection(name);
    AppendSection(section);
    mLastSection = section;
    mLastName = name;
    return section;
}

bool cFileConfig::Exists(cWString const& section) const
{
    if (mLastSection && SameText(section, mLastName))
        return true;
    return mSectionIndex->Find(section) != nullptr;
}

bool cFileConfig::Exists(cWString const& section, cWString const& key) const
{
    const cSection* s = FindSection(section);
    return s && FindKey(s, key);
}

void cFileConfig::DeleteSection(cWString const& section)
{
    // Every section of the name leaves a null slot; the slots close up once they
    // are half of all, so that deleting N sections costs about N.
    cSection* next = nullptr;
    for (cSection* s = mSectionIndex->Take(section); s; s = next) {
        next = s->mNextSame;
        mSections[s->mSlot] = nullptr;
        ++mSectionHoles;
        delete s;
        mChanged = true;
    }
    if (mWalking == 0 && mSectionHoles > 16 && 2 * mSectionHoles > mSections.Count())
        CompactSections();
    mLastSection = nullptr;
    mLastName = cWString();
}

int cFileConfig::EntryCount(cWString const& section) const
{
    const cSection* s = FindSection(section);
    return s ? s->mEntries.Count() - s->mHoles : 0;
}

int cFileConfig::Enum(cWString const& section, EnumFunc fn, void* data)
{
    // A deleted entry leaves a null slot until the outermost walk of the section
    // ends, so that deleting N entries costs about N.
    auto visit = [&](cSection* s) -> int {
        int result = 0;
        s->Settle();
        ++s->mWalkers;
        for (int i = 0; i < s->mEntries.Count(); ++i) {
            cEntry* entry = s->mEntries[i];
            if (!entry)
                continue;
            int const answer = fn(section, entry->mKey, entry->mValue, data);
            if (answer > 0) {
                result = answer;
                break;
            }
            if (answer == -1) {
                // The callback may have changed the entries: find this one again.
                int const at = i < s->mEntries.Count() && s->mEntries[i] == entry ? i : s->mEntries.Position(entry);
                if (at >= 0) {
                    s->mKeys->Remove(entry);
                    s->mEntries[at] = nullptr;
                    ++s->mHoles;
                    delete entry;
                    mChanged = true;
                }
            }
        }
        if (--s->mWalkers == 0) {
            s->Settle();
            if (s->mHoles)
                s->Compact();
        }
        return result;
    };
    if (section.IsEmpty()) {
        int result = 0;
        ++mWalking;
        for (int i = 0; i < mSections.Count() && result <= 0; ++i)
            if (mSections[i])
                result = visit(mSections[i]);
        --mWalking;
        return result > 0 ? result : 0;
    }
    cSection* s = FindSection(section);
    return s ? visit(s) : 0;
}

// ---------------------------------------------------------------------------
// Writers

template <class Key, class Value>
void cFileConfig::Store(cWString const& section, Key&& key, Value&& value, bool add)
{
    // The key is lower-cased once, without a copy of its own unless the entry is
    // new (none when the key was made for the call), and a value taken over is
    // not copied.
    cLookupKey const lower(key);
    cSection* s = FindSection(section);
    if (!s) {
        s = NewSection(section);
    } else if (!add) {
        if (cEntry* entry = s->Find(lower.View())) {
            entry->mValue = std::forward<Value>(value);
            mChanged = true;
            return;
        }
    }
    cWString stored;
    if constexpr (std::is_same_v<Key, cWString>) {
        // The lower-case text the lookup made goes into the key's own storage.
        stored = std::move(key);
        std::wstring_view const text = lower.View();
        if (text.size() != std::size_t(stored.Length()))
            stored.Downcase();
        else if (text.data() != stored.Chars())
            std::wmemcpy(stored.Rep()->mChars, text.data(), text.size());
    } else {
        // A key holding a 0 keeps what follows it, as it always did.
        stored = lower.View().size() == std::size_t(key.Length()) ? cWString(lower.View().data(), key.Length())
                                                                  : Lower(key);
    }
    s->Append(new cEntry(std::move(stored), std::forward<Value>(value)));
    s->mSorted = false;
    mChanged = true;
}

namespace {

cWString ValueText(int value)
{
    char buffer[16];
    char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    return Ascii(buffer, end);
}

cWString ValueText(double value)
{
    return FormatDoubles(&value, 1);
}

cWString ValueText(bool value)
{
    return cWString(value ? L"1" : L"0");
}

cWString ValueText(cPoint2D const& value)
{
    double v[2] = {value.x, value.y};
    return FormatDoubles(v, 2);
}

cWString ValueText(cPoint3D const& value)
{
    double v[3] = {value.x, value.y, value.z};
    return FormatDoubles(v, 3);
}

cWString PixelText(Pixel value)
{
    char buffer[32];
    int n = std::snprintf(buffer, sizeof(buffer), "%u %u %u %u", nPixel::Red(value), nPixel::Green(value),
                          nPixel::Blue(value), nPixel::Alpha(value));
    return Ascii(buffer, buffer + n);
}

} // namespace

void cFileConfig::Set(cWString const& section, cWString const& key, cWString const& value)
{
    Store(section, key, value, false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, cWString&& value)
{
    Store(section, key, std::move(value), false);
}

void cFileConfig::Add(cWString const& section, cWString const& key, cWString const& value)
{
    Store(section, key, value, true);
}

void cFileConfig::Set(cWString const& section, cWString const& key, wchar_t const* value)
{
    Store(section, key, cWString(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, char const* value)
{
    Store(section, key, cWString(value, cWString::eDefault), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, int value)
{
    Store(section, key, ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, double value)
{
    Store(section, key, ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, bool value)
{
    Store(section, key, ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, cPoint2D const& value)
{
    Store(section, key, ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, cPoint3D const& value)
{
    Store(section, key, ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString const& key, cAuid const& value)
{
    Store(section, key, value.WString(), false);
}

void cFileConfig::SetPixel(cWString const& section, cWString const& key, Pixel value)
{
    Store(section, key, PixelText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, cWString const& value)
{
    Store(section, std::move(key), value, false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, cWString&& value)
{
    Store(section, std::move(key), std::move(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, wchar_t const* value)
{
    Store(section, std::move(key), cWString(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, char const* value)
{
    Store(section, std::move(key), cWString(value, cWString::eDefault), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, int value)
{
    Store(section, std::move(key), ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, double value)
{
    Store(section, std::move(key), ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, bool value)
{
    Store(section, std::move(key), ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, cPoint2D const& value)
{
    Store(section, std::move(key), ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, cPoint3D const& value)
{
    Store(section, std::move(key), ValueText(value), false);
}

void cFileConfig::Set(cWString const& section, cWString&& key, cAuid const& value)
{
    Store(section, std::move(key), value.WString(), false);
}

void cFileConfig::SetPixel(cWString const& section, cWString&& key, Pixel value)
{
    Store(section, std::move(key), PixelText(value), false);
}

// ---------------------------------------------------------------------------
// Readers

cWString const& cFileConfig::GetReference(cWString const& section, cWString const& key) const
{
    static const cWString sEmpty;
    const cSection* s = FindSection(section);
    if (!s)
        return sEmpty;
    const cEntry* entry = FindKey(s, key);
    return entry ? entry->mValue : sEmpty;
}

cWString cFileConfig::Get(cWString const& section, cWString const& key, cWString const& def) const
{
    const cSection* s = FindSection(section);
    const cEntry* entry = s ? FindKey(s, key) : nullptr;
    return entry ? entry->mValue : def;
}

cWString cFileConfig::Get(cWString const& section, cWString const& key, wchar_t const* def) const
{
    const cSection* s = FindSection(section);
    const cEntry* entry = s ? FindKey(s, key) : nullptr;
    return entry ? entry->mValue : cWString(def);
}

cWString cFileConfig::Get(cWString const& section, cWString const& key, char const* def) const
{
    const cSection* s = FindSection(section);
    const cEntry* entry = s ? FindKey(s, key) : nullptr;
    return entry ? entry->mValue : cWString(def, cWString::eDefault);
}

int cFileConfig::Get(cWString const& section, cWString const& key, int def) const
{
    const cWString& value = GetReference(section, key);
    if (value.IsEmpty())
        return def;
    return value.ToInt();
}

double cFileConfig::Get(cWString const& section, cWString const& key, double def) const
{
    const cWString& value = GetReference(section, key);
    return value.IsEmpty() ? def : value.ToDouble();
}

bool cFileConfig::Get(cWString const& section, cWString const& key, bool def) const
{
    const cWString& value = GetReference(section, key);
    if (value.IsEmpty())
        return def;
    if (ICompare(value, L"on") == 0 || ICompare(value, L"yes") == 0)
        return true;
    if (ICompare(value, L"off") == 0 || ICompare(value, L"no") == 0)
        return false;
    return value.ToInt() != 0;
}

cPoint2D cFileConfig::Get(cWString const& section, cWString const& key, cPoint2D const& def) const
{
    const cWString& value = GetReference(section, key);
    if (value.IsEmpty())
        return def;
    // Numbers parted by blanks; one that is not there reads 0.
    cMBString const text(value);
    char const* end = text.Chars();
    double const x = TextReal(end, &end);
    return cPoint2D(x, TextReal(end));
}

cPoint3D cFileConfig::Get(cWString const& section, cWString const& key, cPoint3D const& def) const
{
    const cWString& value = GetReference(section, key);
    if (value.IsEmpty())
        return def;
    cMBString const text(value);
    char const* end = text.Chars();
    double const x = TextReal(end, &end);
    double const y = TextReal(end, &end);
    return cPoint3D(x, y, TextReal(end));
}

cAuid cFileConfig::Get(cWString const& section, cWString const& key, cAuid const& def) const
{
    const cWString& value = GetReference(section, key);
    return value.Length() == 36 ? cAuid(value, nullptr) : def;
}

Pixel cFileConfig::GetPixel(cWString const& section, cWString const& key, Pixel def) const
{
    const cWString& value = GetReference(section, key);
    if (value.IsEmpty())
        return def;
    // Four numbers parted by blanks, up to the first that is missing; those
    // not read are 0.
    int channels[4] = {0, 0, 0, 0};
    TextInts(cMBString(value).Chars(), channels, 4);
    auto byte = [](int n) { return static_cast<unsigned>(n) & 0xff; };
    return nPixel::Make(byte(channels[3]), byte(channels[0]), byte(channels[1]), byte(channels[2]));
}

// ---------------------------------------------------------------------------
// Entries present

namespace {

// The number of the digits at the start of text, and their count (0: none, or
// a value past int).
std::pair<int, std::size_t> LeadingNumber(std::wstring_view text)
{
    long long value = 0;
    std::size_t n = 0;
    while (n < text.size() && text[n] >= L'0' && text[n] <= L'9') {
        value = value * 10 + (text[n] - L'0');
        if (value > INT_MAX)
            return {0, 0};
        ++n;
    }
    return {int(value), n};
}

// A key as lookups and sorting see it: up to its first 0.
std::wstring_view KeyView(cWString const& key)
{
    return std::wstring_view(key.Chars(), std::wcslen(key.Chars()));
}

bool FoldedEqual(wchar_t a, wchar_t b)
{
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c + (L'a' - L'A')) : c; };
    return fold(a) == fold(b);
}

} // namespace

std::vector<cFileConfig::cKeyNumber> cFileConfig::KeyNumbers(cWString const& section, std::wstring_view stem) const
{
    std::vector<cKeyNumber> found;
    cSection* s = FindSection(section);
    if (!s)
        return found;
    if (!s->mSorted || s->mSortDue)
        s->Sort();
    auto take = [&](cEntry const* entry) {
        std::wstring_view const key = KeyView(entry->mKey);
        if (key.substr(0, stem.size()) != stem)
            return false;
        std::wstring_view const after = key.substr(stem.size());
        auto const [number, digits] = LeadingNumber(after);
        if (digits > 0)
            found.push_back({number, after.substr(digits)});
        return true;
    };
    cEntry* const* const items = s->mEntries.Items();
    int const count = s->mEntries.Count();
    if (s->mSortDue == 0 && s->mHoles == 0) {
        // In key order: the keys that start with stem follow one another.
        cEntry* const* at = std::partition_point(
            items, items + count, [stem](cEntry const* e) { return KeyView(e->mKey) < stem; });
        cEntry* const* const from = at;
        for (; at < items + count && take(*at); ++at) {
        }
        AddConfigWorkSteps(std::size_t(at - from) + 1);
    } else {
        // Under a walk of the section the order waits: every entry is looked at.
        AddConfigWorkSteps(std::size_t(count));
        for (int i = 0; i < count; ++i)
            if (items[i])
                take(items[i]);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](cKeyNumber const& a, cKeyNumber const& b) { return a.number < b.number; });
    return found;
}

std::vector<int> cFileConfig::NumbersPresent(cWString const& section, std::wstring_view stem, std::wstring_view tail,
                                             bool more) const
{
    std::vector<int> numbers;
    for (cKeyNumber const& k : KeyNumbers(section, stem)) {
        bool const fits = more ? k.rest.substr(0, tail.size()) == tail : k.rest == tail;
        if (fits && (numbers.empty() || numbers.back() != k.number))
            numbers.push_back(k.number);
    }
    return numbers;
}

std::vector<int> cFileConfig::SectionNumbers(std::wstring_view stem) const
{
    std::vector<int> numbers;
    AddConfigWorkSteps(std::size_t(mSections.Count()));
    for (int i = 0; i < mSections.Count(); ++i) {
        cSection const* s = mSections[i];
        if (!s)
            continue;
        std::wstring_view const name = KeyView(s->mName);
        if (name.size() <= stem.size() || !std::equal(stem.begin(), stem.end(), name.begin(), FoldedEqual))
            continue;
        std::wstring_view const after = name.substr(stem.size());
        auto const [number, digits] = LeadingNumber(after);
        // As the program writes a number: no 0 before it.
        if (digits > 0 && digits == after.size() && (digits == 1 || after[0] != L'0'))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void cFileConfig::DeleteNumberedKeys(cWString const& section, std::wstring_view stem, std::wstring_view tail)
{
    struct cWanted {
        std::wstring_view stem;
        std::wstring_view tail;
    } wanted{stem, tail};
    Enum(
        section,
        [](cWString const&, cWString const& key, cWString const&, void* data) {
            auto const* w = static_cast<cWanted const*>(data);
            std::wstring_view const k = KeyView(key);
            if (k.size() <= w->stem.size() || k.compare(0, w->stem.size(), w->stem) != 0)
                return 0;
            std::wstring_view const after = k.substr(w->stem.size());
            std::size_t const digits = LeadingNumber(after).second;
            return digits > 0 && after.substr(digits, w->tail.size()) == w->tail ? -1 : 0;
        },
        &wanted);
}
