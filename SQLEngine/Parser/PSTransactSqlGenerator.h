#pragma once

#include "SQLEngine/Parser/PSSql92Generator.h"

namespace Orvex {
namespace SQLEngine {

// True when Transact-SQL does not know the ODBC scalar function by itself
// (the name is compared in upper case).
bool IsUnRecognizedTransactFn(const Support::orvex_wstring& name);

// The Transact-SQL type for an ODBC type name (any case); an unknown name
// raises "InvalidSqlDataTypeSpecified".
Support::orvex_wstring GetMappedTransactType(const Support::orvex_wstring& odbcTypeName);

// SQL-92 text for Transact-SQL back ends: foreign scalar functions go inside
// the escape, CONVERT takes its type first, row limits are written as TOP.
class PSTransactSqlGenerator : public PSSql92Generator
{
public:
    PSTransactSqlGenerator();
    ~PSTransactSqlGenerator() override = default;

    Text GenerateScalarFn(NT* node) override;
    Text GenerateConvertScalarFn(NT* node) override;
};

} // namespace SQLEngine
} // namespace Orvex
