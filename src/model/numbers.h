// The program's number conventions: the entry and file parser, the label
// formatter, and the number forms of the design file.
#pragma once

#include <cstdint>
#include <string>

namespace tavix {

// Parses a typed or stored number: decimal comma, stray letters and blanks
// ignored, one engineering prefix (p n u m k M G). A text longer than 10
// characters leaves both the text and the target unchanged; otherwise the
// text becomes its trimmed form and the target the parsed value. A value that
// cannot be produced makes the target 1. Never yields NaN or infinity.
void ParseNumber(std::string& text, float& target);
void ParseNumber(std::string& text, std::int16_t& target);
void ParseNumber(std::string& text, std::int32_t& target);

// The short label text of computed scales, deflection tables and files.
void FormatEngineering(double value, std::string& text);
std::string FormatEngineering(double value);

// The decimal separator of the user's number settings (LC_NUMERIC).
char DecimalSeparator();

// Number forms of the design file. Every float form yields at most 9
// characters, so that a value written after a key's blank always reads back.
std::string FormatCompact(float value);
std::string FormatCompact(std::int32_t value);
std::string FormatSigned(float value);
std::string FormatPadded(float value);
std::string FormatBare(float value);
std::string FormatLocal(float value);
std::string FormatDigits(std::int32_t value);

}  // namespace tavix
