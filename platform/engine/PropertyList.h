#pragma once
// XML property lists (the ordinary <plist> form with dict, array, key, string, integer,
// real, true, false, date and data elements), read with libxml2 into Values. Used for
// sprite sheets, particle systems and the game's own list files.
//
// Malformed input gives an empty result, never an error: the reader refuses files above
// 32 MiB, nesting deeper than 64 levels, and loads no external entity or DTD.
#include <string>
#include <string_view>

#include "platform/engine/Value.h"

namespace eng::plist {

// The root value of a property-list text (null when malformed).
Value parse(std::string_view xml);
// The root dictionary of a property-list text (empty when malformed or not a dictionary).
ValueMap parse_dict(std::string_view xml);
// The same from an asset (or a full path inside an asset root or the writable folder).
ValueMap read_dict(std::string_view name);
// Writes a value as property-list XML text.
std::string write(const Value& root);

}  // namespace eng::plist
