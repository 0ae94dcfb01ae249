// Running a script through the script plug-in.
//
// Stand-in: until the plug-in host exists no plug-in can be mounted: nothing runs.
#pragma once

// line: a script path in double quotes, then the script's arguments. Answers the
// plug-in's result, 0 when it cannot be mounted.
inline int RunQuorvel(char* line)
{
    (void)line;
    return 0;
}
