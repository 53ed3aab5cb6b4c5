// The floor of one receipt run as a program of its own: open the database,
// add one SPOOL row in one transaction, write two small files, exit.
// Arguments: the database file and the folder for the two files.
#include <cstdio>
#include <string>

#include "platform/db/database.h"
#include "platform/db/transaction.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    auto db = db::Database::open(argv[1]);
    {
        db::Transaction tx(*db);
        db->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
                    "SELECT 'PISO', '000001', printf('P%08d.PRN', count(*)), '2001-01-01 00:00:00', 'DEMO', 6, "
                    "'20511122233' FROM SPOOL");
        tx.commit();
    }
    const std::string carpeta = argv[2];
    for (const char* nombre : {"/piso_posicionado.PRN", "/piso_plano.PRN"}) {
        std::FILE* f = std::fopen((carpeta + nombre).c_str(), "wb");
        if (!f) return 1;
        std::fputs("pPos|300|1500|DOCUMENTO       : RUC  20511122233|False|10|0|\r\n", f);
        std::fclose(f);
    }
    return 0;
}
