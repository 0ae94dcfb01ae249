// The plain-function parallel runner.
#pragma once

// Runs worker(runner, band first, band last, data) over first..last split into bands, one
// per processor in use; the last band runs on the calling thread. Returns 0 once every
// band has finished. A run started while another parallel run is active, or with one
// processor in use, calls the worker once with the whole range on the calling thread.
int RunMultiProc(int (*worker)(void* runner, int first, int last, void* data), int first, int last,
                 void* data);

// The user's processor-count setting that RunMultiProc applies before every run:
// 0 uses all processors, any other value that many (at most 32).
void SetRunMultiProcProcessorCount(int count);
int RunMultiProcProcessorCount();
