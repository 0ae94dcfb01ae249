// A parameter holding one value of type T: the value, a copy kept across a
// render of a frame range, and the step widgets use. The concrete class writes
// the value to and reads it from its channels.
#pragma once

#include "filterstack/filter.h"
#include "filterstack/parameter.h"

namespace nFilterStack {

template <class T>
class cSimpleParameter : public cParameter {
public:
    cSimpleParameter(cFilter* filter, cWString const& name, T value, eType type, bool isStatic, int keyId,
                     eDisplay display, cWString const& help, cWString const& unit, T step)
        : cParameter(filter, name, type, isStatic, keyId, display, help, unit), mValue(value), mSavedValue(value),
          mStep(step)
    {
    }

    void BeginRenderRange(int, int) override { mSavedValue = mValue; }
    void EndRenderRange(int, int) override
    {
        mValue = mSavedValue;
        CallUpdateGUICB(eValueChanged);
    }

    // The value at another time; the current value unless the class is keyed.
    virtual T ValueTime(double) const { return mValue; }
    virtual T Value() const { return mValue; }
    virtual T* ValuePtr() { return &mValue; }
    virtual T const* ValuePtr() const { return &mValue; }

    // From program code: clamp, write to the channels, read back, key when keyed,
    // then tell the widget and the value listener.
    virtual void Value(T v)
    {
        AdjustValue(v);
        mValue = v;
        LockRefresh();
        ValueKey();
        UnlockRefresh();
        KeysChanged();
        KeysStateValue();
        if (!mStatic) {
            CallUpdateGUICB(eValueChanged);
            ValueChanged();
        }
    }
    // From the widget, which shows the value already: the filter is told instead.
    virtual void ValueGUI(T v)
    {
        LockRefresh();
        AdjustValue(v);
        mValue = v;
        ValueKey();
        KeysChanged();
        KeysStateValue();
        cParameter::KeysChanged();
        ValueChanged();
        if (mFilter)
            mFilter->ParameterChangedCB(this);
        UnlockRefresh();
    }
    virtual bool IsValueOK(T) const { return true; }
    // Brings a value into the parameter's range; false when it had to change it.
    virtual bool AdjustValue(T&) const { return true; }
    virtual T Step() const { return mStep; }

protected:
    T mValue;
    T mSavedValue;
    T mStep;
};

} // namespace nFilterStack
