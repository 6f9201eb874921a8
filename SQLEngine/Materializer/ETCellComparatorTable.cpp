/*
 * Looks up the metadata's SQL type in ET_CELL_COMPARATOR_ROWS and lets the first matching row make
 * the comparator, in its signed or unsigned form. A character row makes nothing here, so a caller
 * has to look at isCharacter before using the pointer.
 */
#include "SQLEngine/Materializer/ETCellComparatorTable.h"

#include "SQLEngine/Materializer/ETCellComparatorRows.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

ICellComparator* ETCellComparatorTable::MakeNonCharacterComparator(
    Support::SqlTypeMetadata* type, bool& isCharacter, const char* sourcePath, int line)
{
    const short sqlType = type->GetSqlType();
    for (const ETCellComparatorRow& row : ET_CELL_COMPARATOR_ROWS)
    {
        if (row.m_sqlType != sqlType)
        {
            continue;
        }
        // Written only once a row matches; when no row does, the function throws and leaves the
        // caller's flag as it was.
        isCharacter = (ETCellComparatorKind::CHARACTER == row.m_kind);
        if (isCharacter)
        {
            return nullptr;
        }
        return type->IsUnsigned() ? row.m_makeUnsigned() : row.m_makeSigned();
    }
    const Support::orvex_wstring typeName =
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType);
    std::vector<Support::orvex_wstring> params = SEErrorPlace(sourcePath, line);
    // The type name goes in front of the place, so it is the first parameter of the message.
    params.insert(params.begin(), typeName);
    throw SESqlErrorException(SESqlError(InvalidSqlDataType), params);
}

} // namespace SQLEngine
} // namespace Orvex
