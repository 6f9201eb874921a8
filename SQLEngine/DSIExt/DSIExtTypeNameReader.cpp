/*
 * Asks the engine for its type-info result, walks it forward once and hands each row's type code,
 * user type and name to a callback. Three holders are created before the loop and refilled for
 * every row, so the values are copied out of them before the callback sees them.
 */
#include "SQLEngine/DSIExt/DSIExtTypeNameReader.h"

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/Variant.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {

const std::int16_t SQL_TYPE_SMALLINT = 5;
const std::int16_t SQL_TYPE_WVARCHAR = -9;

// A value holder with its own description, for reading one column of a result.
class OwnedHolder
{
public:
    explicit OwnedHolder(std::int16_t sqlType)
        : m_metadata(Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
              sqlType, false, Support::TDWBufferOwnership(0))),
          m_data(Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(m_metadata.get()))
    {
    }

    Support::SqlData* Get() { return m_data.get(); }

    // Copies the bytes, so the buffer needs no particular alignment. Unlike Text it does not test
    // for NULL, so it suits only columns that have a value in every row.
    std::int16_t Int16() const
    {
        std::int16_t value = 0;
        std::memcpy(&value, m_data->GetBuffer(), sizeof(value));
        return value;
    }

    Support::orvex_wstring Text() const
    {
        if (m_data->IsNull())
        {
            return Support::orvex_wstring();
        }
        return Support::orvex_wstring(static_cast<const unsigned char*>(m_data->GetBuffer()),
            static_cast<int>(m_data->GetLength()), m_metadata->GetEncoding());
    }

private:
    // The order of these two members matters: m_data is created from m_metadata, and reverse
    // destruction releases it before the description it was given.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

} // namespace

void DSIExtTypeNameReader::Read(DSIExtSqlDataEngine& engine, const RowHandler& onRow)
{
    const std::vector<Support::Variant> allTypes{Support::Variant(std::int16_t(0))};
    std::unique_ptr<DSI::IResult> typeInfo(engine.MakeNewMetadataResult(DSI::DSI_TYPE_INFO_METADATA, allTypes,
        Support::orvex_wstring(L"\\"), Support::orvex_wstring(L"\""), false));
    // The user data type is found as the last column, whatever the column count, while name and
    // type code have the fixed positions 0 and 1.
    const std::uint16_t lastColumn = static_cast<std::uint16_t>(typeInfo->GetSelectColumns()->GetColumnCount() - 1);
    OwnedHolder name(SQL_TYPE_WVARCHAR);
    OwnedHolder dataType(SQL_TYPE_SMALLINT);
    OwnedHolder userDataType(SQL_TYPE_SMALLINT);
    while (typeInfo->Move(DSI::DIR_NEXT, 0))
    {
        typeInfo->RetrieveData(0, name.Get(), 0, -1);
        typeInfo->RetrieveData(1, dataType.Get(), 0, -1);
        typeInfo->RetrieveData(lastColumn, userDataType.Get(), 0, -1);
        // The cast restores identifiers that the signed column shows as negative, so -25536 is
        // 40000 again. An exception from the handler ends the walk, and typeInfo still releases
        // the result.
        onRow(dataType.Int16(), static_cast<std::uint16_t>(userDataType.Int16()), name.Text());
    }
}

} // namespace SQLEngine
} // namespace Orvex
