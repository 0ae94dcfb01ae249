// Settings strings for plug-ins: in the current configuration file (728 to
// 730), in the current project's own settings (733 to 735) and in settings
// files of their own (738 to 742). Texts are UTF-8.
#include "core/fileconfig.h"
#include "core/mbstring.h"
#include "core/openregular.h"
#include "pluginhost/dispatcher.h"
#include "pluginhost/hosthooks.h"
#include "project/multiproject.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Plug-in arguments arrive as machine words; a zero word becomes a null pointer, which the service
// tests before using the text.
char const* Text(intptr_t word)
{
    return reinterpret_cast<char const*>(word);
}

cWString Wide(char const* text)
{
    return cWString(text, cWString::eUTF8);
}

// Null when there is no current project or it has no settings, so callers must test it.
cFileConfig* ProjectSettings()
{
    cMultiProject* project = cMultiProject::Current();
    return project ? project->mProjectSettings : nullptr;
}

cConfigPrefs* Handle(intptr_t word)
{
    return reinterpret_cast<cConfigPrefs*>(word);
}

// A new empty file at path unless one is there; false when it cannot be made.
bool CreateEmpty(char const* path)
{
    // Only a regular file: a FIFO or device is neither waited on nor written.
    int const fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
    // The open does not ask for truncation, so a file that is already there keeps its contents.
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

} // namespace

// Each code reads its own layout of words from block, and the checks in each case are what keeps a
// null text from being used. A missing argument or an unknown code answers 0.
intptr_t GereCB_Strings(PIFilter*, uintptr_t code, intptr_t* block)
{
    switch (code) {
    case kPIWriteUserString:
        if (!Text(block[0]) || !Text(block[1]) || !Text(block[2]))
            return 0;
        return nHost::SavePrefString(Wide(Text(block[0])), Wide(Text(block[1])), Wide(Text(block[2])));
    case kPIReadUserString: {
        char* buffer = reinterpret_cast<char*>(block[2]);
        // Word 4 is the size of the buffer; below 1 there would be no room even for the
        // terminating zero.
        if (!Text(block[0]) || !Text(block[1]) || !buffer || block[4] < 1)
            return 0;
        // The default is optional: a null one counts as an empty text, here and in the other two
        // reads.
        char const* def = Text(block[3]) ? Text(block[3]) : "";
        return nHost::LoadPrefString(Wide(Text(block[0])), Wide(Text(block[1])), buffer, Wide(def), int(block[4]));
    }
    case kPIEraseUserSection:
        if (!Text(block[0]))
            return 0;
        nHost::DeletePrefsSection(Wide(Text(block[0])));
        return 1;
    case kPIWriteProjectString: {
        cFileConfig* settings = ProjectSettings();
        if (!settings || !Text(block[0]) || !Text(block[1]) || !Text(block[2]))
            return 0;
        // Works on a copy, so the plug-in's own text stays as it was. Each line break becomes one
        // space and the length does not change: "a\r\nb" is stored with two spaces and answers 4.
        std::string value = Text(block[2]);
        for (char& c : value)
            if (c == '\n' || c == '\r')
                c = ' ';
        settings->Set(Wide(Text(block[0])), Wide(Text(block[1])), Wide(value.c_str()));
        // Counts UTF-8 bytes, not characters, so a single accented letter can count as 2.
        return intptr_t(value.size());
    }
    case kPIReadProjectString: {
        cFileConfig* settings = ProjectSettings();
        char* buffer = reinterpret_cast<char*>(block[2]);
        if (!settings || !Text(block[0]) || !Text(block[1]) || !buffer || block[4] < 1)
            return 0;
        char const* def = Text(block[3]) ? Text(block[3]) : "";
        cWString const value = settings->Get(Wide(Text(block[0])), Wide(Text(block[1])), Wide(def));
        return nHost::CopyUTF8(value, buffer, int(block[4]));
    }
    case kPIEraseProjectSection: {
        cFileConfig* settings = ProjectSettings();
        if (!settings || !Text(block[0]))
            return 0;
        settings->DeleteSection(Wide(Text(block[0])));
        return 1;
    }
    case kPIOpenStringFile:
        // An empty path is refused as well as a null one, before anything is created or opened.
        if (!Text(block[0]) || !*Text(block[0]))
            return 0;
        // A nonzero word 1 asks for the file to be made if it is missing; when that fails, no
        // handle is opened.
        if (block[1] && !CreateEmpty(Text(block[0])))
            return 0;
        // The pointer goes back to the plug-in as a word. It is the handle for the read, write and
        // erase calls, until the plug-in passes it to kPICloseStringFile.
        return reinterpret_cast<intptr_t>(nHost::OpenConfigPrefs(Wide(Text(block[0]))));
    case kPICloseStringFile:
        if (!Handle(block[0]))
            return 0;
        return nHost::CloseConfigPrefs(Handle(block[0]));
    case kPIReadStringFile: {
        char* buffer = reinterpret_cast<char*>(block[3]);
        // The handle takes word 0, so everything sits one word later than in the other reads:
        // buffer in 3, default in 4, size in 5.
        if (!Handle(block[0]) || !Text(block[1]) || !Text(block[2]) || !buffer || block[5] < 1)
            return 0;
        char const* def = Text(block[4]) ? Text(block[4]) : "";
        return nHost::LoadConfigPrefsString(Handle(block[0]), Wide(Text(block[1])), Wide(Text(block[2])), buffer,
                                            Wide(def), int(block[5]));
    }
    case kPIWriteStringFile:
        if (!Handle(block[0]) || !Text(block[1]) || !Text(block[2]) || !Text(block[3]))
            return 0;
        return nHost::SaveConfigPrefsString(Handle(block[0]), Wide(Text(block[1])), Wide(Text(block[2])),
                                            Wide(Text(block[3])));
    case kPIEraseFileSection:
        if (!Handle(block[0]) || !Text(block[1]))
            return 0;
        // The erase call's result is not passed on, so 1 means that the arguments were accepted.
        nHost::DeleteConfigPrefsSection(Handle(block[0]), Wide(Text(block[1])));
        return 1;
    default:
        return 0;
    }
}
