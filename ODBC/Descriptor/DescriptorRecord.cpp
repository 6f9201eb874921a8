/*
 * Keeps a record's verbose type, concise type and datetime or interval code in agreement. SetType
 * turns a verbose type into a concise one and passes it to the kind's SetConciseType;
 * SetTypeAndIntervalCode goes the other way and derives the stored pair. For SQL_DATETIME and
 * SQL_INTERVAL the code must be stored before SetType is called. CheckConsistency tests the
 * finished combination.
 */
#include "ODBC/Descriptor/DescriptorRecord.h"

#include "ODBC/Descriptor/DescriptorHelper.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TypeMetadata.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;

namespace
{
[[noreturn]] void ThrowIllegal(const char* key)
{
    throw ErrorException(Orvex::Support::DIAG_HY021, Orvex::Support::ODBC_COMPONENT_ID, key);
}
}

void DescriptorRecord::SetType(SQLSMALLINT type)
{
    if (SQL_DATETIME == type)
    {
        // Tested before the helper does so, because the helper would report a different message
        // key.
        if (!DescriptorHelper::IsDatetimeCode(m_code))
        {
            ThrowIllegal("InvalidDatetimeCodeIdent");
        }
        SetConciseType(DescriptorHelper::GetConciseTypeForDatetimeSubcode(m_code));
        return;
    }
    if (SQL_INTERVAL == type)
    {
        if (!DescriptorHelper::IsIntervalCode(m_code))
        {
            ThrowIllegal("InvalidIntervalCode");
        }
        // The same stored code means different types: 2 leads to 102 here, but to 92 under
        // SQL_DATETIME.
        SetConciseType(DescriptorHelper::GetConciseTypeForIntervalSubcode(m_code));
        return;
    }
    if (!IsLegalGeneralType(type))
    {
        ThrowIllegal("IllegalDescType");
    }
    SetConciseType(type);
}

void DescriptorRecord::SetTypeAndIntervalCode(SQLSMALLINT conciseType)
{
    // Both members are replaced together, so a code left from an earlier type does not survive.
    m_type = DescriptorHelper::GetDescTypeFromConciseType(conciseType);
    m_code = DescriptorHelper::GetIntervalCodeFromConciseType(conciseType);
}

bool DescriptorRecord::IsLegalConciseType(SQLSMALLINT conciseType) const
{
    return IsLegalGeneralType(conciseType) || DescriptorHelper::IsConciseDateTimeType(conciseType) ||
           DescriptorHelper::IsConciseIntervalType(conciseType);
}

// The concise type matters only for the two verbose types; a general type passes by itself.
bool DescriptorRecord::IsLegalType(SQLSMALLINT type, SQLSMALLINT conciseType) const
{
    return IsLegalGeneralType(type) ||
           ((SQL_DATETIME == type) && DescriptorHelper::IsConciseDateTimeType(conciseType)) ||
           ((SQL_INTERVAL == type) && DescriptorHelper::IsConciseIntervalType(conciseType));
}

// The first failing check decides the error, and the description is asked last. `metadata` must
// not be null.
void DescriptorRecord::CheckConsistency(SQLSMALLINT conciseType, const Support::TypeMetadata* metadata) const
{
    if (!IsLegalType(m_type, conciseType))
    {
        ThrowIllegal("IllegalDescType");
    }
    if (!IsLegalConciseType(conciseType))
    {
        ThrowIllegal("IllegalDescConciseType");
    }
    if ((SQL_DATETIME == m_type) && !DescriptorHelper::IsDatetimeCode(m_code))
    {
        ThrowIllegal("InvalidDatetimeCodeIdent");
    }
    if ((SQL_INTERVAL == m_type) && !DescriptorHelper::IsIntervalCode(m_code))
    {
        ThrowIllegal("InvalidIntervalCode");
    }
    // Each handler changes only the diagnostic state and keeps the component, key and parameters.
    // Other exceptions reach the caller as they are.
    try
    {
        metadata->CheckValidity();
    }
    catch (Support::BadPrecisionException& error)
    {
        throw ErrorException(Support::DIAG_HY104, error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams());
    }
    catch (Support::BadScaleException& error)
    {
        throw ErrorException(Support::DIAG_HY104, error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams());
    }
    catch (Support::BadTypeMetadataException& error)
    {
        throw ErrorException(Support::DIAG_HY021, error.GetComponentId(), error.GetMessageKeyOrText(), error.GetMessageParams());
    }
}
