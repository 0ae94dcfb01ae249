// A path: name components from the root down, on one file system.
#pragma once

#include "core/array.h"
#include "core/filesystem.h"
#include "core/wstring.h"

class cError;

class cFileSystemPath {
public:
    // Well-known folders.
    enum eWhere : int { kHome = 0, kTemporary = 1, kApplicationData = 2 };

    // The root, on the given file system or the default one.
    explicit cFileSystemPath(cFileSystem* fs = nullptr);
    // A text split at "/" and "\" (a leading "/" is optional; nothing is normalised).
    cFileSystemPath(cWString const& text, cFileSystem* fs = nullptr);
    // A well-known folder: home (HOME, else "/"), temporary (TMPDIR, else "/tmp"),
    // application data ($XDG_CONFIG_HOME, else ~/.config); any other value the root.
    explicit cFileSystemPath(eWhere where, cFileSystem* fs = nullptr);
    cFileSystemPath(cFileSystemPath const& other);
    cFileSystemPath& operator=(cFileSystemPath const& other);
    ~cFileSystemPath();

    cArray<cWString> const& Components() const { return mComponents; }
    int Count() const { return mComponents.Count(); }
    cWString const& operator[](int i) const { return mComponents[i]; }
    cFileSystem* FileSystem() const { return mFileSystem; }

    // "/" followed by the components joined with "/"; cached.
    cWString const& WString() const;
    // The same text in UTF-8, as the system takes it; valid until the path changes.
    char const* Chars() const;

    cWString LastComponent() const;
    // The text after the last "." of the last component, empty when there is none.
    cWString Extension() const;
    // "." and the extension, or empty.
    cWString DotExtension() const;
    // The containing folder; the root for a path of one component or none.
    cFileSystemPath Path() const;

    bool Exists() const;
    int Type() const;
    bool IsDirectory() const;
    bool Remove() const;

    // Replaces the components by those of a text; always returns null.
    cError* Fill(cWString const& text);
    // Appends the pieces of a text between "/" as components.
    cFileSystemPath& operator+=(wchar_t const* text);
    cFileSystemPath& operator+=(cWString const& text);
    // Drops the last component; nothing for the root.
    void operator--();
    void operator--(int);

    // Sets the extension of the last component ("file" + "png" gives "file.png").
    void Extension(cWString const& ext);
    // Sets the extension given with its dot ("a.b.txt" + ".png" gives "a.b.png").
    void DotExtension(cWString const& dotext);
    void RemoveExtension();

private:
    void FreeCaches();
    void AppendPieces(cWString const& text);

    cArray<cWString> mComponents;
    cFileSystem* mFileSystem;
    mutable cWString* mWide;
    mutable char* mChars;
};

bool operator==(cFileSystemPath const& a, cFileSystemPath const& b);
bool operator!=(cFileSystemPath const& a, cFileSystemPath const& b);
cFileSystemPath operator+(cFileSystemPath const& path, wchar_t const* text);
cFileSystemPath operator+(cFileSystemPath const& path, cWString const& text);
