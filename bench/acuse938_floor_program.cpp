// The floor of one receipt run as a program of its own (see acuse938_floor.h),
// started as the receipt program is: one fixed-column argument, the INI file
// in the folder named by WINDIR.
#include "bench/acuse938_floor.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    return bench_receipt::receiptFloor(argv[1]);
}
