// Pictures from scanners and cameras through SANE.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RGBABlock;

struct cScanDevice {
    std::string name;  // SANE's device name, for SaneScan
    std::string label; // vendor and model, for the user
};

// The devices SANE finds (empty when there are none or SANE fails).
std::vector<cScanDevice> SaneDevices();

// Scans from a device: each picture, numbered from 0 in the order scanned, is
// handed to take (which does not keep the block); a picture that fails is
// skipped and leaves a gap in the numbering. A feeder is emptied; any other
// source gives one picture. The number of pictures handed on; -1 when the
// device cannot be opened.
int SaneScan(std::string const& device, std::function<void(RGBABlock const* picture, int index)> const& take);
