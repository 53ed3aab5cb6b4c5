// The floor of one receipt run as a program of its own (see acuse938_floor.h).
// Arguments: the database file, the report and temporary folders and the
// trace file.
#include "bench/acuse938_floor.h"

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    return bench_receipt::receiptFloor(argv[1], argv[2], argv[3], argv[4]);
}
