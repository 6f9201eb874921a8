#pragma once

#include "DSI/IColumns.h"
#include "Support/orvex_wstring.h"

#include <string>
#include <vector>

namespace Orvex::DSI {

// The columns of a result set, owned by the list.
class DSIResultSetColumns : public IColumns
{
public:
    DSIResultSetColumns();

    virtual ~DSIResultSetColumns();

    // A number at or past the count throws "InvalidColumnNum".
    virtual IColumn* GetColumn(std::uint16_t column) override;

    virtual std::uint16_t GetColumnCount() override;

    virtual void LogColumns(Support::ILogger* log) override;

    virtual IColumn* GetColumn(const std::string& name);

    // The first column whose name equals name exactly; none throws "InvalidColumnName".
    virtual IColumn* GetColumn(const Support::orvex_wstring& name);

    // Takes ownership.
    void AddColumn(IColumn* column);

    // Before the column at position; at or past the end appends. Takes ownership.
    void InsertColumn(IColumn* column, std::uint16_t position);

    // Take the column out of the list; the caller owns it.
    IColumn* RemoveColumn(std::uint16_t column);
    IColumn* RemoveColumn(const Support::orvex_wstring& name);
    IColumn* RemoveColumn(const std::string& name);

private:
    DSIResultSetColumns(const DSIResultSetColumns&) = delete;
    DSIResultSetColumns& operator=(const DSIResultSetColumns&) = delete;

    std::size_t FindColumn(std::uint16_t column);
    std::size_t FindColumn(const Support::orvex_wstring& name);

    std::vector<IColumn*> m_columns;
};

} // namespace Orvex::DSI
