// Decimal numbers as they go on the wire: a 32-bit float becomes the JSON number of its shortest decimal text,
// so 1.7f is sent as 1.7 and not as 1.7000000476837158.
#pragma once

double WireDecimal(float value);
