#include "projectfile/projectload.h"

#include "core/openregular.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "formats/declaredpicture.h"
#include "formats/fileformat.h"
#include "formats/psd.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/importpanel.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectfilehooks.h"
#include "projectfile/projectfilereaders.h"
#include "projectfile/psdload.h"
#include "requester/busypointer.h"
#include "tools/tooldry.h"

#include <cerrno>

int Project_Load(char const* path)
{
    if (!path || !*path)
        return -1;
    cBusyPointer busy;
    if (cMultiProject* open = MultiProject_TestName(path, 1)) {
        MultiProject_Change(open->mID);
        MultiProject_MultiDisplayFront(open);
        return 1;
    }
    cWString const name(path, cWString::eUTF8);
    // What cannot be read as a file (missing, a folder, FIFO, device, not allowed),
    // is of no known kind, is damaged or declares more than its bytes hold is
    // refused with the one message that says which.
    cDeclaredPicture const declared = DeclarePicture(path, kDeclareInfoOnly);
    if (!declared) {
        WarnLoadRefusal(declared.refusal, path);
        return -1;
    }
    if (declared.info.kind == nFileKind::kProject) {
        // A project file: its loader holds its page to the budget of the open projects.
        if (!LoadProject(path))
            return -1;
    } else {
        // A picture: its size against the memory budget before anything of it is made.
        if (!DeclarePictureOrWarn(path, 0, true))
            return -1;
        int width = 0, height = 0, depth = 0;
        if (TestPhotoshop(path, &width, &height, &depth) == 0) {
            // A document that cannot be read whole makes no project (the reader says why).
            if (LoadPhotoshopProject(path, 1) != 0)
                return -1;
            nProjectFileHooks::FileHistoSet(name);
        } else {
            bool opened = false;
            if (!OpenImportPanel(name, cMultiProject::Current(), kImportLastTab, &opened))
                // The panel closed without importing; or it did not open, the
                // footage's reader having said why.
                return opened ? 0 : -1;
        }
    }
    ToolDry(0);
    return 1;
}

// File > Open.
cPanelLoad OpenProjectLoad()
{
    return cPanelLoad{"open project", [](char const* path) { return Project_Load(path) > 0 ? 1 : 0; }};
}
