#include "projectfile/filebrowser.h"

bool cFileBrowser::Open(bool)
{
    return false;
}
