#include "projectfile/projectload.h"

int Project_Load(char const*)
{
    return 0;
}
