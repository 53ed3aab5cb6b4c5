// velmora-demo <folder> [--replace]: writes a demo suite into <folder>, with
// two sent declarations and one registered declaration, and its QZ512.INI
// into the Windows folder ($WINDIR, else ${XDG_CONFIG_HOME:-$HOME/.config}/velmora).
#include <iostream>
#include <string>
#include <vector>

#include "apps/velmora-demo/demo_declaration.h"
#include "platform/ini/profile.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"

namespace {

// Prints the Spanish usage text to standard error and returns 2, the code for a badly formed
// command line; failures while writing return 1.
int usage() {
    std::cerr << "Uso: velmora-demo <carpeta> [--replace]\n"
                 "  Escribe una suite de demostración en <carpeta> y el archivo QZ512.INI\n"
                 "  en la carpeta de Windows ($WINDIR, o ${XDG_CONFIG_HOME:-$HOME/.config}/velmora).\n"
                 "  --replace  reemplaza la base de datos de una carpeta que ya existe.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string folder;
    suite::DemoOptions options;
    // Arguments are read in one pass, in any order. "velmora-demo out --replace" gives folder
    // "out" with replace set. A second plain argument, or any word beginning with '-' (even "-"
    // alone), ends in usage, and help also returns 2.
    for (const auto& a : args) {
        if (a == "--replace") {
            options.replace = true;
        } else if (a == "-h" || a == "--help") {
            return usage();
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "Opción desconocida: " << a << "\n";
            return usage();
        } else if (folder.empty()) {
            folder = a;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();
    try {
        // The suite is written first, then its two sendings, then the registered declaration, each
        // over the suite this call returns.
        suite::SuiteDemo suite = suite::WriteSuiteDemo(folder, ini::WindowsFolder(), options);
        velmora_demo::writeDemoSendings(suite);
        velmora_demo::writeDemoDeclaration(suite);
        std::cout << "Suite de demostración escrita:\n"
                  << "  SysPath  " << suite.sysPath << "\n"
                  << "  Base     " << suite.database << "\n"
                  << "  INI      " << suite.iniFile << "\n"
                  << "  Usuario  " << suite.user << "\n";
    } catch (const suite::ExistingFolder& e) {
        std::cerr << "velmora-demo: " << e.what() << "\nUse --replace para reemplazarla.\n";
        return 1;
    } catch (const suite::ErrorSuiteDemo& e) {
        std::cerr << "velmora-demo: " << e.what() << "\n";
        return 1;
    } catch (const vb::RuntimeError& e) {
        std::cerr << "velmora-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
