// cFileConfig: a sectioned configuration file held in memory.
//
// Sections are matched without regard to case (A-Z only) and keep the spelling
// under which they were created; keys are stored lower-cased. Files are UTF-8
// text; a byte that is not part of valid UTF-8 (an older file's Latin-1) reads
// as the character of its value (core/configtext.h):
//
//   [Section]
//   key=value
//   <empty line>
//
// Lines end in a line feed, a carriage return or both (files of Unix, the old
// Mac and Windows alike); a header's name is what stands between "[" and its
// line's last "]". A UTF-8 byte-order mark at the start is skipped. A line that
// cannot be held (longer than a name or value can be, a 0 byte inside a file, a
// header without its bracket, and the entries under such a header) is skipped
// and the rest is read; a file larger than a settings file may be
// (nLimits::kSettingsFileBytes) is not read at all. A configuration whose file
// was not read whole (a line skipped, a read that failed, too large) is never
// written over it, and its name is said once (core/unreadconfig.h) unless the
// reader says itself what it takes of it.
//
// What is written reads back the same: a character that would not (a 0, a line
// feed or carriage return, "=" in a key ...) is written as "\u{X}", its code
// (core/configtext.h), so that a value never breaks its line and the file stays
// UTF-8 text. Entries with an empty value are not written; characters that
// UTF-8 cannot hold (surrogates) are written as blanks. Numbers are written and
// read in the C locale.
#pragma once

#include "core/array.h"
#include "core/filesystempath.h"
#include "core/pixel.h"
#include "core/wstring.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class cAuid;
class cError;
class cConfigKeyIndex;
class cConfigSectionIndex;
class cFileBase;
struct cPoint2D;
struct cPoint3D;

class cFileConfig {
public:
    class cEntry {
    public:
        cEntry(cWString key, cWString value) : mKey(std::move(key)), mValue(std::move(value)) {}
        cWString mKey; // always lower-case; never changed once the entry is in a section
        cWString mValue;

    private:
        friend class cConfigKeyIndex;
        // The entries of the same key before and after this one, in section order;
        // the first one's back link names the last.
        cEntry* mPrevSame = nullptr;
        cEntry* mNextSame = nullptr;
    };

    class cSection {
    public:
        explicit cSection(cWString const& name);
        ~cSection();
        cSection(cSection const&) = delete;
        cSection& operator=(cSection const&) = delete;

        // qsort-style comparison of two cEntry* slots by key (code-point order).
        static int Cmp(void const* a, void const* b);
        // Brings the entries into key order and marks the section sorted. While an
        // Enum walk of the section is under way nothing moves: the sort is done
        // when the outermost walk ends.
        void Sort();
        // Brings the first entries, those read or present when a sort was asked
        // for, into key order now, unless a walk is under way (see mSortDue).
        void Settle();

        // Appends an entry (owned from now on) after all others.
        void Append(cEntry* entry);
        // The first entry of a lower-case key, or null.
        cEntry* Find(std::wstring_view lowerKey) const;

        cWString mName;
        // In the order they are written. Entries are added and removed only through
        // the section's and the configuration's own operations, which keep the
        // index of keys.
        cArrayPtr<cEntry> mEntries;
        bool mSorted;

    private:
        friend class cFileConfig;
        friend class cConfigSectionIndex;
        // Closes the gaps that deletions during Enum left (null slots).
        void Compact();
        // The stable sort of the first n slots (no null among them).
        void SortFirst(int n);

        std::unique_ptr<cConfigKeyIndex> mKeys;
        int mHoles = 0;   // null slots in mEntries
        int mWalkers = 0; // Enum walks under way
        // The first mSortDue slots are still in the order they came in: a file
        // read, or a sort asked for during a walk, sorts them only before their
        // order is next seen (Enum, writing, assignment), so that a file read only
        // for its values costs no sort.
        int mSortDue = 0;
        int mSlot = 0;    // its place in the configuration's sections
        cSection* mNextSame = nullptr; // the next section of the same name
    };

    // Callback of Enum: (section as passed, key, value, data). A result above 0
    // stops the enumeration and is returned; -1 deletes the entry.
    typedef int (*EnumFunc)(cWString const&, cWString const&, cWString const&, void*);

    // How a configuration takes the file at its path.
    enum class eRead {
        kSaid,   // read now; a file not read whole is said (SayIfNotReadWhole), at each load
        kUnsaid, // read now, said by the reader: a load that may refuse the file says
                 // only that, and SayIfNotReadWhole once it takes the file
        kNone,   // not read now: a file to be written anew whatever stands at the name,
                 // or one the caller reads with LoadFile
    };

