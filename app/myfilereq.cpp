/*
 * Defines the shared file browser pointer, null until it is assigned.
 */
#include "app/myfilereq.h"

cFileBrowser* MyFileReqStruct = nullptr;
