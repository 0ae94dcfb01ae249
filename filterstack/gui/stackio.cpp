// The panel's stack in and out: section "Stack" of a configuration (a
// project's store or a stack file), and the stack bin. A stack is read into a
// stack of its own first; its filters then replace the panel's through the
// stack's own loading, which empties and refills the panel's lines.
#include "core/error.h"
#include "core/filebase.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/mbstring.h"
#include "core/savefailure.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/stack.h"
#include "filterstack/stackread.h"
#include "project/multiproject.h"

#include <cerrno>
#include <memory>

namespace nFilterStack {

namespace {

cWString const kStackSection(L"Stack");

} // namespace

void cStackGUI::Export(cFileConfig* config)
{
    if (config && mStack)
        (void)mStack->Save(config, kStackSection, config->Path().WString()); // keys in memory: true
}

bool cStackGUI::Export(cFileSystemPath const& path)
{
    if (!mStack)
        return false;
    cFileConfig config(path, cFileConfig::eRead::kNone);
    (void)mStack->Save(&config, kStackSection, path.WString()); // keys in memory: true
    if (cError* error = config.SaveFile()) {
        cError::Delete(error);
        WarnSaveFailed(path.Chars(), config.SaveError() ? config.SaveError() : EIO);
        return false;
    }
    return true;
}

namespace {

// Replaces the panel's stack by the filters of one read aside, the lines hidden
// meanwhile.
void ReadStack(cStackGUI* panel, cStack* stack, cStack* read)
{
    panel->LockRefresh();
    panel->HideAll();
    stack->LockRefresh();
    stack->TakeFilters(read);
    stack->UnlockRefresh();
    panel->ShowAll();
    panel->UnlockRefresh();
    panel->RedrawPreview();
}

} // namespace

void cStackGUI::Import(cFileConfig* config)
{
    if (!config || !mStack)
        return;
    // The project's own stack, whatever it holds (none without a section). A
    // project's stack never turns the preview on.
    eStackContent content;
    std::unique_ptr<cStack> read =
        ReadStackAside(config, kStackSection, config->Path().WString(), mStack->Name(), &content);
    // A stored stack that cannot be taken is said: the project opens with an
    // empty stack. (Said once: leaving the project stores the panel's stack.)
    if (content == eStackContent::kDamaged || content == eStackContent::kTooMany ||
        content == eStackContent::kNoKnownFilter) {
        cMultiProject const* project = cMultiProject::Current();
        WarnStackNotTaken(content, project ? project->mName : "", true);
    }
    mImporting = true;
    ReadStack(this, mStack, read.get());
    mImporting = false;
}

bool cStackGUI::Import(cFileSystemPath const& path)
{
    if (!mStack)
        return false;
    // Read into a stack of its own, which replaces the panel's only when it is one
    // worth taking; otherwise the warning says why and the stack stays.
    std::unique_ptr<cStack> read = ReadStackFile(path, mStack->Name(), false);
    if (!read)
        return false;
    ReadStack(this, mStack, read.get());
    return true;
}

void cStackGUI::SaveToBin(cWString const& name)
{
    if (!mStack || !mBin)
        return;
    auto* item = new cFilterStackBinable(mStack, mBin);
    item->Name(name);
    mBin->Add(item);
}

cBinable* cStackGUI::GetBinable()
{
    return mStack && mBin ? new cFilterStackBinable(mStack, mBin) : nullptr;
}

void cStackGUI::ActivateBinable(cBinable* item)
{
    auto* stacked = dynamic_cast<cFilterStackBinable*>(item);
    if (!stacked)
        return;
    // An item that is damaged, or whose filters this program cannot make, leaves
    // the stack as it is and says why.
    eStackContent content;
    std::unique_ptr<cStack> read = stacked->NewStack(&content);
    if (content != eStackContent::kFilters && content != eStackContent::kEmpty) {
        WarnStackNotTaken(content, cMBString(item->Name(), cWString::eUTF8).Chars(), true);
        return;
    }
    cStack* stack = read.release();
    if (mSelected)
        mSelected->Selected(false);
    mSelected = nullptr;
    DeleteAllChildren(true);
    cStack* old = mStack;
    mStack = nullptr;
    // The panel's simple mode belongs to the stack it edits.
    if (old)
        stack->SimpleMode(old->SimpleMode());
    if (sgStack == old)
        sgStack = nullptr;
    delete old;
    sgStack = stack;
    BeginEdit(stack);
    RedrawPreview();
}

int cStackGUI::DoBinPopup()
{
    cBinPopupGUI pop(mBin, cFunctor1<cBinable*>(this, &cStackGUI::ActivateBinable),
                     cFunctor0r<cBinable*>(this, &cStackGUI::GetBinable), Local(25790));
    pop.OpenPopup(mStack, nullptr);
    return 1;
}

void OpenEffectStackPanel(cBinable* item)
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel)
        return;
    panel->Open();
    panel->InstallMeta(nullptr);
    panel->LockRefresh();
    panel->HideAll();
    panel->ActivateBinable(item);
    panel->ShowAll();
    panel->UnlockRefresh();
    panel->Preview(true);
}

} // namespace nFilterStack
