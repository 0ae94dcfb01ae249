// The number of frames a project file holds, read from its layer headers
// without loading it.
#pragma once

// The frames from the first to the end of the longest layer (at least 1); 0
// when the file is no project file or its chunks run past its end.
int ProjectFileFrameCount(char const* path);
