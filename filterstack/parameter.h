// The base of every animatable setting of a filter. A parameter keeps no keys
// of its own: each animated component is one channel of its filter's keyframe
// list, named by a key id; the first id is the main channel, whose keys give
// the key state shown on the parameter's key button.
#pragma once

#include "core/array.h"
#include "core/functor.h"
#include "core/wstring.h"

class cFileConfig;
struct KeyList;

namespace nFilterStack {

class cFilter;

class cParameter {
public:
    // The kind of parameter; the stack panel picks the widget by it.
    enum eType : int {
        eGroup = 0,
        eGroupBool = 1,
        eGroupEnum = 2,
        eGroupArray = 3,
        eInteger = 4,
        eDouble = 6,
        eDoubleVariation = 8,
        eBool = 9,
        eEnum = 10,
        eAngle = 11,
        eColor = 14,
        eColorAlpha = 15,
        ePoint2 = 16,
        ePoint3 = 17,
        eRotationH = 18,
        eRotationP = 19,
        eRotationB = 20,
        eImageSource = 23,
        eImageChannel = 24,
        eProfile = 25,
        eGradient = 26,
        eSeparator = 27,
        eStroke = 28,
        eFont = 29,
        eTimeCode = 30,
        eHistogram = 32,
        eSMHRange = 33,
        eColorChannelRange = 34,
        eColorRangePicker = 35,
        ePointGrid3 = 36,
        eSequenceSource = 37,
        ePreviewPanel = 38,
        eText = 40,
        eAction = 44,
        eQuaternion = 45,
        eConvolveMatrix = 46,
    };
    // The widget style; 0 the type's default, 1 hidden, the others per type.
    enum eDisplay : int {
        eDisplayDefault = 0,
        eDisplayHidden = 1,
        eDisplayGroupNoHeader = 2,
        eDisplayGroupEnumFlat = 3,
        eDisplayPercent = 5,
        eDisplaySlider = 6,
        eDisplayCheckBoxGroupEnum = 7,
        eDisplayTabsGroupEnum = 8,
        eDisplaySliderTemperature = 9,
        eDisplaySliderMagenta = 10,
        eDisplaySliderLuma = 11,
        eDisplaySliderRed = 12,
        eDisplaySliderGreen = 13,
        eDisplaySliderBlue = 14,
        eDisplaySliderAlpha = 15,
        eDisplayHistogramLuma = 16,
        eDisplayHistogramRed = 17,
        eDisplayHistogramGreen = 18,
        eDisplayHistogramBlue = 19,
        eDisplayHistogramAlpha = 20,
        eDisplayRangeRed = 21,
        eDisplayRangeGreen = 22,
        eDisplayRangeBlue = 23,
        eDisplayRangeDefault = 24,
        eDisplayRangeU = 25,
        eDisplayRangeV = 26,
        eDisplayRangeS = 27,
        eDisplayRangeH = 28,
        eDisplayRangeNone = 29,
        eDisplayRangeHWheel = 30,
        eDisplayGroupArrayFlat = 31,
        eDisplayVariationProfile = 32,
        eDisplayEnumIcons = 33,
        eDisplayEnumButtons = 34,
        eDisplaySequenceSourceFlat = 35,
        eDisplayActionMenu = 36,
        eDisplayActionButtons = 37,
        eDisplayActionIcons = 38,
        eDisplaySpreadSheetLetters = 39,
    };
    // Why the widget is told: 0 the value or the name changed, 1 a key was made or deleted.
    enum eUpdateGUIReason : int { eValueChanged = 0, eKeysChanged = 1 };

    // Key states.
    enum : int { kNoKey = 0, kKeysElsewhere = 1, kKeyHere = 2 };

    // Out-of-range answers of FindKeyToLeft and FindKeyToRight.
    static constexpr double kNoKeyLeft = -1000000000.0;
    static constexpr double kNoKeyRight = 1000000000.0;

