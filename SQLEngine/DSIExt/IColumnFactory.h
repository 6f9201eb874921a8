#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex {
namespace DSI {
class IColumn;
}
namespace SQLEngine {

// Makes the description of one column of a table being created.
class IColumnFactory
{
public:
    virtual ~IColumnFactory() = default;

    // A new column the caller owns.
    virtual DSI::IColumn* CreateColumn(const Support::orvex_wstring& catalogName,
        const Support::orvex_wstring& schemaName, const Support::orvex_wstring& tableName,
        const Support::orvex_wstring& columnName, const Support::orvex_wstring& typeName,
        const std::vector<Support::orvex_wstring>& typeParameters, DSI::DSINullable nullable) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
