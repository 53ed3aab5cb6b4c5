#include "platform/desktop/single_instance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files/folder_bits.h"
#include "platform/files/own_folder.h"
#include "platform/files/unique_fd.h"

namespace desktop {
namespace {

void checkProgramName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        throw std::invalid_argument("bad program name for a lock file: " + name);
}

// Why a system call failed, in words for the user.
std::string reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "no tiene permiso";
    case ELOOP: return "hay un enlace simbólico en su lugar";
    case ENOENT:
    case ENOTDIR: return "su carpeta no existe";
    case EROFS: return "el disco es de solo lectura";
    case ENOSPC:
    case EDQUOT: return "el disco está lleno";
    case ENOLCK: return "el sistema de archivos no admite bloqueos";
    // The lock's folder is held while its file is made: one more descriptor.
    case EMFILE:
    case ENFILE: return "Demasiados archivos abiertos";
    default: return "error del sistema " + std::to_string(error);
    }
}

[[noreturn]] void fail(const std::string& what) {
    throw LockError("No se puede comprobar si el programa ya está en ejecución: " + what + ".");
}

// The folder of the locks: opened once, judged on that descriptor, and the
// lock file made in it through that descriptor.
struct LockFolder {
    std::string path;
    files::UniqueFd fd;
};

// `folder` opened as the user named it, when it is the user's own
// (files::IsUsersOwnFolder); not valid otherwise.
files::UniqueFd privateFolder(const std::string& folder) {
    files::UniqueFd fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid() && !files::IsUsersOwnFolder(fd.get())) fd.reset();
    return fd;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

LockFolder lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        if (files::UniqueFd fd = privateFolder(runtime); fd.valid()) return {runtime, std::move(fd)};
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/') cache = xdg;
    else if (std::string home = homeFolder(); !home.empty()) cache = home + "/.cache";
    else fail("no se conoce la carpeta personal del usuario");
    const std::string folder = cache + "/velmora";
    // The cache folder is made like any other (its parent's bits); the lock
    // folder in it is the user's alone.
    (void)files::MakeFolders(cache);
    const files::UniqueFd parent(::open(cache.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid() || (::mkdirat(parent.get(), "velmora", 0700) != 0 && errno != EEXIST))
        fail("no se pudo crear la carpeta " + folder + " (" + reason(errno) + ")");
    files::UniqueFd fd(::openat(parent.get(), "velmora", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || !files::IsUsersOwnFolder(fd.get()))
        fail("la carpeta " + folder + " no es una carpeta propia que solo el usuario pueda modificar");
    return {folder, std::move(fd)};
}

}  // namespace

std::string SingleInstance::lockPath(const std::string& programName) {
    checkProgramName(programName);
    return lockFolder().path + "/" + programName + ".lock";
}

bool SingleInstance::tryAcquire(const std::string& programName) {
    checkProgramName(programName);
    const LockFolder folder = lockFolder();
    const std::string name = programName + ".lock", path = folder.path + "/" + name;
    release();
    // Made in the folder judged, and no symlinks followed, whatever the folder.
    int fd = ::openat(folder.fd.get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) fail("no se pudo crear el archivo de bloqueo " + path + " (" + reason(errno) + ")");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        fail("el archivo de bloqueo " + path + " no es un archivo propio del usuario");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return false;
        fail("no se pudo bloquear el archivo " + path + " (" + reason(error) + ")");
    }
    fd_ = fd;
    return true;
}

void SingleInstance::release() {
    if (fd_ >= 0) {
        // The file stays: removing it could let two copies lock different files.
        flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance() { release(); }

SingleInstance::SingleInstance(SingleInstance&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

SingleInstance& SingleInstance::operator=(SingleInstance&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

}  // namespace desktop
