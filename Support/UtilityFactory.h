#pragma once

#include "Support/AutoPtr.h"

namespace Orvex {
namespace Support {

class SqlCDataTypeUtilities;
class SqlConverterFactory;
class SqlDataFactory;
class SqlDataTypeUtilities;
class SqlTypeMetadataFactory;

// Makes the five process-wide objects of the typed data model, so that a data
// source can replace any of them by deriving from this factory. The ODBC
// layer installs each result in its SingletonWrapperT slot.
class UtilityFactory
{
public:
    UtilityFactory() = default;
    virtual ~UtilityFactory();

    UtilityFactory(const UtilityFactory&) = delete;
    UtilityFactory& operator=(const UtilityFactory&) = delete;

    virtual AutoPtr<SqlConverterFactory> CreateSqlConverterFactory();
    virtual AutoPtr<SqlDataFactory> CreateSqlDataFactory();
    virtual AutoPtr<SqlDataTypeUtilities> CreateSqlDataTypeUtilities();
    virtual AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory();
    virtual AutoPtr<SqlCDataTypeUtilities> CreateSqlCDataTypeUtilities();
};

} // namespace Support
} // namespace Orvex
