// One rotation angle of a 3D placement (heading, pitch or bank), in degrees and
// never wrapped: 725 is two whole turns and 5 degrees. The angle is one channel
// of doubles; the align flag is never keyed.
#pragma once

#include "filterstack/simpleparameter.h"

struct cRotationAlign {
    double angle = 0.0;
    bool align = false;
};

namespace nFilterStack {

class cParameterRotationHPB : public cSimpleParameter<cRotationAlign> {
public:
    cParameterRotationHPB(cFilter* filter, cWString const& name, cRotationAlign const& value, bool isStatic,
                          int keyId, eDisplay display, eType type, cWString const& help);

    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void KeysChanged() override;
    void CreateKey() override;
    void ValueKey() override;
    void RenderTime(double keyTime, double frameTime) override;
    cRotationAlign ValueTime(double time) const override;
    // While locked, interface writes keep the stored value but still key and notify.
    void ValueGUI(cRotationAlign v) override;
    bool Locked() const { return mLocked; }
    void Locked(bool on) { mLocked = on; }

protected:
    // The channel -base - 256 * n in place of the filter's number n.
    void MakeChannel(cArray<int> const& ids, int base);

private:
    bool mLocked = false;
};

class cParameterRotationH : public cParameterRotationHPB {
public:
    cParameterRotationH(cFilter* filter, cWString const& name, cRotationAlign const& value, bool isStatic, int keyId,
                        eDisplay display, cWString const& help);
    static int ChannelID(int n) { return -65541 - 256 * n; }
    void MakeKeys(cArray<int> ids) override { MakeChannel(ids, 65541); }
};

class cParameterRotationP : public cParameterRotationHPB {
public:
    cParameterRotationP(cFilter* filter, cWString const& name, cRotationAlign const& value, bool isStatic, int keyId,
                        eDisplay display, cWString const& help);
    static int ChannelID(int n) { return -65542 - 256 * n; }
    void MakeKeys(cArray<int> ids) override { MakeChannel(ids, 65542); }
};

class cParameterRotationB : public cParameterRotationHPB {
public:
    cParameterRotationB(cFilter* filter, cWString const& name, cRotationAlign const& value, bool isStatic, int keyId,
                        eDisplay display, cWString const& help);
    static int ChannelID(int n) { return -65543 - 256 * n; }
    void MakeKeys(cArray<int> ids) override { MakeChannel(ids, 65543); }
};

} // namespace nFilterStack
