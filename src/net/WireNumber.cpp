/*
 * Goes through the shortest round-trip text; NaN and infinities, which JSON cannot express, become
 * 0.
 */
#include "net/WireNumber.h"

#include <charconv>
#include <cmath>

double WireDecimal(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double number = 0.0;
    std::from_chars(text, written.ptr, number);
    return number;
}
