// Parameters that hold child parameters: a plain group, a group switched on and
// off by its own value, and a choice whose children are the alternatives. A
// group owns its children, saves them under its prefix plus "<index>_", and
// forwards the key and render-range operations to them. Groups are static:
// they have no channel of their own.
#pragma once

#include "filterstack/simpleparameter.h"

namespace nFilterStack {

// The owned children of a group, with the forwarding every group shares.
class cParameterChildren {
public:
    cParameterChildren() = default;
    ~cParameterChildren();
    cParameterChildren(cParameterChildren const&) = delete;
    cParameterChildren& operator=(cParameterChildren const&) = delete;

    // The filter makes the child's channels first; the group owns it from now on.
    void Add(cFilter* filter, cParameter* child);
    cArrayPtr<cParameter>& List() { return mList; }
    cArrayPtr<cParameter> const& List() const { return mList; }
    int Count() const { return mList.Count(); }
    cParameter* At(int index) const { return mList[index]; }

    // A child that takes part in keying: not static, or a group itself.
    static bool Keyed(cParameter const* p) { return !p->IsStatic() || p->IsGroup(); }

    void Save(cFileConfig* config, cWString const& section, cWString const& prefix) const;
    void Load(cFileConfig* config, cWString const& section, cWString const& prefix) const;
    bool AnyKey() const;
    bool AnyKeyToLeft() const;
    bool AnyKeyToRight() const;
    double KeyToLeft() const;
    double KeyToRight() const;
    int KeyCount(bool keyedOnly) const;
    void CreateKeys(bool keyedOnly) const;
    void DeleteKeys(bool keyedOnly) const;
    void ValueKeys() const;
    void KeysChanged() const;
    void BeginRenderRange(int first, int last) const;
    void RenderTime(double keyTime, double frameTime) const;
    void EndRenderRange(int first, int last) const;

    // The prefix of child `index`: prefix + "<index>_".
    static cWString ChildPrefix(cWString const& prefix, int index);

private:
    cArrayPtr<cParameter> mList;
};

class cParameterGroup : public cParameter {
public:
    cParameterGroup(cFilter* filter, cWString const& name, eDisplay display, cWString const& help);

    void AddParameter(cParameter* child) { mChildren.Add(mFilter, child); }
    cArrayPtr<cParameter>& Parameters() { return mChildren.List(); }
    int ParameterCount() const { return mChildren.Count(); }
    cParameter* Parameter(int index) const { return mChildren.At(index); }
    bool Disclosed() const { return mDisclosed; }
    void Disclosed(bool on) { mDisclosed = on; }
    bool Displayed() const { return mDisplayed; }
    int UserData() const { return mUserData; }
    void UserData(int data) { mUserData = data; }

    bool IsKey() const override { return mChildren.AnyKey(); }
    bool IsKeyToLeft() const override { return mChildren.AnyKeyToLeft(); }
    bool IsKeyToRight() const override { return mChildren.AnyKeyToRight(); }
    double FindKeyToLeft() const override { return mChildren.KeyToLeft(); }
    double FindKeyToRight() const override { return mChildren.KeyToRight(); }
    bool IsGroup() const override { return true; }
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override { mChildren.KeysChanged(); }
    void CreateKey() override;
    void ValueKey() override { mChildren.ValueKeys(); }
    void DeleteKey() override;
    int KeyCount() const override { return mChildren.KeyCount(false); }
    void BeginRenderRange(int first, int last) override { mChildren.BeginRenderRange(first, last); }
    void RenderTime(double keyTime, double frameTime) override { mChildren.RenderTime(keyTime, frameTime); }
    void EndRenderRange(int first, int last) override { mChildren.EndRenderRange(first, last); }

private:
    cParameterChildren mChildren;
    bool mDisclosed = true;
    bool mDisplayed = true;
    int mUserData = 0;
};

class cParameterGroupBool : public cSimpleParameter<bool> {
public:
    cParameterGroupBool(cFilter* filter, cWString const& name, bool value, eDisplay display, cWString const& help);

    void AddParameter(cParameter* child) { mChildren.Add(mFilter, child); }
    cArrayPtr<cParameter>& Parameters() { return mChildren.List(); }
    int ParameterCount() const { return mChildren.Count(); }
    cParameter* Parameter(int index) const { return mChildren.At(index); }
    bool Disclosed() const { return mDisclosed; }
    void Disclosed(bool on) { mDisclosed = on; }

    using cSimpleParameter<bool>::Value;
    bool IsGroup() const override { return true; }
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override { mChildren.KeysChanged(); }
    void CreateKey() override { mChildren.CreateKeys(false); }
    void ValueKey() override;
    void BeginRenderRange(int first, int last) override;
    void RenderTime(double keyTime, double frameTime) override { mChildren.RenderTime(keyTime, frameTime); }
    void EndRenderRange(int first, int last) override;
    bool ValueTime(double) const override { return mValue; }

private:
    cParameterChildren mChildren;
    bool mDisclosed = true;
};

class cParameterGroupEnum : public cSimpleParameter<int> {
public:
    cParameterGroupEnum(cFilter* filter, cWString const& name, int value, eDisplay display, cWString const& help);

    void AddParameter(cParameter* child) { mChildren.Add(mFilter, child); }
    cArrayPtr<cParameter>& Parameters() { return mChildren.List(); }
    int ParameterCount() const { return mChildren.Count(); }
    cParameter* Parameter(int index) const { return mChildren.At(index); }
    bool Disclosed() const { return mDisclosed; }
    void Disclosed(bool on) { mDisclosed = on; }
    // The chosen child; null when the value is not a child's index.
    cParameter* CurrentParameter() const;

    using cSimpleParameter<int>::Value;
    int KeysStateKButton() override;
    int KeysStateValue() override { return mKeyState; }
    bool IsKeyToLeft() const override { return mChildren.AnyKeyToLeft(); }
    bool IsKeyToRight() const override { return mChildren.AnyKeyToRight(); }
    double FindKeyToLeft() const override { return mChildren.KeyToLeft(); }
    double FindKeyToRight() const override { return mChildren.KeyToRight(); }
    bool IsGroup() const override { return true; }
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void MakeKeys(cArray<int>) override {}
    void KeysChanged() override { mChildren.KeysChanged(); }
    void CreateKey() override;
    void ValueKey() override { mChildren.ValueKeys(); }
    void DeleteKey() override;
    int KeyCount() const override { return mChildren.KeyCount(true); }
    void BeginRenderRange(int first, int last) override { mChildren.BeginRenderRange(first, last); }
    void RenderTime(double keyTime, double frameTime) override { mChildren.RenderTime(keyTime, frameTime); }
    void EndRenderRange(int first, int last) override { mChildren.EndRenderRange(first, last); }
    int ValueTime(double) const override { return mValue; }

private:
    cParameterChildren mChildren;
    bool mDisclosed = true;
};

// The key button of a static parameter that keys the channels beneath it:
// makes a key on all of them, or deletes the one here.
int GroupKeyButton(cParameter* group, int& state);

} // namespace nFilterStack
