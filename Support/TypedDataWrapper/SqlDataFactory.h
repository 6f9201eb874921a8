#pragma once

namespace Orvex {
namespace Support {

class SqlData;
class SqlTypeMetadata;

// Makes the value holder for an SQL type description: the value inline for
// fixed-size types, an owned or an attached buffer for character and binary
// types.
class SqlDataFactory
{
public:
    SqlDataFactory() = default;
    virtual ~SqlDataFactory() = default;

    // A new holder owned by the caller; it refers to `metadata` without owning
    // it. Throws "SQLTDWTypeNotSupported" for a TDW type that is no SQL type.
    SqlData* CreateNewSqlData(SqlTypeMetadata* metadata);

protected:
    // A data source's hook for types of its own; null in the base.
    virtual SqlData* CreateNewCustomSqlData(SqlTypeMetadata* metadata);

private:
    SqlDataFactory(const SqlDataFactory&) = delete;
    SqlDataFactory& operator=(const SqlDataFactory&) = delete;
};

} // namespace Support
} // namespace Orvex
