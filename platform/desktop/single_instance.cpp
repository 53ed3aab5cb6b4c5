#include "platform/desktop/single_instance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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
    default: return "error del sistema " + std::to_string(error);
    }
}

[[noreturn]] void fail(const std::string& what) {
    throw LockError("No se puede comprobar si el programa ya está en ejecución: " + what + ".");
}

// A folder of this user that nobody else can write into.
bool isPrivateFolder(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "";
}

std::string lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && isPrivateFolder(runtime))
        return runtime;
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/') cache = xdg;
    else if (std::string home = homeFolder(); !home.empty()) cache = home + "/.cache";
    else fail("no se conoce la carpeta personal del usuario");
    const std::string folder = cache + "/velmora";
    std::error_code ec;
    std::filesystem::create_directories(cache, ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        fail("no se pudo crear la carpeta " + folder + " (" + reason(errno) + ")");
    if (!isPrivateFolder(folder))
        fail("la carpeta " + folder + " no es una carpeta propia que solo el usuario pueda modificar");
    return folder;
}

}  // namespace

std::string SingleInstance::lockPath(const std::string& programName) {
    checkProgramName(programName);
    return lockFolder() + "/" + programName + ".lock";
}

bool SingleInstance::tryAcquire(const std::string& programName) {
    std::string path = lockPath(programName);
    release();
    // No symlinks followed, whatever the folder.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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
