#include "tests/receipt/fake_display.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace receipt_test {
namespace {

// The X protocol's bytes, little-endian as the clients on this machine send
// and expect them.
void Put8(std::string& bytes, unsigned value) { bytes.push_back(static_cast<char>(value & 0xff)); }
void Put16(std::string& bytes, unsigned value) {
    Put8(bytes, value);
    Put8(bytes, value >> 8);
}
void Put32(std::string& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xffff);
    Put16(bytes, value >> 16);
}
unsigned Get16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }
std::size_t Padded(std::size_t length) { return (length + 3) & ~std::size_t{3}; }

// The reply to a connection's opening: one 640x480 screen of depth 24 with
// one true-colour visual.
std::string AcceptedHandshake() {
    const std::string vendor = "fake";
    std::string body;
    Put32(body, 1);           // release
    Put32(body, 0x00200000);  // resource id base
    Put32(body, 0x001fffff);  // resource id mask
    Put32(body, 0);           // motion buffer size
    Put16(body, static_cast<unsigned>(vendor.size()));
    Put16(body, 0xffff);  // maximum request length
    Put8(body, 1);        // screens
    Put8(body, 1);        // pixmap formats
    Put8(body, 0);        // image byte order: least significant first
    Put8(body, 0);        // bitmap bit order
    Put8(body, 32);       // bitmap scanline unit
    Put8(body, 32);       // bitmap scanline pad
    Put8(body, 8);        // min keycode
    Put8(body, 255);      // max keycode
    Put32(body, 0);
    body += vendor;
    body.append(Padded(vendor.size()) - vendor.size(), '\0');
    // The pixmap format: depth 24, 32 bits per pixel, scanline pad 32.
    Put8(body, 24);
    Put8(body, 32);
    Put8(body, 32);
    body.append(5, '\0');
    // The screen.
    Put32(body, 0x100);  // root window
    Put32(body, 0x20);   // default colormap
    Put32(body, 0xffffff);
    Put32(body, 0);
    Put32(body, 0);  // current input masks
    Put16(body, 640);
    Put16(body, 480);
    Put16(body, 170);
    Put16(body, 130);
    Put16(body, 1);
    Put16(body, 1);
    Put32(body, 0x21);  // root visual
    Put8(body, 0);      // backing stores
    Put8(body, 0);      // save unders
    Put8(body, 24);     // root depth
    Put8(body, 1);      // depths
    Put8(body, 24);
    Put8(body, 0);
    Put16(body, 1);  // visuals
    Put32(body, 0);
    Put32(body, 0x21);
    Put8(body, 4);  // TrueColor
    Put8(body, 8);
    Put16(body, 256);
    Put32(body, 0xff0000);
    Put32(body, 0x00ff00);
    Put32(body, 0x0000ff);
    Put32(body, 0);
    std::string reply;
    Put8(reply, 1);  // success
    Put8(reply, 0);
    Put16(reply, 11);
    Put16(reply, 0);
    Put16(reply, static_cast<unsigned>(body.size() / 4));
    return reply + body;
}

std::string RefusedHandshake() {
    const std::string reason = "refused";
    std::string reply;
    Put8(reply, 0);  // failed
    Put8(reply, static_cast<unsigned>(reason.size()));
    Put16(reply, 11);
    Put16(reply, 0);
    Put16(reply, static_cast<unsigned>(Padded(reason.size()) / 4));
    reply += reason;
    reply.append(Padded(reason.size()) - reason.size(), '\0');
    return reply;
}

