// What the emitter and particle-type arrays share: elements named by the
// array's counter, their names saved under "<prefix><i>-Name", and the canvas
// handles rebuilt around a deletion.
#pragma once

#include "filterstack/parametergrouparray.h"

namespace nFilterStack {

class cParticleElementArray : public cParameterGroupArray {
public:
    using cParameterGroupArray::cParameterGroupArray;

    // The base's load, then each element's name from prefix + "<i>-Name" where present.
    [[nodiscard]] bool Load(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    // Each element's name under prefix + "<i>-Name", then the base's save.
    [[nodiscard]] bool Save(cFileConfig* config, cWString const& section, cWString const& prefix) override;
    void DeleteCurrentParameter() override;
    // Every element goes; numbering starts again at 1.
    void DeleteAllParameters() override;

    int Counter() const { return mCounter; }
    void Counter(int n) { mCounter = n; }

protected:
    // The number of the next element; the counter moves on.
    int NextNumber() { return mCounter++; }
    // Removes (before) or places (after) the Particles filter's handles when it has a canvas.
    void RebuildHandles(bool before) const;

    cArray<cWString> mTypeNames;

private:
    int mCounter = 1;
};

} // namespace nFilterStack
