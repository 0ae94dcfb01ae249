// The base of every stack filter: its names, the flags of its line in the
// stack panel, its parameters with the one key list that animates them, the
// time wrapper, the render buffer grab, and saving and loading in a section of
// a configuration file.
#pragma once

#include "core/array.h"
#include "core/auid.h"
#include "core/functor.h"
#include "core/wstring.h"

class cBin;
class cFileConfig;
class cFileSystemPath;
class cProfile;
struct KeyList;
struct RGBABlock;

namespace nFilterStack {

class cMetaContext;
class cParameter;
class cRenderContext;
class cStack;

class cFilter {
public:
    enum eGrabRenderBuffer : int { eGrabNone = 0, eGrabBefore = 1, eGrabAfter = 2, eGrabBoth = 3 };
    static constexpr int kKeyIDTypes = 20;

    // name: the registry name; localeName: the localised class name. With
    // automaticKeyIds the filter numbers its channels by key id type.
    cFilter(cStack* stack, cWString const& name, cWString const& localeName, bool automaticKeyIds);
    // Names, flags, the curve and the keys of other under a new identifier, without
    // parameters (the derived copy adds them); a detached copy is in no stack.
    cFilter(cFilter const& other, bool detached);
    virtual ~cFilter();
    cFilter& operator=(cFilter const&) = delete;

    virtual cFilter* Clone() const { return nullptr; }
    [[nodiscard]] virtual bool Save(cFileConfig* config, cFileSystemPath const& folder, cWString const& section);
    // False, and nothing changed, for a section of another class.
    [[nodiscard]] virtual bool Load(cFileConfig* config, cFileSystemPath const& folder, cWString const& section);
    virtual void ResetParameter(cParameter*) {}
    virtual void ResetAllValues();
    virtual void ParameterChangedCB(cParameter*) {}
    virtual bool IsInPlace() const = 0;
    virtual void BeginRenderRange(int first, int last);
    virtual void RenderTime(double time);
    virtual void EndRenderRange(int first, int last);
    // A filter implements at least one of the two; each default runs the other,
    // and a filter with neither copies its source.
    virtual void Render(RGBABlock* dst, cRenderContext const& context);
    virtual void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context);
    virtual void BufferBeforeRenderGrabbed(RGBABlock const*) {}
    virtual void BufferAfterRenderGrabbed(RGBABlock const*) {}
    virtual void RedrawPreview() {}
    // The filter's handles on the canvas (owned by the caller), or null.
    virtual cMetaContext* InstallMeta() { return nullptr; }
    virtual void MetaStart(cMetaContext* context) { mMeta = context; }
    virtual void MetaStop(cMetaContext*) { mMeta = nullptr; }
    virtual void MetaDraw(cMetaContext*) {}
    virtual cAuid ClassAUID() const = 0;
    virtual cAuid InstanceAUID() const { return mInstance; }
    virtual cAuid BinAUID() const = 0;
    virtual cFunctor0 CBBrowseObjects() { return cFunctor0(); }
    // Starts recording a stroke on the canvas; only a painting filter has one.
    virtual void StartStroke() {}

    // The preset bin of a filter class: "fsf/<name>" in the current
    // configuration's folder (no folder without a configuration).
    static cBin* NewFilterBin(cAuid const& binId, cWString const& name);

    // Takes the parameter (owned from now on) after making its channels.
    void AddParameter(cParameter* parameter);
    void MakeKeys(cParameter* parameter);
    cArrayPtr<cParameter> const& Parameters() const { return mParameters; }
    int ParameterCount() const { return mParameters.Count(); }
    cParameter* Parameter(int index) const { return mParameters[index]; }
    KeyList* Keys() const { return mKeys; }
    cStack* Stack() const { return mStack; }
    cWString const& Name() const { return mName; }
    cWString const& LocaleName() const { return mLocaleName; }
    cWString const& UserName() const { return mUserName; }
    void UserName(cWString const& name) { mUserName = name; }
    bool Active() const { return mActive; }
    void Active(bool on) { mActive = on; }
    bool Disclosed() const { return mDisclosed; }
    void Disclosed(bool on) { mDisclosed = on; }
    bool Selected() const { return mSelected; }
    void Selected(bool on) { mSelected = on; }
    bool TimeWrapperOn() const { return mTimeWrapper; }
    void TimeWrapperOn(bool on) { mTimeWrapper = on; }
    cProfile& TimeWrapperProfile() { return *mTimeWrapperProfile; }
    bool AutomaticKeyIDs() const { return mAutoKeyIDs; }
    void AutomaticKeyIDs(bool on) { mAutoKeyIDs = on; }
    cMetaContext* MetaContext() const { return mMeta; }

    // Out of its stack: the key list loses its owner and its notices.
    void PatchNotInStack();
    // Now a filter of another stack (one it was read into aside before).
    void MoveToStack(cStack* stack);

    // Time: a frame maps to a key time through the wrapper curve between the
    // first and the last key of the list. SetTime tells the time listener.
    void SetTime(double time);
    void TimeChangedCB(cFunctor1<double> const& cb) { mTimeChanged = cb; }
    void SetKeyTime(double keyTime);
    double WrapTime(double time) const;
    double ProfileTime(double time) const;
    // The whole frame whose key time is nearest (the earlier on a tie).
    double WrapKeyToImage(double keyTime) const;

    // Tells the parameters owning a channel (0: all) that its keys changed.
    void KeysChangedCB(int channel);

    void GrabRenderBuffer(eGrabRenderBuffer mode);
    void BufferBeforeRender(RGBABlock const* image);
    void BufferAfterRender(RGBABlock const* image);
    RGBABlock const* BufferBeforeRender() const { return mGrabBefore; }
    RGBABlock const* BufferAfterRender() const { return mGrabAfter; }

private:
    void AttachKeys();
    bool KeyRange(double& first, double& last) const;

    cStack* mStack;
    cWString mName;
    cWString mLocaleName;
    cWString mUserName;
    cArrayPtr<cParameter> mParameters;
    bool mActive = true;
    bool mDisclosed = true;
    bool mSelected = false;
    KeyList* mKeys = nullptr;
    bool mAutoKeyIDs;
    int mKeyIDCounters[kKeyIDTypes];
    cMetaContext* mMeta = nullptr;
    cAuid mInstance;
    eGrabRenderBuffer mGrabMode = eGrabNone;
    RGBABlock* mGrabBefore = nullptr;
    RGBABlock* mGrabAfter = nullptr;
    bool mTimeWrapper = false;
    cProfile* mTimeWrapperProfile;
    bool mInDefaultRender = false;
    cFunctor1<double> mTimeChanged;
};

} // namespace nFilterStack
