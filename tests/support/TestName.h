#pragma once

#include <string>

// Pieces of readable names for value-parameterised tests, which may only
// hold letters, digits and '_': 2 -> "2", 0.5 -> "0_5", -1 -> "minus1",
// 1/60 -> "0_0167" (four decimals at most, trailing zeros dropped).
std::string test_name_part(double value);
