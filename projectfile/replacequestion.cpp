/*
 * Settles the question from the cheapest test to the dearest, so the user is asked only about a
 * file that exists and can be written.
 */
#include "projectfile/replacequestion.h"

#include "core/filltext.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "core/warnfile.h"
#include "projectfile/filebrowser.h"

#include <unistd.h>

#include <string>

int ReplaceFileQuestion(char const* name, bool questionOff)
{
    if (!name || questionOff || cFileBrowser::UseSystemBrowser())
        return 0;
    if (::access(name, F_OK) != 0)
        return 0;
    // Tested before asking, so nobody agrees to a replacement that cannot happen.
    if (::access(name, W_OK) != 0) {
        WarnFile(2385, name);
        return 1;
    }
    std::string const question = FillText(GetLocalString(2369), {}, {name});
    return HDemande(question.c_str(), GetLocalString(1001), GetLocalString(1002)) ? 0 : 1;
}
