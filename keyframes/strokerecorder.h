// The stroke recorder panel: records a stroke drawn on the canvas as a motion
// path, or as the keys of a filter parameter.
#pragma once

struct HReq;
struct KeyFrame;
struct KeyList;

void OpenSRPanel();
// For no target: a new path per recording.
void OpenStrokeRecorderPanel();
// For a filter parameter: the recorded positions replace the parameter's keys.
void OpenFilterStack_StrokeRecorder(char const* title, KeyList* keys, int id);
// The parameter is being destroyed: a recording in progress is discarded.
void CancelFilterStack_StrokeRecorder(KeyList* keys, int id);
void CloseStrokeRecorderPanel();
// The open panel, or null.
HReq* StrokeRecorderReq();
int AIStrokeFonc(HReq* req, int message, void* data);
// The stroke mode ended with samples samples recorded into path.
void StrokeRecEndMeta(KeyFrame* path, int samples);
void OkStrokeRecButton(HReq* req, KeyFrame* path, int samples);
// Fits the recorded keys in time: onto first..last when a range is given and
// there are two samples or more, else starting at start. Keys all at one time
// are only moved.
void FitStrokeKeys(KeyList* list, int samples, bool range, int first, int last, int start);

void LoadStrokeRecorderPrefs();
void SaveStrokeRecorderPrefs();
