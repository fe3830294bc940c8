/*
 * Formats the magnitude first and puts the sign in front as a word.
 */
#include "TestName.h"

#include <cmath>
#include <cstdio>

std::string test_name_part(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(value));
    std::string digits = text;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    for (char& c : digits) {
        if (c == '.') c = '_';
    }
    // -0.00001 rounds to "0.0000" and trims to "0", so it gets no "minus".
    const bool negative = value < 0 && digits != "0";
    return negative ? "minus" + digits : digits;
}
