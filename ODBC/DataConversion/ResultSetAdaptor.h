#pragma once

#include "ODBC/DataConversion/OutputDataSourceAdaptor.h"

#include <cstdint>
#include <memory>

namespace Orvex
{
namespace DSI
{
class IResult;
}
namespace ODBC
{
// A source over one column of a result; it owns one holder, made for the
// column's type and reused for every row.
class ResultSetAdaptor : public OutputDataSourceAdaptor
{
public:
    ~ResultSetAdaptor() override;

    // The holder belongs to the adaptor: "InvalidSrcData".
    void ResetSqlData(Support::SqlData* data) override;

protected:
    // `column` counts from 1.
    ResultSetAdaptor(DSI::IResult* result, SQLUSMALLINT column);

    // Reads the current row's cell into the holder.
    Support::SqlData* Retrieve(SQLLEN offset, SQLLEN maxSize);

    DSI::IResult* m_result;
    std::uint16_t m_columnIndex;
    std::unique_ptr<Support::SqlData> m_ownedData;
};
}
}
