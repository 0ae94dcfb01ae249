#include "projectfile/projectload.h"

#include "core/openregular.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "core/wstring.h"
#include "formats/psd.h"
#include "formats/unreadablekind.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/projectdisplay.h"
#include "projectfile/fileiconcache.h"
#include "projectfile/importpanel.h"
#include "projectfile/loadproject.h"
#include "projectfile/projectfilehooks.h"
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
    // What cannot be read as a file (missing, a folder, FIFO, device, not allowed)
    // is refused with the message that says which.
    if (!ReadableFile(path)) {
        WarnCannotRead(path, errno);
        return -1;
    }
    int width = 0, height = 0, depth = 0;
    if (TestPhotoshop(path, &width, &height, &depth) == 0) {
        // A document that cannot be read whole makes no project (the reader says why).
        if (LoadPhotoshopProject(path, 1) != 0)
            return -1;
        nProjectFileHooks::FileHistoSet(name);
    } else {
        int kind = -1;
        GetCacheFileInfo(name, &width, &height, &kind);
        if (kind == -1) {
            WarnUnreadableKind(path, true);
            return -1;
        }
        if (kind == 1) {
            if (!LoadProject(path))
                return -1;
        } else {
            OpenImportPanel(name, cMultiProject::Current(), kImportLastTab);
        }
    }
    ToolDry(0);
    return 1;
}
