#pragma once
#include <string>

namespace core {

// Writes the main window's status bar field by field, in this order: the
// RUC (numdoc), the name (razonsocial), gFormulario and gPeriodo; the RUC
// flag is left as it is. The sent list and the sent-declaration view clear
// the taxpayer this way when they are left. Nothing happens without a main
// window.
void writeStatusBarFields(const std::string& ruc, const std::string& name);

}  // namespace core
