/*
 * Gives the string filters their cell holder and converts its content for comparison. A row's cell
 * must be written to the holder from GetSqlData before a derived Filter reads it, either through
 * the UTF-8 helpers here or directly.
 */
#include "DSI/Metadata/StringMetadataFilter.h"

#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_string.h"
#include "Support/orvex_wstring.h"

#include <sql.h>
#include <sqlucode.h>

namespace Orvex::DSI {

using Support::SingletonWrapperT;

StringMetadataFilter::StringMetadataFilter(DSIOutputMetadataColumnTag tag, bool wide) :
    DSIMetadataFilter(tag),
    m_metadata(SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        wide ? SQL_WVARCHAR : SQL_VARCHAR, false, Support::TDWBufferOwnership(0))),
    m_data(SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(m_metadata.get()))
{
    // Taken from the type metadata so that cell bytes are decoded as the holder's type defines
    // them. Derived constructors may use it, as this body runs before theirs.
    m_encoding = m_metadata->GetEncoding();
}

StringMetadataFilter::~StringMetadataFilter()
{
}

Support::SqlData* StringMetadataFilter::GetSqlData() const
{
    return m_data.get();
}

std::string StringMetadataFilter::GetCellAsUTF8() const
{
    // The null flag is tested before length and buffer, which may be left from an earlier row.
    // NULL and zero length both give empty text.
    if (m_data->IsNull() || (0 == m_data->GetLength()))
    {
        return std::string();
    }
    return Support::orvex_wstring(
               static_cast<const unsigned char*>(m_data->GetBuffer()), static_cast<int>(m_data->GetLength()), m_encoding)
        .GetAsUTF8();
}

std::string StringMetadataFilter::GetUpperCellAsUTF8() const
{
    std::string cell = GetCellAsUTF8();
    Support::StrToUpper(cell);
    return cell;
}

} // namespace Orvex::DSI
