// What a movie file holds, as the registered movie formats describe it: its
// video and sound tracks with their sizes, durations, rates and sample
// layouts. A producer fills each object through its setters and then freezes
// it; a file information that is not frozen means the file could not be read.
#pragma once

#include "core/filesystempath.h"

#include <cstdint>
#include <vector>

namespace nFileFormat {

// Four-character codes: the four bytes, most significant first.
constexpr std::uint32_t FourCC(char const (&c)[5])
{
    // The array of five is four characters and the terminator, so a literal of another length does
    // not compile. The cast to uint8_t keeps a signed char from spreading its sign over the other
    // bytes. "RGB " gives 0x52474220.
    return std::uint32_t(std::uint8_t(c[0])) << 24 | std::uint32_t(std::uint8_t(c[1])) << 16
           | std::uint32_t(std::uint8_t(c[2])) << 8 | std::uint32_t(std::uint8_t(c[3]));
}

enum eComponentMode : std::uint32_t { kLinear = FourCC("lin ") };
enum eComponentType : std::uint32_t { kInteger = FourCC("int ") };
enum eAlphaMode : std::uint32_t { kNoAlpha = FourCC("NONE"), kAlpha = FourCC("alfa") };
enum eColorEncoding : std::uint32_t { kRGB = FourCC("RGB ") };
enum eColorMode : std::uint32_t { kDirect = FourCC("drct") };
enum eSamplingMode : std::int32_t { kRegular = 0 };
using eChannelMode = eComponentMode;
using eChannelType = eComponentType;

// Setter and getter share a name, and the argument decides which one is called. An object nobody
// filled reads as zero components of zero bits without alpha.
class cColorSpace {
public:
    void ComponentCount(int n) { mComponents = n; }
    void BitsPerComponent(int n) { mBits = n; }
    void ComponentMode(eComponentMode m) { mComponentMode = m; }
    void ComponentType(eComponentType t) { mComponentType = t; }
    void AlphaMode(eAlphaMode m) { mAlphaMode = m; }
    void ColorEncoding(eColorEncoding e) { mEncoding = e; }
    void ColorMode(eColorMode m) { mColorMode = m; }
    // Raises the flag and nothing more: the setters do not look at it, so filling has to be
    // finished by then.
    void Freeze() { mFrozen = true; }

    bool Freezed() const { return mFrozen; }
    int ComponentCount() const { return mComponents; }
    int BitsPerComponent() const { return mBits; }
    eAlphaMode AlphaMode() const { return mAlphaMode; }

private:
    bool mFrozen = false;
    int mComponents = 0;
    int mBits = 0;
    eComponentMode mComponentMode = kLinear;
    eComponentType mComponentType = kInteger;
    eAlphaMode mAlphaMode = kNoAlpha;
    eColorEncoding mEncoding = kRGB;
    eColorMode mColorMode = kDirect;
};

// No field is derived from another: for 50 images at 25 a second the producer must also set the
// duration of 2.0 itself.
class cVideoTrackInfo {
public:
    void TimeSamplingMode(eSamplingMode m) { mTimeSampling = m; }
    void Duration(double seconds) { mDuration = seconds; }
    void FrameRate(double rate) { mRate = rate; }
    void ImageCount(int n) { mCount = n; }
    void SpaceSamplingMode(eSamplingMode m) { mSpaceSampling = m; }
    void Width(int w) { mWidth = w; }
    void Height(int h) { mHeight = h; }
    void WidthHeightRatio(double r) { mRatio = r; }
    void PixelAspectRatio(double r) { mAspect = r; }
    // Stores a copy, frozen flag included, so the space is filled and frozen before it is handed
    // over. Later changes to the original do not reach the track.
    void ColorSpace(cColorSpace const& space) { mSpace = space; }
    void Freeze() { mFrozen = true; }

    bool Freezed() const { return mFrozen; }
    double Duration() const { return mDuration; }
    double FrameRate() const { return mRate; }
    int ImageCount() const { return mCount; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    cColorSpace const& ColorSpace() const { return mSpace; }

private:
    bool mFrozen = false;
    eSamplingMode mTimeSampling = kRegular;
    double mDuration = 0.0;
    double mRate = 0.0;
    int mCount = 0;
    eSamplingMode mSpaceSampling = kRegular;
    int mWidth = 0, mHeight = 0;
    // Stays 1.0 until set, whatever the width and height are; the same holds for the pixel aspect
    // below.
    double mRatio = 1.0;
    double mAspect = 1.0;
    cColorSpace mSpace;
};

// Mode and type are the colour enums under alias names, so kLinear and kInteger serve sound as
// well.
class cAudioSpace {
public:
    void ChannelCount(int n) { mChannels = n; }
    void BitsPerChannel(int n) { mBits = n; }
    void ChannelMode(eChannelMode m) { mMode = m; }
    void ChannelType(eChannelType t) { mType = t; }
    void Freeze() { mFrozen = true; }

    int ChannelCount() const { return mChannels; }
    int BitsPerChannel() const { return mBits; }

private:
    bool mFrozen = false;
    int mChannels = 0, mBits = 0;
    eChannelMode mMode = kLinear;
    eChannelType mType = kInteger;
};

class cAudioTrackInfo {
public:
    void TimeSamplingMode(eSamplingMode m) { mTimeSampling = m; }
    void Duration(double seconds) { mDuration = seconds; }
    void AudioSpace(cAudioSpace const& space) { mSpace = space; }
    void Freeze() { mFrozen = true; }

    double Duration() const { return mDuration; }
    cAudioSpace const& AudioSpace() const { return mSpace; }

private:
    bool mFrozen = false;
    eSamplingMode mTimeSampling = kRegular;
    double mDuration = 0.0;
    cAudioSpace mSpace;
};

// Starts out unfrozen, so a format that fails to read a file can return a fresh object. Callers
// test Freezed() before they use the tracks.
class cFileInfo {
public:
    cFileInfo()
    {
        // Reserves room only: the track counts stay 0, and a third track simply makes the vector
        // grow.
        mVideo.reserve(2);
        mAudio.reserve(2);
    }

    // Growing may move the stored tracks, so a reference obtained from VideoTrackInfo must not be
    // kept across a later add. The audio list behaves the same way.
    void AddVideoTrackInfo(cVideoTrackInfo const& info) { mVideo.push_back(info); }
    void AddAudioTrackInfo(cAudioTrackInfo const& info) { mAudio.push_back(info); }
    void Freeze() { mFrozen = true; }

    bool Freezed() const { return mFrozen; }
    int VideoTrackCount() const { return int(mVideo.size()); }
    int AudioTrackCount() const { return int(mAudio.size()); }
    // The index is not checked: it must lie between 0 and VideoTrackCount() - 1, so a file without
    // video has no valid index.
    cVideoTrackInfo const& VideoTrackInfo(int index) const { return mVideo[std::size_t(index)]; }
    cAudioTrackInfo const& AudioTrackInfo(int index) const { return mAudio[std::size_t(index)]; }
    cFileSystemPath const& Path() const { return mPath; }

private:
    bool mFrozen = false;
    cFileSystemPath mPath;
    std::vector<cVideoTrackInfo> mVideo;
    std::vector<cAudioTrackInfo> mAudio;
};

} // namespace nFileFormat
