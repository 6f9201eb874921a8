#pragma once

#include "DSI/Metadata/DSIMetadataFilter.h"
#include "Support/EncodingType.h"

#include <memory>
#include <string>

namespace Orvex::Support {
class SqlTypeMetadata;
}

namespace Orvex::DSI {

// The base of the string filters: a growable character holder (SQL_WVARCHAR
// when wide, else SQL_VARCHAR) whose bytes are read in the type's encoding.
class StringMetadataFilter : public DSIMetadataFilter
{
public:
    StringMetadataFilter(DSIOutputMetadataColumnTag tag, bool wide);

    virtual ~StringMetadataFilter();

    virtual Support::SqlData* GetSqlData() const override;

protected:
    // The cell now in the holder as UTF-8. The holder's null flag decides
    // whether the cell is NULL, never the bytes a previous row left behind; a
    // NULL cell reads as the empty text, as ODBC has an empty argument stand
    // for objects that lack the part (a table without catalog).
    std::string GetCellAsUTF8() const;

    // The same, upper-cased byte by byte.
    std::string GetUpperCellAsUTF8() const;

    Support::EncodingType m_encoding;

private:
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

} // namespace Orvex::DSI