    // An empty configuration on the root path; not changed.
    cFileConfig();
    // A missing or damaged file gives what could be read.
    explicit cFileConfig(cFileSystemPath const& path, eRead read = eRead::kSaid);
    // Frees everything; never saves.
    ~cFileConfig();
    cFileConfig(cFileConfig const&) = delete;
    // Deep copy of the path and every section; sets changed.
    cFileConfig& operator=(cFileConfig const& other);

    cFileSystemPath const& Path() const { return mPath; }
    bool Changed() const { return mChanged; }
    // False once a load skipped a line or found something at the path it could
    // not read; CleanAll makes the content the caller's again.
    [[nodiscard]] bool ReadWhole() const { return mReadWhole; }
    // The lines the loads skipped.
    int SkippedLines() const { return mSkippedLines; }
    // True once a load found something at the path it could not open, or a read
    // failed part-way: what is held may lack any part of the file.
    [[nodiscard]] bool ReadFailed() const { return mReadFailed; }
    // True once a load of the file by its name stopped part-way for a pending
    // quit: it is not read whole and not said.
    [[nodiscard]] bool ReadStopped() const { return mReadStopped; }

    // Appends the sections of the file at Path() to those held. A 0 byte marks a
    // damaged line. Lines skipped give "File format error" after the rest is read;
    // a file not read whole is said, unless the configuration was made kUnsaid.
    [[nodiscard]] cError* LoadFile();
    // Reads the text format from the stream, which stays the caller's. The text ends
    // at the end of the data or at a 0 byte that starts a line: the stream is left
    // just past what was read.
    [[nodiscard]] cError* LoadFile(cFileBase* stream);
    // CleanAll, then LoadFile().
    [[nodiscard]] cError* ReloadFile();
    // Writes the file: a new file beside it, renamed over the old one only when every
    // write succeeded. Missing folders are created. Clears changed only on success;
    // on failure the old file is left as it was. Refused, writing nothing, while
    // the file was not read whole.
    [[nodiscard]] cError* SaveFile();
    // Writes the text format to the stream; an error when a write falls short.
    [[nodiscard]] cError* SaveFile(cFileBase* stream);
    // SaveFile() when changed, else nothing.
    [[nodiscard]] cError* SaveChange();
    // Why the last SaveFile() could not write the file: the system's error
    // (errno, as WarnSaveFailed takes it); 0 when it wrote it or refused a file
    // not read whole.
    [[nodiscard]] int SaveError() const { return mSaveError; }

    // Every section not marked sorted is brought into key order.
    void Sort();
    // Deletes every section; sets changed.
    void CleanAll();

    // True when the name equals the last section's exactly, or a section matches in
    // any case; the last section is not updated.
    bool Exists(cWString const& section) const;
    bool Exists(cWString const& section, cWString const& key) const;
    // Deletes every section of that name (any case).
    void DeleteSection(cWString const& section);
    // Calls fn for each entry of the section (of every section for an empty name).
    int Enum(cWString const& section, EnumFunc fn, void* data);
    // The entries Enum would visit in the section (not for an empty name); 0 when
    // there is no such section.
    int EntryCount(cWString const& section) const;

    // Stores a value (replacing the first entry of the key); creates the section.
    void Set(cWString const& section, cWString const& key, cWString const& value);
    // The same, the value taken over rather than copied.
    void Set(cWString const& section, cWString const& key, cWString&& value);
    void Set(cWString const& section, cWString const& key, wchar_t const* value);
    // 8-bit text in the process-wide encoding.
    void Set(cWString const& section, cWString const& key, char const* value);
    void Set(cWString const& section, cWString const& key, int value);
    void Set(cWString const& section, cWString const& key, double value);
    void Set(cWString const& section, cWString const& key, bool value);
    void Set(cWString const& section, cWString const& key, cPoint2D const& value);
    void Set(cWString const& section, cWString const& key, cPoint3D const& value);
    void Set(cWString const& section, cWString const& key, cAuid const& value);
    // "red green blue alpha", each 0-255 as stored.
    void SetPixel(cWString const& section, cWString const& key, Pixel value);
    // The same with a key made for the call: a new entry keeps that string, lower-cased
    // in place, rather than a copy of it.
    void Set(cWString const& section, cWString&& key, cWString const& value);
    void Set(cWString const& section, cWString&& key, cWString&& value);
    void Set(cWString const& section, cWString&& key, wchar_t const* value);
    void Set(cWString const& section, cWString&& key, char const* value);
    void Set(cWString const& section, cWString&& key, int value);
    void Set(cWString const& section, cWString&& key, double value);
    void Set(cWString const& section, cWString&& key, bool value);
    void Set(cWString const& section, cWString&& key, cPoint2D const& value);
    void Set(cWString const& section, cWString&& key, cPoint3D const& value);
    void Set(cWString const& section, cWString&& key, cAuid const& value);
    void SetPixel(cWString const& section, cWString&& key, Pixel value);
    // Appends a new entry even when the key exists.
    void Add(cWString const& section, cWString const& key, cWString const& value);

