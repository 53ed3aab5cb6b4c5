#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace receipt_test {

struct Salida {
    int estado = -1;      // exit status; -1 when the program did not exit normally
    std::string errores;  // what it wrote to standard error
};

// Runs a program with the environment of this process changed as `cambios`
// says (an empty value removes the variable) and waits for it; standard
// error is collected through a file so that large output cannot block.
inline Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                       const std::map<std::string, std::string>& cambios, const std::string& archivoErrores) {
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e) {
        std::string par = *e;
        std::string nombre = par.substr(0, par.find('='));
        if (!cambios.count(nombre)) entorno.push_back(par);
    }
    for (const auto& [nombre, valor] : cambios)
        if (!valor.empty()) entorno.push_back(nombre + "=" + valor);
    std::vector<char*> envp;
    for (std::string& par : entorno) envp.push_back(par.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{programa};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 2, archivoErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    if (rc != 0) throw std::runtime_error("cannot start " + programa);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    Salida salida;
    salida.estado = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FILE* f = std::fopen(archivoErrores.c_str(), "rb");
    if (f) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) salida.errores.append(buf, n);
        std::fclose(f);
    }
    return salida;
}

}  // namespace receipt_test
