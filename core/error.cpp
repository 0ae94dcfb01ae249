/*
 * Creates and frees error records, each on cErrorManager's list from New until Delete.
 */
#include "core/error.h"

#include "core/intern/errormanager.h"

#include <cstring>

namespace {

void CopyField(char* field, int size, char const* text)
{
    // The zero fill ends the text even when strncpy cuts it at size - 1.
    std::memset(field, 0, size);
    if (text)
        std::strncpy(field, text, size - 1);
}

} // namespace

cError* cError::New(char const* className, char const* functionName, char const* message)
{
    cError* error = new cError;
    CopyField(error->mClassName, sizeof error->mClassName, className);
    CopyField(error->mFunctionName, sizeof error->mFunctionName, functionName);
    CopyField(error->mMessage, sizeof error->mMessage, message);
    cErrorManager::sInstance.Add(error);
    return error;
}

void cError::Delete(cError* error)
{
    if (!error)
        return;
    // Off the list first, so that it never holds a freed record.
    cErrorManager::sInstance.Remove(error);
    delete error;
}
