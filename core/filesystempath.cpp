/*
 * A path is kept as a list of components, and its text is derived from them on demand: WString
 * joins them, Chars converts that result to UTF-8, and both are cached. Whatever changes the
 * components must call FreeCaches, directly or through Fill and AppendPieces, or the old text
 * would still be handed out. Questions about the disk are passed to mFileSystem with the path
 * itself as argument.
 */
#include "core/filesystempath.h"

#include "core/fileutils.h"
#include "core/mbstring.h"

#include <cstdlib>
#include <cstring>

namespace {

// An environment folder as text, or the fallback when it is unset or not absolute.
cWString EnvironmentText(char const* name, wchar_t const* fallback)
{
    char const* value = std::getenv(name);
    // An empty value fails the slash test too and gets the fallback.
    if (!value || value[0] != '/')
        return cWString(fallback);
    return cWString(value, cWString::eUTF8);
}

// Index of the last "." of a text, -1 when there is none.
int LastDot(cWString const& text)
{
    return text.Search(-1, text.Length(), L'.');
}

} // namespace

// The file system is borrowed: the destructor does not delete it, so it must outlive the path.
cFileSystemPath::cFileSystemPath(cFileSystem* fs)
    : mFileSystem(fs ? fs : cFileSystem::DefaultFileSystem()), mWide(nullptr), mChars(nullptr)
{
}

cFileSystemPath::cFileSystemPath(cWString const& text, cFileSystem* fs)
    : cFileSystemPath(fs)
{
    Fill(text);
}

cFileSystemPath::cFileSystemPath(eWhere where, cFileSystem* fs)
    : cFileSystemPath(fs)
{
    switch (where) {
    case kHome: Fill(EnvironmentText("HOME", L"/")); break;
    case kTemporary: Fill(EnvironmentText("TMPDIR", L"/tmp")); break;
    case kApplicationData: Fill(nOS::nFileUtils::ApplicationDataFolder()); break;
    }
}

// The caches start empty instead of sharing the other path's pointers, since each path deletes its
// own.
cFileSystemPath::cFileSystemPath(cFileSystemPath const& other)
    : mComponents(), mFileSystem(other.mFileSystem), mWide(nullptr), mChars(nullptr)
{
    // Exactly as many slots as components.
    mComponents = cArray<cWString>();
    mComponents = other.mComponents;
}

cFileSystemPath& cFileSystemPath::operator=(cFileSystemPath const& other)
{
    if (this != &other) {
        FreeCaches();
        mComponents = other.mComponents;
        mFileSystem = other.mFileSystem;
    }
    return *this;
}

cFileSystemPath::~cFileSystemPath()
{
    FreeCaches();
}

// Setting the pointers to null marks the text as due for rebuilding and keeps the destructor from
// deleting it twice.
void cFileSystemPath::FreeCaches()
{
    delete mWide;
    mWide = nullptr;
    delete[] mChars;
    mChars = nullptr;
}

cWString const& cFileSystemPath::WString() const
{
    // No components give "/", while "usr" and "lib" give "/usr/lib".
    if (!mWide) {
        cWString* text = new cWString(L"");
        if (Count() == 0)
            *text += L"/";
        for (int i = 0; i < Count(); ++i) {
            *text += L"/";
            *text += mComponents[i];
        }
        mWide = text;
    }
    return *mWide;
}

char const* cFileSystemPath::Chars() const
{
    if (!mChars) {
        cMBString bytes(WString(), cWString::eUTF8);
        // The bytes are copied because the converted string dies with this block; the extra one is
        // the terminator.
        char* copy = new char[bytes.Length() + 1];
        std::memcpy(copy, bytes.Chars(), bytes.Length() + 1);
        mChars = copy;
    }
    return mChars;
}

cWString cFileSystemPath::LastComponent() const
{
    if (Count() == 0)
        return cWString(L"");
    return mComponents[Count() - 1];
}

cWString cFileSystemPath::Extension() const
{
    if (Count() == 0)
        return cWString(L"");
    cWString const& last = mComponents[Count() - 1];
    int dot = LastDot(last);
    // A final dot counts as no extension. For "a.tar.gz" the dot is at 5 and the length is 8, so
    // two characters are taken from index 6. A leading dot counts like any other: ".profile" gives
    // "profile".
    if (dot < 0 || dot + 1 >= last.Length())
        return cWString(L"");
    return cWString(last(dot + 1, last.Length() - dot - 1));
}

