// The integer widgets: a field with a mini slider showing the value as a
// number, or as spreadsheet column letters (0 A, 25 Z, 26 AA, 702 AAA). One
// step of the mini slider is one unit; the parameter is written when the
// drag ends.
#pragma once

#include "filterstack/gui/fieldgui.h"
#include "filterstack/parameterinteger.h"

namespace nFilterStack {

class cParameterIntegerFieldGUI : public cParameterFieldGUI<int, cParameterInteger> {
public:
    using cParameterFieldGUI::cParameterFieldGUI;
    int AIMsg(HReq* req, int msg, void* data) override;

protected:
    cWString FieldText() const override { return Format(mTyped->Value()); }
    cWString FieldUnit() const override { return mTyped->UnitString(); }
    virtual cWString Format(int value) const = 0;
    virtual int Parse(cWString const& text) const = 0;
    // Cleans a text being typed.
    virtual void Filter(cWString& text) const = 0;
    // The value being dragged, one for each class.
    virtual int& DragValue() const = 0;
};

class cParameterIntegerDefaultGUI : public cParameterIntegerFieldGUI {
public:
    using cParameterIntegerFieldGUI::cParameterIntegerFieldGUI;
    ~cParameterIntegerDefaultGUI() override = default;

protected:
    cWString Format(int value) const override;
    int Parse(cWString const& text) const override { return text.ToInt(); }
    void Filter(cWString& text) const override;
    int& DragValue() const override;
};

class cParameterIntegerSpreadSheetLettersGUI : public cParameterIntegerFieldGUI {
public:
    using cParameterIntegerFieldGUI::cParameterIntegerFieldGUI;
    ~cParameterIntegerSpreadSheetLettersGUI() override = default;

    // One to three letters with a sign; "@**OVERFLOW**" past ZYZ (18251).
    static cWString SpreadSheetLettersToWString(int value);
    // A decimal number, or one to three letters of any case after an
    // optional "-"; 0 for anything else.
    static int SpreadSheetLettersFromWString(cWString const& text);

protected:
    cWString Format(int value) const override { return SpreadSheetLettersToWString(value); }
    int Parse(cWString const& text) const override { return SpreadSheetLettersFromWString(text); }
    // A number stays; any other text keeps its letters only.
    void Filter(cWString& text) const override;
    int& DragValue() const override;
};

} // namespace nFilterStack
