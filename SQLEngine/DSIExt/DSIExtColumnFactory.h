#pragma once

#include "SQLEngine/DSIExt/IColumnFactory.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// Makes a column from a type name the data engine reports (matched without case) and at
// most two decimal type parameters, as the kind of type takes them: a length for character
// and binary types, leading and seconds precision for intervals, a precision for times and
// timestamps, precision and scale for exact numerics.
class DSIExtColumnFactory : public IColumnFactory
{
public:
    // The engine is not owned; its context answers the type names.
    explicit DSIExtColumnFactory(DSIExtSqlDataEngine* engine) : m_engine(engine) {}

    ~DSIExtColumnFactory() override = default;

    DSIExtColumnFactory(const DSIExtColumnFactory&) = delete;
    DSIExtColumnFactory& operator=(const DSIExtColumnFactory&) = delete;

    // A custom column when CreateCustomColumn makes one. An unknown type name raises
    // "InvalidSqlDataTypeSpecified", parameters the type does not take
    // "InvalidNumberTypeParameters"; both carry the type name.
    DSI::IColumn* CreateColumn(const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
        const Support::orvex_wstring& tableName, const Support::orvex_wstring& columnName,
        const Support::orvex_wstring& typeName, const std::vector<Support::orvex_wstring>& typeParameters,
        DSI::DSINullable nullable) override;

    // A data engine's own column for the arguments; null (the default) for none.
    virtual DSI::IColumn* CreateCustomColumn(const Support::orvex_wstring& catalogName,
        const Support::orvex_wstring& schemaName, const Support::orvex_wstring& tableName,
        const Support::orvex_wstring& columnName, const Support::orvex_wstring& typeName,
        const std::vector<Support::orvex_wstring>& typeParameters, DSI::DSINullable nullable);

private:
    DSIExtSqlDataEngine* m_engine;
};

} // namespace SQLEngine
} // namespace Orvex
