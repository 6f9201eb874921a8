#pragma once

#include <sql.h>

namespace Orvex
{
namespace Support
{
class TypeMetadata;
}
namespace ODBC
{
// A record of an application or parameter implementation descriptor: ties
// SQL_DESC_TYPE, SQL_DESC_CONCISE_TYPE and SQL_DESC_DATETIME_INTERVAL_CODE
// together and checks a record before its buffer is used.
class DescriptorRecord
{
public:
    DescriptorRecord(SQLSMALLINT type, SQLSMALLINT code) : m_type(type), m_code(code) {}
    virtual ~DescriptorRecord() = default;

    // The kind's concise types that are neither datetime nor interval.
    virtual bool IsLegalGeneralType(SQLSMALLINT type) const = 0;

    // Re-types the value description; throws the kind's InvalidTypeException
    // "IllegalDescConciseType" for a type the kind does not have.
    virtual void SetConciseType(SQLSMALLINT conciseType) = 0;

    // SQL_DESC_TYPE: datetime and interval take the stored code (HY021
    // "InvalidDatetimeCodeIdent" / "InvalidIntervalCode" without a fitting
    // one), other types must be general ones (HY021 "IllegalDescType").
    void SetType(SQLSMALLINT type);

    void SetTypeAndIntervalCode(SQLSMALLINT conciseType);

    bool IsLegalConciseType(SQLSMALLINT conciseType) const;

    bool IsLegalType(SQLSMALLINT type, SQLSMALLINT conciseType) const;

    // HY021 for an inconsistent type, type code or description, HY104 for a
    // precision or scale the description refuses.
    void CheckConsistency(SQLSMALLINT conciseType, const Support::TypeMetadata* metadata) const;

    SQLSMALLINT GetType() const { return m_type; }
    SQLSMALLINT GetCode() const { return m_code; }
    void SetCode(SQLSMALLINT code) { m_code = code; }

private:
    SQLSMALLINT m_type;
    SQLSMALLINT m_code;
};
}
}
