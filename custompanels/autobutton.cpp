#include "custompanels/autobutton.h"

#include "core/fileconfig.h"
#include "core/printf.h"

cArray<cWString> cAutoButton::smIconsList;
cVoidArrayPtr cAutoButton::smIcons;
cArray<cAutoButton> cAutoButton::smClipBoard;
bool cAutoButton::smClipBoardWasCut = false;

cAutoButton::cAutoButton(eType type) : mType(type), mKeyboardShortcut(true, "button") {}

cAutoButton& cAutoButton::operator=(cAutoButton const& other)
{
    if (this == &other)
        return *this;
    mType = other.mType;
    mText = other.mText;
    mComment = other.mComment;
    mKeyboardShortcut = other.mKeyboardShortcut;
    mFile = other.mFile;
    mCmd = other.mCmd;
    mX = other.mX;
    mY = other.mY;
    mW = other.mW;
    mH = other.mH;
    mEditTop = other.mEditTop;
    return *this;
}

void cAutoButton::Save(cFileConfig* file, cWString const& section, cWString const& prefix) const
{
    file->Set(section, prefix + L"_type", int(mType));
    file->Set(section, prefix + L"_text", mText);
    file->Set(section, prefix + L"_comment", mComment);
    file->Set(section, prefix + L"_keyboardshortcut", mKeyboardShortcut);
    file->Set(section, prefix + L"_file", mFile);
    file->Set(section, prefix + L"_count", mCmd.Count());
    for (int k = 0; k < mCmd.Count(); ++k)
        file->Set(section, prefix + cPrintf(L"_cmd%d", k), mCmd[k]);
}

void cAutoButton::Load(cFileConfig* file, cWString const& section, cWString const& prefix)
{
    mType = eType(file->Get(section, prefix + L"_type", int(mType)));
    mText = file->Get(section, prefix + L"_text", mText);
    mComment = file->Get(section, prefix + L"_comment", mComment);
    mKeyboardShortcut = file->Get(section, prefix + L"_keyboardshortcut", mKeyboardShortcut);
    mFile = file->Get(section, prefix + L"_file", mFile);
    // The commands whose keys are there, by number: "_count" is written for
    // older readers and never followed.
    cWString stem = prefix + L"_cmd";
    stem.Downcase();
    for (int k : file->NumbersPresent(section, stem.Chars()))
        mCmd.Append(file->Get(section, prefix + cPrintf(L"_cmd%d", k), cWString()));
}

cWString IconFileName(cWString const& name)
{
    int start = name.Length();
    while (start > 0 && name[start - 1] != L'/')
        --start;
    cWString last = cWString(name.Chars() + start);
    if (last.IsEmpty() || last == L"." || last == L"..")
        return cWString();
    return last;
}
