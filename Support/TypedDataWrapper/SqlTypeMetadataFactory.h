#pragma once

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace Support {

// Makes SQL type descriptions with the standard defaults of an ODBC SQL type
// code, re-applies them, and switches integer types between signed and
// unsigned. A data source may define types of its own through the hooks.
class SqlTypeMetadataFactory
{
public:
    SqlTypeMetadataFactory() = default;
    virtual ~SqlTypeMetadataFactory() = default;

    // A new description owned by the caller; throws "SQLTypeNotSupported" for
    // a code that is neither a standard type nor 0.
    SqlTypeMetadata* CreateNewSqlTypeMetadata(
        short sqlType, bool isUnsigned, TDWBufferOwnership ownership);

    // Re-applies the defaults of `sqlType`, keeping what the type keeps.
    void SetTypeDefaults(short sqlType, SqlTypeMetadata& metadata);

    void SetTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);

protected:
    // Hooks for types of a data source's own; a non-null or true result means
    // the hook has done the work.
    virtual SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(
        short sqlType, bool isUnsigned, TDWBufferOwnership ownership);

    virtual bool SetCustomTypeDefaults(short sqlType, SqlTypeMetadata& metadata);

    virtual bool SetCustomTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);

private:
    SqlTypeMetadataFactory(const SqlTypeMetadataFactory&) = delete;
    SqlTypeMetadataFactory& operator=(const SqlTypeMetadataFactory&) = delete;

    void SetupStandardMetadata(
        SqlTypeMetadata& metadata, short sqlType, bool isUnsigned, TDWBufferOwnership ownership);

    void SetStandardTypeDefaults(short sqlType, SqlTypeMetadata& metadata);

    void SetStandardTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);
};

} // namespace Support
} // namespace Orvex