    // Text forms: a missing key gives the default, an empty value the empty text.
    cWString Get(cWString const& section, cWString const& key, cWString const& def) const;
    cWString Get(cWString const& section, cWString const& key, wchar_t const* def) const;
    cWString Get(cWString const& section, cWString const& key, char const* def) const;
    // Typed forms: a missing or empty value gives the default.
    int Get(cWString const& section, cWString const& key, int def) const;
    double Get(cWString const& section, cWString const& key, double def) const;
    // "on"/"yes" true, "off"/"no" false (any case), else the number is not 0.
    bool Get(cWString const& section, cWString const& key, bool def) const;
    cPoint2D Get(cWString const& section, cWString const& key, cPoint2D const& def) const;
    cPoint3D Get(cWString const& section, cWString const& key, cPoint3D const& def) const;
    // Only a value of exactly 36 characters is parsed.
    cAuid Get(cWString const& section, cWString const& key, cAuid const& def) const;
    Pixel GetPixel(cWString const& section, cWString const& key, Pixel def) const;

    // The stored value itself, or a static empty string when missing. Valid until
    // the entry is deleted.
    cWString const& GetReference(cWString const& section, cWString const& key) const;

    // Entries present, for a reader that walks them rather than a count the file
    // states. A number here is a run of decimal digits whose value fits an int.
    struct cKeyNumber {
        int number;
        std::wstring_view rest; // the key after the number; valid while the entry is
    };
    // The keys of the section that start with stem (lower-case) followed by a
    // number: each one's number and rest, by number, keys of one number in key
    // order. It costs about the log of the section's entries plus the keys it
    // gives (the section is brought into key order), so that a reader walking
    // levels of numbered keys stays about linear in the entries.
    std::vector<cKeyNumber> KeyNumbers(cWString const& section, std::wstring_view stem) const;
    // The distinct numbers, ascending, of those keys whose rest is tail, or with
    // more, whose rest starts with tail.
    std::vector<int> NumbersPresent(cWString const& section, std::wstring_view stem, std::wstring_view tail = {},
                                    bool more = false) const;
    // The numbers, ascending and distinct, of the sections named stem (letters A-Z
    // in any case) followed by a number as "%d" writes it and nothing else; it
    // costs about the sections held.
    std::vector<int> SectionNumbers(std::wstring_view stem) const;
    // Deletes the entries of the section whose key is stem, a number and a rest
    // starting with tail: the entries a writer of numbered keys replaces.
    void DeleteNumberedKeys(cWString const& section, std::wstring_view stem, std::wstring_view tail = {});

    // True when a load found the file larger than a settings file may be
    // (nLimits::kSettingsFileBytes): nothing of it is held, and it is kept.
    bool TooLarge() const { return mTooLarge; }

private:
    // The text format from the stream; embedded: a 0 byte that starts a line ends it.
    [[nodiscard]] cError* Read(cFileBase* stream, bool embedded);
    cSection* FindSection(cWString const& name) const;
    // The first entry of the key (any case) in the section, or null.
    static cEntry* FindKey(cSection const* section, cWString const& key);
    cSection* NewSection(cWString const& name);
    // Appends a section (owned from now on) after all others.
    void AppendSection(cSection* section);
    // Closes the slots of deleted sections.
    void CompactSections();
    // Key and Value are cWStrings, each copied or taken over.
    template <class Key, class Value>
    void Store(cWString const& section, Key&& key, Value&& value, bool add);
    void DeleteAll();
    // Every section's due sort done (see cSection::mSortDue).
    void SettleAll();
    // The whole file as UTF-8 text, the sections settled.
    std::string Text() const;

    cFileSystemPath mPath;
    // In the order they are written; a deleted section leaves a null slot until
    // the slots are closed up (CompactSections).
    cArrayPtr<cSection> mSections;
    std::unique_ptr<cConfigSectionIndex> mSectionIndex;
    int mSectionHoles = 0;
    int mWalking = 0; // Enum walks under way
    bool mChanged;
    bool mReadWhole = true;
    bool mReadFailed = false;
    bool mTooLarge = false;
    bool mReadStopped = false;
    bool mSaysUnread = true; // LoadFile says a file not read whole
    int mSkippedLines = 0;
    int mSaveError = 0;
    mutable cWString mLastName;
    mutable cSection* mLastSection;
};
