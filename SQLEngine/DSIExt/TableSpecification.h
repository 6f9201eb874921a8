#pragma once

#include "DSI/IColumns.h"
#include "SQLEngine/DSIExt/TableConstraint.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

// The table a CREATE TABLE statement asks the data engine to make: names, columns and
// constraints. Immutable once made; shared by a non-atomic count.
class TableSpecification : public Support::UnsafeSharedObject
{
public:
    // Takes the constraints (the vector is left empty) and the columns.
    TableSpecification(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& name, Support::AutoVector<TableConstraint>& constraints, DSI::IColumns* columns);
    ~TableSpecification() override;

    const Support::orvex_wstring& GetCatalog() const { return m_catalog; }
    const Support::orvex_wstring& GetSchema() const { return m_schema; }
    const Support::orvex_wstring& GetName() const { return m_name; }
    // The table definition keeps ownership.
    DSI::IColumns* GetColumns() const { return m_columns.Get(); }
    const Support::AutoVector<TableConstraint>& GetConstraints() const { return m_constraints; }

private:
    TableSpecification(const TableSpecification&) = delete;
    TableSpecification& operator=(const TableSpecification&) = delete;

    Support::AutoPtr<DSI::IColumns> m_columns;
    Support::AutoVector<TableConstraint> m_constraints;
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_name;
};

} // namespace SQLEngine
} // namespace Orvex
