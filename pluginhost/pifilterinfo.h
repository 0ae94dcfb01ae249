// The host's record of one mounted plug-in: the PIFilter it shares with the
// plug-in, the mount path, the bundle and the entry points found in it.
#pragma once

#include "pluginhost/piinterface.h"

// Optional entry points, looked up on first use.
enum ePIEntry {
    kEntryAbout,
    kEntryParameters,
    kEntryStart,
    kEntryWork,
    kEntryFinish,
    kEntryMsg,
    kEntrySequenceStart,
    kEntrySequenceFinish,
    kEntryCount
};

struct PIFilterInfo {
    PIFilter filter;
    char path[4096];               // the name or path it was mounted by
    void* bundle;                  // the loaded code, never unloaded
    bool looked[kEntryCount];      // set once the entry point was looked up
    PIOpenProc open;
    PIAboutProc about;
    PIParametersProc parameters;
    PIStartProc start;
    PIWorkProc work;
    PIFinishProc finish;
    PICloseProc close;
    PIMsgProc msg;
    PISequenceStartProc sequenceStart;
    PISequenceFinishProc sequenceFinish;
    PIPreviewProc makePrevAnim;
    PIPreviewProc playPrevAnim;
    PIPreviewProc removePrevAnim;
    int multithread;               // > 0 while a job of code 968 runs
};

// The host record around a plug-in's PIFilter (every PIFilter the host hands
// out is the first field of its PIFilterInfo).
inline PIFilterInfo* InfoOf(PIFilter* filter)
{
    return reinterpret_cast<PIFilterInfo*>(filter);
}

// Looks the entry point up under its spellings on first use; null when the
// plug-in has none.
PIAboutProc EntryAbout(PIFilterInfo* info);
PIParametersProc EntryParameters(PIFilterInfo* info);
PIStartProc EntryStart(PIFilterInfo* info);
PIWorkProc EntryWork(PIFilterInfo* info);
PIFinishProc EntryFinish(PIFilterInfo* info);
PIMsgProc EntryMsg(PIFilterInfo* info);
PISequenceStartProc EntrySequenceStart(PIFilterInfo* info);
PISequenceFinishProc EntrySequenceFinish(PIFilterInfo* info);
