#pragma once

namespace receipt {

// Writes the seven header lines of one receipt of the positioned file: font,
// page count, orientation, colour, today's date, the time and the title.
// The date and the time are read from the clock as each line is built.
void CabeceraConstancia();

}  // namespace receipt
