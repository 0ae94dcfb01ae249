// The warnings a library gives while it reads a file (libpng's of a chunk it
// skipped), kept for the load to say once in the program's words: while one
// lives, the readers of its thread keep there what their library warns and say
// nothing themselves; the load that made it says what was kept once the file
// was read. Without one the warnings go unsaid. Nested ones keep what is warned
// while they are the latest.
#pragma once

#include <string>

class cReadWarnings {
public:
    cReadWarnings();
    ~cReadWarnings();
    cReadWarnings(cReadWarnings const&) = delete;
    cReadWarnings& operator=(cReadWarnings const&) = delete;

    // Kept by the latest of the calling thread: the first warning's words, and
    // how many came.
    static void Keep(char const* library, char const* words);

    // The file's name on a line of its own, then the first warning in the
    // program's words and how many there were; "" when none came.
    std::string Text(char const* path) const;
    // Warns Text once (nothing when no warning came).
    void Say(char const* path) const;

private:
    cReadWarnings* mOuter;
    std::string mLibrary;
    std::string mFirst;
    long long mCount = 0;
};
