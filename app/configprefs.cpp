/*
 * Reads and writes single preference keys through cFileConfig objects. Calls that take a handle go
 * through FileConfig, which picks the file to work on, while calls that take a path build a
 * cFileConfig for that one call. Edits made through a handle stay in memory until it is closed;
 * SaveNameConfigString saves before it returns. The two readers at the end package these same
 * paths as cSettingsReader records.
 */
#include "app/configprefs.h"

#include "app/configmanager.h"
#include "app/programreaders.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/unreadconfig.h"
#include "core/warnfile.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

#include <cstring>

namespace {

// An empty stored value counts as missing: a key saved as "" reads back as def. The result is
// returned by value, because LoadNameConfigString calls this on a local file that is gone when it
// returns.
cWString ValueOrDefault(cFileConfig const* file, cWString const& section, cWString const& key,
                        cWString const& def)
{
    cWString const& value = file->GetReference(section, key);
    return value.IsEmpty() ? def : value;
}

// Writes a changed file; false when it could not. A file not read whole was
// said when it was read (core/fileconfig.h); any other failure is said now.
bool SaveChanged(cFileConfig& file)
{
    // A null result means the save went well; an error object is released here after the warning.
    cError* const error = file.SaveChange();
    if (error && !SaidNotReadWhole(file))
        WarnFile(2385, file.Path().Chars());
    cError::Delete(error);
    return !error;
}

// The callers must have checked that size is at least 1, since 0 would make n negative and the
// memcpy count huge. With size 4 the text "12345" is cut to n = 3, the buffer holds "123" and its
// 0, and 3 is returned. Size 1 gives an empty text and 0.
int CopyText(cWString const& value, char* buffer, int size)
{
    cMBString text(value);
    int n = text.Length();
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.Chars(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

} // namespace

cConfigPrefs::cConfigPrefs(cWString const& path) : mFile(new cFileConfig(cFileSystemPath(path)))
{
    // Something at the name that is no file (a folder, FIFO) is told once too.
    SayIfNotReadWhole(*mFile);
}

// A destructor can't return a result, so a failed save shows only as the warning.
cConfigPrefs::~cConfigPrefs()
{
    (void)SaveChanged(*mFile); // a failure is said by it
    delete mFile;
}

// The caller owns the handle and must pass it to CloseConfigPrefs, otherwise its changes are not
// written.
cConfigPrefs* OpenConfigPrefs(cWString const& path)
{
    return new cConfigPrefs(path);
}

// The delete does the saving, and the 1 is returned even when that save failed.
int CloseConfigPrefs(cConfigPrefs* prefs)
{
    delete prefs;
    return 1;
}

// Don't keep the pointer obtained for a null handle: the manager deletes and replaces its current
// file when another configuration is selected. The first such call may also set up the
// configuration tree.
cFileConfig* FileConfig(cConfigPrefs* prefs)
{
    if (prefs && prefs->File())
        return prefs->File();
    return cConfigManager::Instance()->GetCurrentConfigFile();
}

int LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key, char* buffer,
                          cWString const& def, int size)
{
    if (!buffer || size < 1)
        return 0;
    return CopyText(ValueOrDefault(FileConfig(prefs), section, key, def), buffer, size);
}

cWString LoadConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                               cWString const& def)
{
    return ValueOrDefault(FileConfig(prefs), section, key, def);
}

// The 1 means the value is set in memory, not that it has reached the disk.
int SaveConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                          cWString const& value)
{
    FileConfig(prefs)->Set(section, key, value);
    return 1;
}

int AddConfigPrefsString(cConfigPrefs* prefs, cWString const& section, cWString const& key,
                         cWString const& value)
{
    if (!prefs && value.IsEmpty())
        return 0;
    FileConfig(prefs)->Add(section, key, value);
    return 1;
}

void DeleteConfigPrefsSection(cConfigPrefs* prefs, cWString const& section)
{
    FileConfig(prefs)->DeleteSection(section);
}

int EnumConfigPrefsString(cConfigPrefs* prefs, cWString const& section,
                          int (*fn)(cWString const&, cWString const&, cWString const&, void*), void* data)
{
    return FileConfig(prefs)->Enum(section, fn, data);
}

void SortConfigPrefs(cConfigPrefs* prefs)
{
    FileConfig(prefs)->Sort();
}

// The file is read anew on each call, so reading many keys of one file is cheaper through a
// handle.
int LoadNameConfigString(cWString const& path, cWString const& section, cWString const& key, char* buffer,
                         cWString const& def, int size)
{
    if (!buffer || size < 1)
        return 0;
    cFileConfig file{cFileSystemPath(path)};
    SayIfNotReadWhole(file);
    return CopyText(ValueOrDefault(&file, section, key, def), buffer, size);
}

cWString LoadNameConfigString(cWString const& path, cWString const& section, cWString const& key,
                              cWString const& def)
{
    cFileConfig file{cFileSystemPath(path)};
    SayIfNotReadWhole(file);
    return ValueOrDefault(&file, section, key, def);
}

// The whole file is loaded first, so that its other sections and keys are still there when it is
// saved with the one key set.
int SaveNameConfigString(cWString const& path, cWString const& section, cWString const& key,
                         cWString const& value)
{
    cFileConfig file{cFileSystemPath(path)};
    SayIfNotReadWhole(file);
    file.Set(section, key, value);
    return SaveChanged(file) ? 1 : 0;
}

// A value read from a named file and written back to it.
cSettingsReader NamedValueReader()
{
    return cSettingsReader{
        "value of a named settings file", "[Main]\nkey=1\n",
        [](std::string const& folder) { return PlaceIn(folder, "named.ini"); },
        [](char const* path) {
            cWString const name(path, cWString::eUTF8);
            // The sample's "1" is written back as "10", and a missing key gives "00". The added
            // character makes the value differ, so there is a change to save.
            cWString const value = LoadNameConfigString(name, L"Main", L"key", L"0");
            (void)SaveNameConfigString(name, L"Main", L"key", value + L"0"); // the cross judges the file
        }};
}

// A tool preset file, opened, changed and closed as a tool does.
cSettingsReader PresetReader()
{
    return cSettingsReader{
        "tool preset file", "[VLM Tool]\nsize=3\n",
        [](std::string const& folder) { return PlaceIn(folder, "pen.ini"); },
        [](char const* path) {
            cConfigPrefs* prefs = OpenConfigPrefs(cWString(path, cWString::eUTF8));
            // Differs from the 3 in the sample text, so closing has something to write.
            SaveConfigPrefsString(prefs, L"VLM Tool", L"size", L"4");
            CloseConfigPrefs(prefs);
        },
        [](char const* path) {
            // The pen's settings, as a preset of the brushes folder keeps them.
            ToolType* type = FindToolType(2);
            // The default tool may not be loaded yet. It is fetched again below and can still be
            // null, in which case only the tool type is stored.
            if (type && !type->DefaultTool)
                LoadTypeTools(type);
            NewTool* tool = type ? type->DefaultTool : nullptr;
            cConfigPrefs* prefs = OpenConfigPrefs(cWString(path, cWString::eUTF8));
            SaveConfigPrefsString(prefs, L"VLM Tool", L"ToolType", L"2");
            if (tool && tool->SaveParam)
                tool->SaveParam(tool, prefs, "VLM Tool");
            CloseConfigPrefs(prefs);
        }};
}