    cParameter(cFilter* filter, cWString const& name, eType type, bool isStatic, int keyId, eDisplay display,
               cWString const& help, cWString const& unit);
    // Removes the parameter's channels from the filter's key list.
    virtual ~cParameter();
    cParameter(cParameter const&) = delete;
    cParameter& operator=(cParameter const&) = delete;

    virtual int KeysState() const { return mKeyState; }
    // The key button: makes a key at the current time, or deletes the one there.
    virtual int KeysStateKButton();
    // After every value change: a keyed parameter keys the new value.
    virtual int KeysStateValue();
    virtual bool IsKey() const;
    virtual bool IsKeyToLeft() const;
    virtual bool IsKeyToRight() const;
    virtual double FindKeyToLeft() const;
    virtual double FindKeyToRight() const;
    virtual void GoToKeyLeft();
    virtual void GoToKeyRight();
    virtual void GoToKeyTime(double time, bool select);
    virtual bool IsGroup() const { return false; }
    // The channels under prefix + "Key_<i>_", then KeysChanged; always true.
    [[nodiscard]] virtual bool Load(cFileConfig* config, cWString const& section, cWString const& prefix);
    // The channels and the name (prefix + "_MyName"); always true.
    [[nodiscard]] virtual bool Save(cFileConfig* config, cWString const& section, cWString const& prefix);
    // Adopts the ids given by the filter and makes the channels.
    virtual void MakeKeys(cArray<int> ids) = 0;
    // Recomputes the key state from the main channel.
    virtual void KeysChanged();
    virtual void CreateKey() {}
    // Writes the current value into the channels without making a key.
    virtual void ValueKey() = 0;
    // Deletes the key at the current time of every channel.
    virtual void DeleteKey();
    virtual int KeyCount() const;
    virtual cArray<double> KeyTimes(int keyId) const;
    virtual void BeginRenderRange(int first, int last) = 0;
    virtual void RenderTime(double keyTime, double frameTime) = 0;
    virtual void EndRenderRange(int first, int last) = 0;

    cFilter* Filter() const { return mFilter; }
    cWString const& Name() const { return mName; }
    // Renames the main channel too; tells the widget.
    void Name(cWString const& name);
    eType Type() const { return mType; }
    eDisplay Display() const { return mDisplay; }
    bool IsStatic() const { return mStatic; }
    cWString const& HelpString() const { return mHelp; }
    cWString const& UnitString() const { return mUnit; }
    cArray<int> KeyIDs() const { return mKeyIDs; }
    cArray<int> KeyIDTypes() const { return mKeyIDTypes; }
    // The main channel's id; 0 when there is none.
    int MainKeyID() const { return mKeyIDs.Count() > 0 ? mKeyIDs[0] : 0; }

    void SetUpdateGUICB(cFunctor1<eUpdateGUIReason> const& cb) { mUpdateGUI = cb; }
    void ResetUpdateGUICB() { mUpdateGUI = cFunctor1<eUpdateGUIReason>(); }
    void SetValueChangedCB(cFunctor0 const& cb) { mValueChanged = cb; }
    void CallUpdateGUICB(eUpdateGUIReason reason) { mUpdateGUI(reason); }
    // The refresh lock of the filter's stack, for a keyed parameter in a stack.
    void LockRefresh();
    void UnlockRefresh();

protected:
    // The filter's key list, or null.
    KeyList* Keys() const;
    void AppendKeyID(int id, int type)
    {
        mKeyIDs.Append(id);
        mKeyIDTypes.Append(type);
    }
    void ValueChanged() { mValueChanged(); }

    cFilter* mFilter;
    cWString mName;
    eType mType;
    bool mStatic;
    cArray<int> mKeyIDs;
    cArray<int> mKeyIDTypes;
    eDisplay mDisplay;
    int mKeyState = kNoKey;
    cFunctor0 mValueChanged;
    cFunctor1<eUpdateGUIReason> mUpdateGUI;
    cWString mHelp;
    cWString mUnit;
};

} // namespace nFilterStack
