#include "projectfile/projectload.h"

#include "projectfile/loadproject.h"

int Project_Load(char const* path)
{
    return LoadProject(path);
}
