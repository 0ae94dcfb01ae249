// A parameter whose value is kept in N channels of its key list, one number
// each (a quaternion's four components, a range's four limits, a levels
// mapping's eight points): the channels made, written and keyed together, and
// read back at the current position or at a time. C is the channels' number
// type (double or int); the concrete class names each channel, gives its
// number of a value and reads the channels into a value its own way.
#pragma once

#include "filterstack/channelaccess.h"
#include "filterstack/simpleparameter.h"

namespace nFilterStack {

namespace nChannel {

inline void Add(KeyList* l, int id, char const* name, double v)
{
    AddDouble(l, id, name, v);
}
inline void Add(KeyList* l, int id, char const* name, int v)
{
    AddInt(l, id, name, v);
}
inline void Set(KeyList* l, int id, double v, bool key)
{
    SetDouble(l, id, v, key);
}
inline void Set(KeyList* l, int id, int v, bool key)
{
    SetInt(l, id, v, key);
}
// At the current position, or at a time when atTime; false, v untouched, without a channel.
inline bool Get(KeyList* l, int id, bool atTime, double time, double& v)
{
    return atTime ? GetDoubleAt(l, id, time, v) : GetDouble(l, id, v);
}
inline bool Get(KeyList* l, int id, bool atTime, double time, int& v)
{
    return atTime ? GetIntAt(l, id, time, v) : GetInt(l, id, v);
}

} // namespace nChannel

template <class T, class C, int N>
class cChannelParameter : public cSimpleParameter<T> {
public:
    // The first channel takes keyId, the others none.
    cChannelParameter(cFilter* filter, cWString const& name, T const& value, cParameter::eType type, bool isStatic,
                      int keyId, cParameter::eDisplay display, cWString const& help, T const& step)
        : cSimpleParameter<T>(filter, name, value, type, isStatic, keyId, display, help, cWString(), step)
    {
        this->AppendKeyID(keyId, 0);
        for (int i = 1; i < N; ++i)
            this->AppendKeyID(0, 0);
    }

    void MakeKeys(cArray<int> ids) override
    {
        this->mKeyIDs = ids;
        KeyList* l = this->Keys();
        cKeysLocked locked(l);
        for (int i = 0; i < N; ++i)
            nChannel::Add(l, Channel(i), ChannelName(i), Number(this->mValue, i));
    }

    void CreateKey() override
    {
        if (this->mStatic)
            return;
        KeyList* l = this->Keys();
        {
            cKeysLocked locked(l);
            for (int i = 0; i < N; ++i)
                nChannel::Set(l, Channel(i), Number(this->mValue, i), true);
        }
        this->mKeyState = cParameter::kKeyHere;
        this->CallUpdateGUICB(cParameter::eKeysChanged);
    }

    void ValueKey() override
    {
        if (this->mStatic) {
            this->CallUpdateGUICB(cParameter::eValueChanged);
            this->ValueChanged();
            return;
        }
        KeyList* l = this->Keys();
        cKeysLocked locked(l);
        for (int i = 0; i < N; ++i)
            nChannel::Set(l, Channel(i), Number(this->mValue, i), false);
    }

    void KeysChanged() override
    {
        if (this->mStatic)
            return;
        cParameter::KeysChanged();
        Read(0.0, false, this->mValue);
        this->CallUpdateGUICB(cParameter::eValueChanged);
        this->ValueChanged();
    }

    void RenderTime(double keyTime, double) override
    {
        if (!this->mStatic)
            Read(keyTime, true, this->mValue);
    }

    T ValueTime(double time) const override
    {
        T v = this->mValue;
        if (!this->mStatic)
            Read(time, true, v);
        return v;
    }

protected:
    int Channel(int i) const { return i < this->mKeyIDs.Count() ? this->mKeyIDs[i] : 0; }
    // Channel i's value at the current position, or at a time when atTime;
    // false, v untouched, without the channel.
    bool Get(int i, bool atTime, double time, C& v) const
    {
        return nChannel::Get(this->Keys(), Channel(i), atTime, time, v);
    }

    virtual char const* ChannelName(int i) const = 0;
    // Channel i's number of a value.
    virtual C Number(T const& value, int i) const = 0;
    // The channels into value, at the current position or at a time when atTime.
    virtual void Read(double time, bool atTime, T& value) const = 0;
};

} // namespace nFilterStack