// Exactly `length` bytes from `fd` (into `into`, when given); false at the
// end of the connection or once `stop` is readable.
bool ReadExactly(int fd, int stop, std::size_t length, unsigned char* into = nullptr) {
    unsigned char scrap[256];
    while (length > 0) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (watched[1].revents) return false;
        const std::size_t wanted = into ? length : std::min(length, sizeof scrap);
        const ssize_t got = ::read(fd, into ? into : scrap, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        length -= static_cast<std::size_t>(got);
        if (into) into += got;
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Whether the process named in a display's lock file still runs; a test
// killed midway leaves its lock behind.
bool HolderRuns(const std::string& lock) {
    std::FILE* file = std::fopen(lock.c_str(), "r");
    if (!file) return true;
    int pid = 0;
    const bool read = std::fscanf(file, "%d", &pid) == 1;
    std::fclose(file);
    return !read || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// A listening socket for display `number`, or -1 when its place is taken.
int Listen(DisplayTransport transport, int number, std::string& socketFile) {
    int fd = -1;
    if (transport == DisplayTransport::UnixSocket) {
        if (::mkdir("/tmp/.X11-unix", 01777) == 0) ::chmod("/tmp/.X11-unix", 01777);
        socketFile = "/tmp/.X11-unix/X" + std::to_string(number);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketFile.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            socketFile.clear();
            ::close(fd);
            return -1;
        }
    } else {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
    }
    ::listen(fd, 16);
    return fd;
}

}  // namespace

FakeDisplay::FakeDisplay(DisplayTransport transport, DisplayConduct conduct) : conduct_(conduct) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Below 99, where xvfb-run -a starts looking for a free number.
    for (int number = 50; number < 99 && listener_ < 0; ++number) {
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (fd < 0 && errno == EEXIST && !HolderRuns(lock)) {
            ::unlink(lock.c_str());
            fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        }
        if (fd < 0) continue;
        ::dprintf(fd, "%10d\n", static_cast<int>(::getpid()));
        ::close(fd);
        listener_ = Listen(transport, number, socketFile_);
        if (listener_ < 0) {
            ::unlink(lock.c_str());
            continue;
        }
        lockFile_ = lock;
        name_ = (transport == DisplayTransport::Tcp ? "127.0.0.1:" : ":") + std::to_string(number);
    }
    if (listener_ < 0) throw std::runtime_error("no free display number for a fake display");
    acceptor_ = std::thread(&FakeDisplay::acceptConnections, this);
}

FakeDisplay::~FakeDisplay() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t stopped = ::write(stop_[1], &byte, 1);
    acceptor_.join();
    for (std::thread& server : servers_) server.join();
    for (int connection : open_) ::close(connection);
    ::close(listener_);
    if (!socketFile_.empty()) ::unlink(socketFile_.c_str());
    ::unlink(lockFile_.c_str());
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void FakeDisplay::acceptConnections() {
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents) return;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        const int ordinal = ++accepted_;
        std::lock_guard<std::mutex> hold(mutex_);
        open_.push_back(connection);
        // A silent display keeps the connection open and never reads it.
        if (conduct_ != DisplayConduct::Silent)
            servers_.emplace_back(&FakeDisplay::serve, this, connection, ordinal);
    }
}

void FakeDisplay::serve(int connection, int ordinal) {
    // The opening: byte order, protocol version, then the authorization's
    // name and data, each padded to four bytes.
    unsigned char opening[12];
    if (!ReadExactly(connection, stop_[0], sizeof opening, opening)) return;
    if (!ReadExactly(connection, stop_[0], Padded(Get16(opening + 6)) + Padded(Get16(opening + 8)))) return;
    const bool serves = conduct_ == DisplayConduct::RefusesEverySecondConnection && ordinal % 2 == 1;
    if (conduct_ == DisplayConduct::RefusesEverySecondConnection && !serves) {
        WriteAll(connection, RefusedHandshake());
        ::shutdown(connection, SHUT_RDWR);
        return;
    }
    if (!WriteAll(connection, AcceptedHandshake()) || !serves) {
        ::shutdown(connection, SHUT_RDWR);
        return;
    }
    // Every request gets an empty reply under its sequence number: no
    // extension is there, no property is set.
    for (unsigned sequence = 1;; ++sequence) {
        unsigned char request[4];
        if (!ReadExactly(connection, stop_[0], sizeof request, request)) return;
        const std::size_t length = Get16(request + 2) * 4u;
        if (length < sizeof request || !ReadExactly(connection, stop_[0], length - sizeof request)) return;
        std::string reply;
        Put8(reply, 1);
        Put8(reply, 0);
        Put16(reply, sequence & 0xffff);
        reply.append(28, '\0');
        if (!WriteAll(connection, reply)) return;
    }
}

}  // namespace receipt_test
