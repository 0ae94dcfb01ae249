// The readers of the program's own settings-like files (configurations, tool
// presets, lists, indexes, panels, guides, gradients, curves, key files,
// templates). Each folder defines its readers beside what they read (a function
// answering its cSettingsReader) and registers them all from one function of the
// folder, which the shell calls at start-up. Each reads through cFileConfig, which
// says a file not read whole once, with its name, and never writes it over
// (core/unreadconfig.h).
#pragma once

#include <string>
#include <vector>

struct cSettingsReader {
    char const* name; // what is read, for a reader
    // A short file of the kind, which its reader takes whole.
    char const* text;
    // The name the reader reads: one it is given, in folder; or the program's
    // own place for the file, the folder unused.
    std::string (*place)(std::string const& folder);
    // Reads the file at path as the program does, then writes what the program
    // writes of it back to that name, where it does.
    void (*use)(char const* path);
    // Writes at path a file of the kind as the program's own writer makes one,
    // holding some of everything the kind holds; null: the text is one.
    void (*write)(char const* path) = nullptr;
};

// Adds a reader to the list; one of a name already listed is left out.
void RegisterSettingsReader(cSettingsReader const& reader);
// Every registered reader, in the order of registration.
std::vector<cSettingsReader> const& SettingsReaders();

// A place in folder: folder + "/" + name.
std::string PlaceIn(std::string const& folder, char const* name);
