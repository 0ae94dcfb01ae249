#include "projectfile/replacequestion.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "formats/imagefilename.h"
#include "projectfile/filebrowser.h"

#include <unistd.h>

#include <string>

int ReplaceFileQuestion(char const* name, bool questionOff)
{
    if (!name || questionOff || cFileBrowser::UseSystemBrowser())
        return 0;
    if (::access(name, F_OK) != 0)
        return 0;
    if (::access(name, W_OK) != 0) {
        WarnFileName(2385, name);
        return 1;
    }
    // The name takes the text's one "%s"; it is never read as a format.
    std::string question = GetLocalString(2369);
    std::size_t const at = question.find("%s");
    if (at != std::string::npos)
        question.replace(at, 2, name);
    else
        question = std::string(name) + "\n" + question;
    return HDemande(question.c_str(), GetLocalString(1001), GetLocalString(1002)) ? 0 : 1;
}
