#pragma once
#include <string>
#include <vector>

namespace receipt {

// Reads QZ512.INI (SysPath, DBPath, DBName, SysUser), makes the system
// folder the current folder, opens the database and sets the report and TMP
// folders. A failure shows its message and throws core::EndProgram.
void LeerIniRecibo();

// One run of the filing-receipt program: refuses a second copy and a bad
// argument, reads the configuration, writes the receipt, converts the plain
// receipt into text and copies that into the TMP folder. `arguments` are
// the command-line arguments after the program's name (exactly one is
// accepted; none counts as an empty one). Returns the exit status: 0 once
// the receipt's row is registered, whatever else failed (each failure and
// every file not written has been said), 1 when nothing was registered.
int MainRecibo(bool otherCopyRunning, const std::vector<std::string>& arguments);

}  // namespace receipt
