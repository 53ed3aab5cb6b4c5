#include "platform/files/descriptor_room.h"

#include <fcntl.h>
#include <sys/resource.h>

namespace files {

namespace {

// Past this limit the room is not counted: no run holds that many files
// before it starts, and a count would cost a call for each.
constexpr long kCountedUpTo = 4096;

}  // namespace

DescriptorRoom RoomForDescriptors() {
    struct rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(kCountedUpTo))
        return {kCountedUpTo, kCountedUpTo};
    DescriptorRoom room{static_cast<long>(limit.rlim_cur), 0};
    // Counted without opening anything: each number under the limit that
    // names no open file is one more file the run may open.
    for (int fd = 0; fd < room.limit; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ++room.free;
    return room;
}

std::optional<std::string> TooFewDescriptors(const std::string& program, long needed) {
    const DescriptorRoom room = RoomForDescriptors();
    if (room.free >= needed) return std::nullopt;
    return program + " no puede iniciarse: el límite de archivos abiertos es " + std::to_string(room.limit) +
           " y solo quedan " + std::to_string(room.free) + " libres; necesita al menos " + std::to_string(needed) +
           ". Aumente el límite (ulimit -n) y vuelva a iniciarlo.";
}

}  // namespace files
