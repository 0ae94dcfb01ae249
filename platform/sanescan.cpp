#include "platform/sanescan.h"

#include "core/fileutils.h"
#include "platform/fastsavedir.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char kSnmpDir[] = "SNMP_PERSISTENT_DIR";

// The network backends' SNMP library keeps state files in its persistent
// folder (a system folder by default): while SANE runs it is a private folder
// of the program's temporary folder, removed with what it holds at the end.
// A folder the user chose is left to them.
class cSnmpFolder {
public:
    cSnmpFolder()
    {
        if (std::getenv(kSnmpDir))
            return;
        std::string path = std::string(FastSaveDir()) + "velmora-snmp-XXXXXX";
        if (!mkdtemp(path.data()))
            return;
        mPath = path;
        setenv(kSnmpDir, mPath.c_str(), 1);
    }
    ~cSnmpFolder()
    {
        if (mPath.empty())
            return;
        unsetenv(kSnmpDir);
        nOS::nFileUtils::Remove(mPath.c_str(), true);
    }
    cSnmpFolder(cSnmpFolder const&) = delete;
    cSnmpFolder& operator=(cSnmpFolder const&) = delete;

private:
    std::string mPath;
};

// SANE is started for one use and ended with it.
class cSaneSession {
public:
    cSaneSession() { mOk = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~cSaneSession()
    {
        if (mOk)
            sane_exit();
    }
    cSaneSession(cSaneSession const&) = delete;
    cSaneSession& operator=(cSaneSession const&) = delete;
    bool Ok() const { return mOk; }

private:
    cSnmpFolder mSnmp; // made before SANE starts, removed after it ended
    bool mOk = false;
};

Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// The whole frame read into a new block; null when it fails or is not a form
// read here (one-pass grey or colour of 1, 8 or 16 bits).
RGBABlock* ReadPicture(SANE_Handle handle)
{
    SANE_Parameters p{};
    if (sane_get_parameters(handle, &p) != SANE_STATUS_GOOD || !p.last_frame)
        return nullptr;
    bool const colour = p.format == SANE_FRAME_RGB;
    if (!colour && p.format != SANE_FRAME_GRAY)
        return nullptr;
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return nullptr;
    if (p.depth == 1 && colour)
        return nullptr;
    int const w = p.pixels_per_line;
    int const h = p.lines;
    long const bpl = p.bytes_per_line;
    long const need = p.depth == 1 ? (long(w) + 7) / 8 : long(w) * (colour ? 3 : 1) * (p.depth / 8);
    if (w < 1 || h < 1 || bpl < need || h > 1000000)
        return nullptr;
    // The device says the size: the allocator of outside sizes holds it to the budget.
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> block(AllocOutsideBlock(w, h), rgbablock_free);
    if (!block) {
        WarnOutsideSize(w, h);
        return nullptr;
    }
    std::unique_ptr<unsigned char[]> row(new unsigned char[std::size_t(bpl)]);
    for (int y = 0; y < h; ++y) {
        long got = 0;
        while (got < bpl) {
            SANE_Int n = 0;
            SANE_Status s = sane_read(handle, row.get() + got, SANE_Int(bpl - got), &n);
            if (s != SANE_STATUS_GOOD || n <= 0)
                return nullptr;
            got += n;
        }
        Pixel* out = block->pixels + std::size_t(y) * std::size_t(w);
        unsigned char const* in = row.get();
        for (int x = 0; x < w; ++x) {
            if (p.depth == 1) {
                unsigned v = (in[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255; // 1 is black
                out[x] = Opaque(v, v, v);
            } else {
                int const step = p.depth / 8; // high byte first
                int const at = (colour ? 3 * x : x) * step;
                if (colour)
                    out[x] = Opaque(in[at], in[at + step], in[at + 2 * step]);
                else
                    out[x] = Opaque(in[at], in[at], in[at]);
            }
        }
    }
    return block.release();
}

bool HasFeeder(SANE_Handle handle)
{
    for (SANE_Int i = 1;; ++i) {
        SANE_Option_Descriptor const* d = sane_get_option_descriptor(handle, i);
        if (!d)
            return false;
        if (d->name && std::strcmp(d->name, SANE_NAME_SCAN_SOURCE) == 0 && d->type == SANE_TYPE_STRING && d->size > 0) {
            std::unique_ptr<char[]> value(new char[std::size_t(d->size)]());
            if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, value.get(), nullptr) != SANE_STATUS_GOOD)
                return false;
            value[std::size_t(d->size) - 1] = 0;
            return std::strstr(value.get(), "ADF") || std::strstr(value.get(), "Feeder");
        }
    }
}

} // namespace

std::vector<cScanDevice> SaneDevices()
{
    std::vector<cScanDevice> found;
    cSaneSession session;
    if (!session.Ok())
        return found;
    SANE_Device const** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (int i = 0; list[i]; ++i) {
        SANE_Device const* d = list[i];
        std::string label = std::string(d->vendor ? d->vendor : "") + " " + (d->model ? d->model : "");
        found.push_back({d->name ? d->name : "", label});
    }
    return found;
}

int SaneScan(std::string const& device, std::function<void(RGBABlock const*, int)> const& take)
{
    cSaneSession session;
    if (!session.Ok())
        return -1;
    SANE_Handle handle = nullptr;
    if (sane_open(device.c_str(), &handle) != SANE_STATUS_GOOD || !handle)
        return -1;
    bool const feeder = HasFeeder(handle);
    int handed = 0;
    for (int index = 0; index < 10000; ++index) {
        SANE_Status s = sane_start(handle);
        if (s != SANE_STATUS_GOOD) {
            sane_cancel(handle);
            break;
        }
        RGBABlock* picture = ReadPicture(handle);
        sane_cancel(handle);
        if (picture) {
            take(picture, index);
            rgbablock_free(picture);
            ++handed;
        }
        if (!feeder)
            break;
    }
    sane_close(handle);
    return handed;
}
