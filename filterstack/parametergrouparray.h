// A parameter holding a variable list of elements, each a parameter (as a rule
// a group) tagged with an element type; one element is current. A derived
// array says which element types exist and how each is built and copied; the
// array owns the list, the current index, saving and loading.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

class cParameterGroupArray : public cSimpleParameter<int> {
public:
    cParameterGroupArray(cFilter* filter, cWString const& name, eDisplay display, cWString const& help);
    ~cParameterGroupArray() override;

    // The names of the element types the panel offers (index = type).
    virtual cArray<cWString> ParameterList() = 0;
    // Builds one element of the type with its defaults and appends it with AddParameter.
    virtual void NewParameter(int type) = 0;
    // Copies the values of one element into another of the same type.
    virtual void CopyParameter(cParameter* destination, cParameter const* source, int type) = 0;
    // Removes the current element (nothing on an empty array).
    virtual void DeleteCurrentParameter();
    virtual void DeleteAllParameters();

    // Takes the element (owned from now on) after making its channels; it becomes current.
    void AddParameter(cParameter* element, int type);
    void AddParameters(cArrayPtr<cParameter>& elements, cArray<int>& types);
    cArrayPtr<cParameter>& Parameters() { return mElements; }
    int ParameterCount() const { return mElements.Count(); }
    cParameter* Parameter(int index) const { return mElements[index]; }
    int Type(int index) const { return mTypes[index]; }
    cParameter* CurrentParameter() const;
    int CurrentType() const;
    bool Disclosed() const { return mDisclosed; }
    void Disclosed(bool on) { mDisclosed = on; }
    // True while the widget is told that the list of elements changed.
    bool InUpdate() const { return mInUpdate; }
    void SetKeysChangedCB(cFunctor0 const& cb) { mKeysChangedCB = cb; }
    void ResetKeysChangedCB() { mKeysChangedCB = cFunctor0(); }

    int Value() const override { return mValue; }
    void Value(int index) override;
    int ValueTime(double) const override { return mValue; }
    int KeysStateKButton() override;
    int KeysStateValue() override { return mKeyState; }
    bool IsKeyToLeft() const override;
    bool IsKeyToRight() const override;
    double FindKeyToLeft() const override;
    double FindKeyToRight() const override;
    bool IsGroup() const override { return true; }
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override {}
    void DeleteKey() override;
    int KeyCount() const override;
    void BeginRenderRange(int first, int last) override;
    void RenderTime(double keyTime, double frameTime) override;
    void EndRenderRange(int first, int last) override;

private:
    // Tells the widget to rebuild its element widgets.
    void ListChanged();
    void Detach(cArrayPtr<cParameter>& former);
    static void DeleteElements(cArrayPtr<cParameter>& elements);

    cArrayPtr<cParameter> mElements;
    cArray<int> mTypes;
    bool mInUpdate = false;
    bool mDisclosed = true;
    cFunctor0 mKeysChangedCB;
};

} // namespace nFilterStack
