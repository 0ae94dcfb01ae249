// A numbered list of images with a hot spot for the sprite-drawing filters:
// the images of a footage file, the composite frames of an open project, or a
// built-in soft round spot. Copies share one opened sequence and one cached
// image through a counted record, so copying a value does not reopen its file.
#pragma once

#include "core/array.h"
#include "core/filesystempath.h"
#include "core/point3d.h"
#include "core/wstring.h"

class cFileConfig;
class PopTool;
struct RGBABlock;

class cSequenceSource {
public:
    enum eSrcType : int { kSpot = 0, kFile = 7, kProjectAt = 2001 };
    enum eHandleType : int {
        kCentre = 0,
        kTopLeft = 1,
        kTopRight = 2,
        kBottomRight = 3,
        kBottomLeft = 4,
        kByHand = 5,
        kLeftMiddle = 6,
        kRightMiddle = 7,
        kTopMiddle = 8,
        kBottomMiddle = 9,
    };

    cSequenceSource();
    cSequenceSource(cSequenceSource const& other);
    cSequenceSource& operator=(cSequenceSource const& other);
    virtual ~cSequenceSource();

    // Sets the source and opens it; 1.
    int Type(eSrcType type, int projectId, int layerId, cWString const& fileName, bool force);
    // Selects the open project of a popup id; 0 when the user declined.
    int Type(int type, bool force);
    int Type() const { return mType; }
    void HandleType(eHandleType type);
    eHandleType HandleType() const { return mHandleType; }
    // Moves the hot spot by hand (kept while the handle type is kByHand).
    void Handle(cPoint3D const& spot) { mHandle = spot; }
    cPoint3D Handle() const { return mHandle; }
    // A folder where a footage file is looked for when its stored name does not exist.
    void AddPath(cFileSystemPath const& folder);
    cWString FindFile() const;
    void OpenSequence();
    // Image index (clamped), owned by the shared record and valid until the
    // next read through any value sharing it.
    RGBABlock* GetImage(int index) const;
    int ImageCount() const;
    int Width() const;
    int Height() const;
    double FrameRate() const;
    double PixelAspect() const;
    cWString const& Name() const { return mName; }
    cWString const& FileName() const { return mFileName; }
    int ProjectID() const { return mProjectID; }
    int LayerID() const { return mLayerID; }
    void DoName();
    PopTool* DoPopup(int current);

    void Save(cFileConfig* config, cWString const& section, cWString const& prefix) const;
    void Load(cFileConfig* config, cWString const& section, cWString const& prefix);

    struct cRecord;

private:
    void Release();

    cWString mName;
    int mType = kSpot;
    int mProjectID = 0;
    int mLayerID = 0;
    cWString mFileName;
    cRecord* mRecord = nullptr;
    eHandleType mHandleType = kCentre;
    cPoint3D mHandle{32, 32, 0};
    cArray<cFileSystemPath> mSearch;
};
