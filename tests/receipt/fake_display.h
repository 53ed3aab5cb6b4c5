#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace receipt_test {

// How a fake X display treats the connections it takes.
enum class DisplayConduct {
    // Takes each connection and never writes a byte: a frozen server, or a
    // forwarded display whose far end is gone.
    Silent,
    // Answers each connection's opening handshake, then closes it.
    ClosesAfterHandshake,
    // Serves one connection (an empty reply to each request, enough for a
    // client to open the display) and refuses the next one in its handshake,
    // in turn: a display that answers a first look and then refuses.
    RefusesEverySecondConnection,
};

enum class DisplayTransport { UnixSocket, Tcp };

// A fake X display on this machine for the length of a test: DISPLAY set to
// name() reaches it. Its number is reserved with the lock file that X
// servers use, so no other server takes it meanwhile.
class FakeDisplay {
public:
    FakeDisplay(DisplayTransport transport, DisplayConduct conduct);
    ~FakeDisplay();
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;

    const std::string& name() const { return name_; }
    // Connections taken so far.
    int connections() const { return accepted_; }

private:
    void acceptConnections();
    void serve(int connection, int ordinal);

    DisplayConduct conduct_;
    std::string name_, lockFile_, socketFile_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};  // written once to end every thread
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::vector<int> open_;  // connections, closed at the end
    std::vector<std::thread> servers_;
    std::thread acceptor_;
};

}  // namespace receipt_test
