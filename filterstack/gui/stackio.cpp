// The panel's stack in and out: section "Stack" of a configuration (a
// project's store or a stack file), and the stack bin. Reading goes through
// the stack's own loading, which empties and refills the panel's lines.
#include "core/error.h"
#include "core/filebase.h"
#include "core/fileconfig.h"
#include "core/filesystem.h"
#include "core/filesystempath.h"
#include "core/warnfile.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/filterstackbinable.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/widgettools.h"
#include "filterstack/stack.h"

#include <cstring>

namespace nFilterStack {

namespace {

cWString const kStackSection(L"Stack");
// "The stack file %s cannot be read."
constexpr int kUnreadableStack = 10100;
// "The file %s cannot be created."
constexpr int kCannotCreate = 2364;

} // namespace

void cStackGUI::Export(cFileConfig* config)
{
    if (config && mStack)
        mStack->Save(config, kStackSection, config->Path().WString());
}

bool cStackGUI::Export(cFileSystemPath const& path)
{
    if (!mStack)
        return false;
    cFileConfig config(path);
    config.CleanAll();
    mStack->Save(&config, kStackSection, path.WString());
    if (cError* error = config.SaveFile()) {
        // A file that cannot be made (or a name that is no file) is told apart
        // from one that could not be written whole.
        bool const created = std::strcmp(error->Message(), "Cannot open file") != 0;
        cError::Delete(error);
        WarnFile(created ? 2365 : kCannotCreate, path.Chars());
        return false;
    }
    return true;
}

namespace {

// Replaces the panel's stack by section "Stack" of the configuration, the
// lines hidden meanwhile.
void ReadStack(cStackGUI* panel, cStack* stack, cFileConfig* config, cWString const& folder)
{
    panel->LockRefresh();
    panel->HideAll();
    stack->LockRefresh();
    stack->Load(config, kStackSection, folder, false);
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
    // A project's stack never turns the preview on.
    mImporting = true;
    ReadStack(this, mStack, config, config->Path().WString());
    mImporting = false;
}

bool cStackGUI::Import(cFileSystemPath const& path)
{
    if (!mStack)
        return false;
    cFileConfig config;
    cError* error = nullptr;
    if (cFileBase* stream = path.FileSystem()->Open(path, cFileSystem::kModeRead)) {
        error = config.LoadFile(stream);
        delete stream;
    } else {
        error = cError::New("cStackGUI", "Import", "Cannot open file");
    }
    if (error) {
        cError::Delete(error);
        WarnFile(kUnreadableStack, path.Chars());
        return false;
    }
    ReadStack(this, mStack, &config, path.WString());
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
    cStack* stack = stacked ? stacked->NewStack() : nullptr;
    if (!stack)
        return;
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
