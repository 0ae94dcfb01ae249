// The presets menu of the stack panel and of each filter's header: the items
// of a bin, and lines to add the current object, import, export and delete.
#pragma once

#include "core/functor.h"
#include "core/wstring.h"

class cBin;
class cBinable;
class PopTool;

namespace nFilterStack {
class cFilter;
class cStack;
} // namespace nFilterStack

class cBinGUI {
public:
    // Line ids of the menu.
    enum : int { kAdd = 1, kImport = 2, kExport = 3, kExtra = 4, kApplyBase = 10000, kDeleteBase = 20000 };

    cBinGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
            cFunctor0 const& extra);
    virtual ~cBinGUI() = default;

    // The localised text 30810.
    virtual cWString DefaultName() const;
    virtual void Activate(cBinable* item) { mActivate(item); }
    virtual cBinable* GetObject() { return mGetObject(); }

    // Asks for a name (proposing ProposedName) and adds the current object.
    void Add();
    // Adds the current object under name; false when none was made or not saved.
    bool AddNamed(cWString const& name);
    // DefaultName, a blank and one more than the largest number that follows
    // the default name in an item's name (1 when none).
    cWString ProposedName() const;

    cBin* Bin() const { return mBin; }

protected:
    cBin* mBin;
    cFunctor1<cBinable*> mActivate;
    cFunctor0r<cBinable*> mGetObject;
    cFunctor0 mExtra;
};

class cBinPopupGUI : public cBinGUI {
public:
    cBinPopupGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
                 cWString const& defaultName);
    cBinPopupGUI(cBin* bin, cFunctor1<cBinable*> const& activate, cFunctor0r<cBinable*> const& getObject,
                 cFunctor0 const& extra, cWString const& defaultName);

    cWString DefaultName() const override { return mDefaultName; }

    // Opens the menu at the pointer and carries out the chosen line. The stack
    // panel passes its stack, a filter header its filter.
    void OpenPopup(nFilterStack::cStack* stack, nFilterStack::cFilter* filter);
    // The menu's lines.
    void BuildMenu(PopTool& pop) const;
    // Carries out a line of the menu.
    void Choose(int id, nFilterStack::cStack* stack, nFilterStack::cFilter* filter);
    void Import(nFilterStack::cStack* stack, nFilterStack::cFilter* filter);
    void Export(nFilterStack::cStack* stack, nFilterStack::cFilter* filter);
    // Writes the export file at path, its extension made ".bin"; false when the
    // user keeps an existing file or the file was not written (the user is told).
    static bool ExportTo(cWString const& path, nFilterStack::cStack* stack, nFilterStack::cFilter* filter);
    // Reads an import file.
    static void ImportFrom(cWString const& path, nFilterStack::cStack* stack, nFilterStack::cFilter* filter);

private:
    cWString mDefaultName;
};
