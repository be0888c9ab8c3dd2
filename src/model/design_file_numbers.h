// The number conversions of the design reader beside the number parser
// (model/numbers.h): the plain decimal conversion, the strict conversion of a
// text that must be wholly a number, and the reading of a correction field,
// which the writer follows too. For the design file's own sources.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

enum class NumberStatus { kOk, kNotANumber, kTooLarge };

// The decimal value of a text: blanks are skipped and the longest leading
// number (sign, digits, point, exponent) is taken; no number gives 0.
NumberStatus DecimalValue(std::string_view text, double& value);

// The value of a text that must be a number as a whole (blanks around it
// allowed; "." or "," as the point).
NumberStatus StrictValue(std::string_view text, double& value);

// A field of a correction point. A field of up to ten characters is read by
// the number parser, as every parsed value is, and a longer one the parser
// leaves unread (the target keeps its value). But the writer gives a
// fraction that seven digits do not name the eight or nine digits it needs,
// which beside the blanks around the field can pass ten characters; so a
// longer field that is wholly a number (blanks around it allowed) and holds
// a value the parser can produce is read whole, by the parser's rules. The
// field becomes its trimmed form where it was read, as the parser leaves it.
void ReadCorrectionField(std::string& field, float& target);

}  // namespace tavix
