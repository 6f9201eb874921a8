/*
 * Starts a C type description in a blank state and rejects a negative numeric precision; a
 * precision of 0 passes.
 */
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

// C type 0 matches no row of the defaults table, so the first ResetTypeDefaults with a listed type
// counts as a type change.
SqlCTypeMetadata::SqlCTypeMetadata() :
    m_fixedOctetLength(0),
    m_lengthOrIntervalPrecision(0),
    m_cType(0),
    m_precision(0),
    m_scale(0),
    m_isFixedLength(false),
    m_requiresPrecision(false),
    m_lengthIsDefault(true),
    m_precisionIsDefault(true)
{
}

void SqlCTypeMetadata::CheckValidity() const
{
    if (SQL_C_NUMERIC == m_cType && m_precision < 0)
    {
        TDWErrorUtilities::ThrowPrecLessThanZero();
    }
}

} // namespace Support
} // namespace Orvex
