#pragma once

#include <QString>

#include <utility>
#include <vector>

class TDBPF2ItemDecoder;

// The fields of a decoder as name and printed value, in the decoder's field order:
// integers as "0x" and upper-case hexadecimal of their width, strings as they are,
// prices rounded to a whole number, booleans as 0 or 1. A string table gives one pair per
// item: the key in 16 hexadecimal digits and the text.
std::vector<std::pair<QString, QString>> DecodedFields(const TDBPF2ItemDecoder& decoder);
