/*
 * Builds a column whose copied metadata is relabelled, so GetColumnMetadata reports the same name
 * as GetName and GetLabel.
 */
#include "SQLEngine/AETree/Relational/AERenamedColumn.h"

namespace Orvex {
namespace SQLEngine {

AERenamedColumn::AERenamedColumn(
    DSI::IColumn* baseColumn, const Support::orvex_wstring& name, const DSI::DSIColumnMetadata& metadata)
    : m_baseColumn(baseColumn), m_name(name), m_metadata(metadata)
{
    m_metadata.m_label = name;
    m_metadata.m_name = name;
}

} // namespace SQLEngine
} // namespace Orvex
