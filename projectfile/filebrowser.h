// The shared file browser.
//
// Stand-in: until the browser exists it shows nothing: Open answers that no file was chosen.
#pragma once

#include "core/wstring.h"

class cFileBrowser {
public:
    // Sets the folder or file it opens at.
    void Path(cWString const& path) { mPath = path; }
    // Runs it; true when a file was chosen.
    bool Open(bool save);
    // The chosen path.
    cWString const& Path() const { return mPath; }

private:
    cWString mPath;
};
