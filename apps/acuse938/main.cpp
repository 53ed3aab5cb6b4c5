// acuse938: writes the filing receipt of a declaration from one fixed-column
// argument, registers it in the report spool and leaves its text copy in the
// TMP folder. The exit status is 0 when its row was registered (every
// failure said), 1 when nothing was.
#include "apps/acuse938/receipt_program.h"
#include "platform/files/start_folder.h"

int main(int argc, char** argv) {
    // Before anything reads them or the system folder becomes the current one.
    (void)files::AnchorRelativeFolders();
    return RunReceiptProgram(argc, argv);
}