cWString cFileSystemPath::DotExtension() const
{
    cWString ext = Extension();
    if (ext.Length() == 0)
        return ext;
    return cWString(L".") + ext;
}

cFileSystemPath cFileSystemPath::Path() const
{
    cFileSystemPath parent(mFileSystem);
    for (int i = 0; i + 1 < Count(); ++i)
        parent += mComponents[i];
    return parent;
}

bool cFileSystemPath::Exists() const
{
    return mFileSystem->Exists(*this);
}

int cFileSystemPath::Type() const
{
    return mFileSystem->Type(*this);
}

bool cFileSystemPath::IsDirectory() const
{
    return Type() == cFileSystem::kTypeFolder;
}

bool cFileSystemPath::Remove() const
{
    return mFileSystem->Remove(*this);
}

cError* cFileSystemPath::Fill(cWString const& text)
{
    FreeCaches();
    cWString copy(text);
    // Backslashes become separators only here; AppendPieces splits at "/" alone, so a backslash in
    // appended text stays inside its component.
    copy._GSub(L"\\", 1, L"/", 1);
    cArray<cWString> pieces;
    Split(pieces, copy, cWString(L"/"));
    mComponents = cArray<cWString>();
    // The empty piece before a leading slash is skipped, so "/usr/lib" and "usr/lib" give the same
    // two components.
    int first = (copy.Length() > 0 && copy[0] == L'/') ? 1 : 0;
    for (int i = first; i < pieces.Count(); ++i)
        mComponents.Append(pieces[i], 1);
    return nullptr;
}

void cFileSystemPath::AppendPieces(cWString const& text)
{
    FreeCaches();
    cArray<cWString> pieces;
    Split(pieces, text, cWString(L"/"));
    for (int i = 0; i < pieces.Count(); ++i)
        mComponents.Append(pieces[i], 1);
}

cFileSystemPath& cFileSystemPath::operator+=(wchar_t const* text)
{
    AppendPieces(cWString(text ? text : L""));
    return *this;
}

cFileSystemPath& cFileSystemPath::operator+=(cWString const& text)
{
    AppendPieces(text);
    return *this;
}

void cFileSystemPath::operator--()
{
    // Without this test the root would ask for the removal of index -1.
    if (Count() == 0)
        return;
    FreeCaches();
    mComponents.Remove(Count() - 1, 1);
}

// Same effect as the prefix form; no copy of the old path is returned.
void cFileSystemPath::operator--(int)
{
    --*this;
}

void cFileSystemPath::Extension(cWString const& ext)
{
    if (Count() == 0)
        return;
    FreeCaches();
    // A reference into the array, so assigning to it changes the path itself.
    cWString& last = mComponents[Count() - 1];
    // The cut keeps the dot: in "a.b.txt" it is at 3, "a.b." remains and "png" completes it.
    // "file." therefore becomes "file.png", with one dot.
    int dot = LastDot(last);
    if (dot < 0)
        last = last + L"." + ext;
    else
        last = cWString(last(0, dot + 1)) + ext;
}

void cFileSystemPath::DotExtension(cWString const& dotext)
{
    if (Count() == 0)
        return;
    FreeCaches();
    cWString& last = mComponents[Count() - 1];
    // Here the cut falls before the dot, so dotext has to bring its own.
    int dot = LastDot(last);
    if (dot < 0)
        last = last + dotext;
    else
        last = cWString(last(0, dot)) + dotext;
}

// An empty replacement leaves what precedes the last dot; a name without a dot is unchanged.
void cFileSystemPath::RemoveExtension()
{
    DotExtension(cWString(L""));
}

bool operator==(cFileSystemPath const& a, cFileSystemPath const& b)
{
    // File systems are compared by address, so the same names on two file system objects are
    // different paths. Comparing components avoids building the cached text.
    if (a.FileSystem() != b.FileSystem() || a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (Compare(a[i], b[i]) != 0)
            return false;
    return true;
}

bool operator!=(cFileSystemPath const& a, cFileSystemPath const& b)
{
    return !(a == b);
}

cFileSystemPath operator+(cFileSystemPath const& path, wchar_t const* text)
{
    cFileSystemPath result(path);
    result += text;
    return result;
}

cFileSystemPath operator+(cFileSystemPath const& path, cWString const& text)
{
    cFileSystemPath result(path);
    result += text;
    return result;
}
