/*
 * Builds the table description, copying the names and taking over the rest.
 */
#include "SQLEngine/DSIExt/TableSpecification.h"

namespace Orvex {
namespace SQLEngine {

TableSpecification::TableSpecification(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
    const Support::orvex_wstring& name, Support::AutoVector<TableConstraint>& constraints, DSI::IColumns* columns)
    : m_columns(columns), m_catalog(catalog), m_schema(schema), m_name(name)
{
    // m_constraints starts empty, so the swap hands over the elements without cloning them.
    m_constraints.swap(constraints);
}

TableSpecification::~TableSpecification() = default;

} // namespace SQLEngine
} // namespace Orvex
