#pragma once

#include "Support/EncodingType.h"

#include <map>
#include <string>

namespace Orvex {
namespace Support {

// The encoding table and the lookup of an encoding by name or ICU alias.
class ICUUtils
{
public:
    // The ICU converter name of every encoding, indexed by EncodingType.
    static const char* const* const s_encodings;

    // Throws "EncodingNotRecog" when neither the name nor any ICU alias of it
    // names an encoding.
    static EncodingType GetEncodingEnum(const std::string& name);
    static EncodingType GetDefaultAnsiEncoding();

    // The map lookup alone; -1 when the name is no key.
    static EncodingType GetEncodingEnum_Internal(const std::string& name);
    static void InitializeEncodingMap();

    static std::map<std::string, EncodingType> s_encodingNameToEnumMap;
};

} // namespace Support
} // namespace Orvex
