/*
 * Collects the nodes in /dev whose names start with "video", then opens each one and asks its
 * driver whether it captures or outputs pictures. A node that cannot be opened or does not answer
 * is passed over silently, so the list may be empty.
 */
#include "platform/v4l2list.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

std::vector<cV4L2Entry> ListV4L2Devices(bool output)
{
    std::vector<std::string> paths;
    if (DIR* dir = opendir("/dev")) {
        while (dirent* e = readdir(dir))
            if (std::strncmp(e->d_name, "video", 5) == 0)
                paths.push_back(std::string("/dev/") + e->d_name);
        closedir(dir);
    }
    // Sorted as text: /dev/video10 comes before /dev/video2.
    std::sort(paths.begin(), paths.end());
    std::vector<cV4L2Entry> found;
    for (std::string const& path : paths) {
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability cap{};
        if (ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
            // The capabilities field covers the whole device, device_caps just this node; without
            // the choice, a node could be listed for what a sibling node does.
            std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
            std::uint32_t want = output ? V4L2_CAP_VIDEO_OUTPUT : V4L2_CAP_VIDEO_CAPTURE;
            if (caps & want) {
                char card[sizeof cap.card + 1] = {};
                std::memcpy(card, cap.card, sizeof cap.card);
                found.push_back({path, card[0] ? card : path});
            }
        }
        close(fd);
    }
    return found;
}
