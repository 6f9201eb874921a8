#pragma once

#include <sql.h>

namespace Orvex
{
namespace Support
{
class SqlData;
class SqlTypeMetadata;
}
namespace ODBC
{
// Where an output converter reads its value from: a result column or an
// output parameter's holder.
class OutputDataSourceAdaptor
{
public:
    virtual ~OutputDataSourceAdaptor() = default;

    // The holder with at most `maxSize` bytes of the value from byte `offset`
    // (-1: all of it); HasMore tells whether bytes remain beyond them.
    virtual Support::SqlData* GetData(SQLLEN offset, SQLLEN maxSize) = 0;

    virtual void ResetSqlData(Support::SqlData* data) = 0;

    Support::SqlData* GetSqlData() const { return m_data; }
    Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    SQLUSMALLINT GetColumn() const { return m_column; }

    bool HasMore() const { return m_hasMore; }

    // Set by the converters whenever a new value starts.
    void SetHasMore(bool hasMore) { m_hasMore = hasMore; }

protected:
    OutputDataSourceAdaptor(Support::SqlData* data, SQLUSMALLINT column);

    Support::SqlData* m_data;
    Support::SqlTypeMetadata* m_metadata;
    SQLUSMALLINT m_column;
    bool m_hasMore = true;

private:
    OutputDataSourceAdaptor(const OutputDataSourceAdaptor&) = delete;
    OutputDataSourceAdaptor& operator=(const OutputDataSourceAdaptor&) = delete;
};
}
}
