#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The description of one type as SQLGetTypeInfo reports it: the row a type-information source
// builds and a derived source adjusts. A null string is reported as NULL.
struct SqlTypeInfo
{
    std::int16_t m_sqlType = 1;
    // 0 for a standard type.
    std::uint16_t m_userDataType = 0;
    Support::orvex_wstring m_typeName;
    Support::orvex_wstring m_localTypeName;
    std::int32_t m_columnSize = 1;
    Support::orvex_wstring m_literalPrefix;
    Support::orvex_wstring m_literalSuffix;
    Support::orvex_wstring m_createParams;
    // 0 no nulls, 1 nullable, 2 unknown.
    std::uint32_t m_nullable = 1;
    bool m_caseSensitive = false;
    // 0 none, 1 LIKE only, 2 all but LIKE, 3 all.
    std::uint32_t m_searchable = 3;
    bool m_unsignedAttribute = false;
    bool m_fixedPrecScale = false;
    // -1: not applicable.
    std::int16_t m_autoUniqueValue = -1;
    std::int16_t m_minimumScale = 0;
    std::int16_t m_maximumScale = 0;
    // -1: none.
    std::int16_t m_intervalPrecision = -1;
};

} // namespace SQLEngine
} // namespace Orvex
