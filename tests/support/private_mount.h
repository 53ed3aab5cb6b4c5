#pragma once
// A tmpfs that only the test sees. Before its first mount the calling thread
// (the test's main thread) moves into a mount namespace of its own whose
// mounts reach no other process and end with the test program, so even a
// test that dies mid-way leaves nothing mounted on the machine.
#include <string>

namespace test_support {

class PrivateTmpfs {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Mounts a tmpfs on the folder `at`, which must exist, holding at most
    // `bytes` (0: the system's default). Where the test may not (no
    // privilege to make a namespace or to mount), mounted() is false and
    // problem() says why.
    PrivateTmpfs(const std::string& at, Access access, unsigned long bytes = 0);
    // Unmounted, even while something still holds a file or folder in it.
    ~PrivateTmpfs();
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& problem() const { return problem_; }

private:
    std::string at_;
    bool mounted_ = false;
    std::string problem_;
};

}  // namespace test_support
