// What every saver kind shares: its options (sgMode, loaded when a saver is
// made and stored when it is destroyed, under the section of sgID), its
// extension, and an Open and Close with nothing to do.
#pragma once

#include "core/wstring.h"

// The name with its last component's extension replaced by ext (or ext appended).
cWString SaverNameWithExtension(cWString const& name, char const* ext);

template <class Base, class Kind> class tSaverKind : public Base {
public:
    tSaverKind() : Base(Kind::sgMode) { Kind::sgMode.Load(Kind::sgID); }
    ~tSaverKind() override { Kind::sgMode.Save(Kind::sgID); }

    using Base::FileName;
    void FileName(cWString const& name) override { Base::FileName(NameFor(name)); }
    cWString NameFor(cWString const& name) const override { return SaverNameWithExtension(name, Kind::kExtension); }
    bool Open() override { return true; }
    bool Close() override { return true; }
};
