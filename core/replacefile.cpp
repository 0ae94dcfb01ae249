#include "core/replacefile.h"

#include "core/safesave.h"

eReplaceFile ReplaceFileText(char const* target, std::string const& text)
{
    cSafeSave file;
    if (!file.Create(target))
        return eReplaceFile::kCannotCreate;
    return file.Write(text.data(), text.size()) && file.Commit() ? eReplaceFile::kDone : eReplaceFile::kCannotWrite;
}
