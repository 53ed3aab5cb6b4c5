#pragma once
#include <array>
#include <cstdint>

namespace declaration {

// The box list of both declaration forms (aListaCasillas): every element of
// the box array but the partners panel's 0-4, in the order the declaration
// is written. The order is the stored one, unsorted parts included.
inline constexpr std::array<int16_t, 199> kBoxList = {
    // Balance sheet, historical.
    300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316, 318, 319, 321, 322,
    323, 324, 325, 327, 328, 329, 330, 331, 332, 333, 335, 336, 337, 338, 339, 340, 341, 342,
    344, 345, 346, 347, 349, 350, 352, 353, 354, 355, 356, 358,
    // Balance sheet, adjusted.
    400, 401, 402, 404, 405, 406, 407, 408, 410, 411, 413, 414, 415, 416, 418, 419, 421, 422,
    423, 424, 425, 427, 428, 429, 430, 431, 432, 433, 435, 436, 437, 438, 439, 440, 441, 442,
    444, 445, 446, 447, 449, 450, 452, 453, 454, 455, 456, 458,
    // Income statement.
    461, 462, 463, 464, 466, 467, 468, 469, 470, 471, 472, 473, 475, 476, 477, 478, 480, 481,
    483, 484, 485, 486, 487, 489, 490, 492, 493,
    // Tax, credits and debt.
    100, 101, 103, 105, 106, 107, 108, 150, 110, 111, 113, 114, 500, 115, 116, 501, 123, 124,
    136, 125, 504, 127, 128, 129, 137, 138, 139, 140, 505, 141, 144, 145, 146, 180,
    // Complementary information and partners.
    201, 203, 205, 204, 206, 208, 209, 211, 212, 225, 226, 215, 230, 231, 232, 234, 235, 240,
    241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 260, 261, 262, 263,
    264, 265, 266, 267, 268, 269};

}  // namespace declaration
