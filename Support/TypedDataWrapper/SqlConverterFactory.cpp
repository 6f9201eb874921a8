/*
 * Creates the converter between a source and a target value. Three tables, indexed by source and
 * then target TDW type, are cleared and filled in the constructor. A create call first offers the
 * pair to a virtual hook; when the hook returns an empty pointer, the TDW types are read from the
 * metadata, a default C type is resolved where one side is C data, and the builder found in the
 * table makes the converter. A pair without a builder throws, while the Has methods ask the tables
 * without throwing.
 */
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlToCConverterTableBuilder.h"
#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex {
namespace Support {

namespace {

// Taking the array by reference keeps both dimensions in the type, so one template serves the
// three tables and loops over their real bounds.
template <typename Builder>
void ClearTable(Builder (&table)[TDW_TYPE_COUNT][TDW_TYPE_COUNT])
{
    for (Builder(&row)[TDW_TYPE_COUNT] : table)
    {
        for (Builder& cell : row)
        {
            cell = nullptr;
        }
    }
}

bool InTable(TDWType type)
{
    // TDW_TYPE_COUNT is the array size, so the last valid index is one less.
    return 0 <= type && type < TDW_TYPE_COUNT;
}

// The builder of [source][target], or a throw naming both types.
template <typename Builder>
Builder LookUp(const Builder (&table)[TDW_TYPE_COUNT][TDW_TYPE_COUNT], TDWType source, TDWType target)
{
    // The range test comes first, so the table is never indexed with an outside code; such a code
    // gives null and throws like an empty cell.
    Builder builder = InTable(source) && InTable(target) ? table[source][target] : nullptr;
    if (nullptr == builder)
    {
        TDWErrorUtilities::ThrowDataConvAlgorithmNotSupported(
            TypeConversionInfo::s_instance.GetStringForTDWType(source),
            TypeConversionInfo::s_instance.GetStringForTDWType(target));
    }
    return builder;
}

// SQL_C_DEFAULT stands for the default C type of the SQL side.
TDWType ResolveCType(TDWType cType, TDWType sqlType)
{
    return TDW_SQL_C_DEFAULT == cType ? TypeConversionInfo::s_instance.GetCDefaultType(sqlType)
                                      : cType;
}

} // namespace

SqlConverterFactory::SqlConverterFactory()
{
    // Clearing has to come before filling: the member pointers start with no defined value, and a
    // later clear would erase the builders.
    ClearTable(m_sqlToCTable);
    ClearTable(m_sqlToSqlTable);
    ClearTable(m_cToSqlTable);
    InitializeSqlToCConverterTable(m_sqlToCTable);
    InitializeSqlToSqlConverterTable(m_sqlToSqlTable);
    InitializeCToSqlConverterTable(m_cToSqlTable);
}

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewSqlToCConverter(
    const SqlData& source, const SqlCData& target, IWarningListener* listener)
{
    AutoPtr<ISqlToCConverter> custom = CreateNewCustomSqlToCConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    const TDWType sqlType = source.GetMetadata()->GetTDWType();
    // Resolution affects only the lookup: the builder still receives the target's own metadata,
    // which may say SQL_C_DEFAULT.
    const TDWType cType = ResolveCType(target.GetMetadata().GetTDWType(), sqlType);
    return LookUp(m_sqlToCTable, sqlType, cType)(*source.GetMetadata(), target.GetMetadata());
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCToSqlConverter(
    const SqlCData& source, const SqlData& target, IWarningListener* listener)
{
    AutoPtr<ICToSqlConverter> custom = CreateNewCustomCToSqlConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    const TDWType sqlType = target.GetMetadata()->GetTDWType();
    const TDWType cType = ResolveCType(source.GetMetadata().GetTDWType(), sqlType);
    // Here the C type is the source, so it is the first index and the first argument.
    return LookUp(m_cToSqlTable, cType, sqlType)(source.GetMetadata(), *target.GetMetadata());
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewSqlToSqlConverter(
    const SqlData& source, const SqlData& target, IWarningListener* listener)
{
    AutoPtr<ISqlToSqlConverter> custom = CreateNewCustomSqlToSqlConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    // Neither side is a C type, so no default is resolved.
    const TDWType sourceType = source.GetMetadata()->GetTDWType();
    const TDWType targetType = target.GetMetadata()->GetTDWType();
    return LookUp(m_sqlToSqlTable, sourceType, targetType)(*source.GetMetadata(),
                                                            *target.GetMetadata());
}

bool SqlConverterFactory::HasSqlToCConverter(TDWType sqlType, TDWType cType) const
{
    // Looks only at the table: a pair served by a custom hook alone gives false, and SQL_C_DEFAULT
    // is looked up as it stands.
    return InTable(sqlType) && InTable(cType) && nullptr != m_sqlToCTable[sqlType][cType];
}

bool SqlConverterFactory::HasCToSqlConverter(TDWType cType, TDWType sqlType) const
{
    return InTable(cType) && InTable(sqlType) && nullptr != m_cToSqlTable[cType][sqlType];
}

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewCustomSqlToCConverter(
    const SqlData&, const SqlCData&, IWarningListener*)
{
    // An empty pointer tells the caller to go on to the table.
    return AutoPtr<ISqlToCConverter>();
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCustomCToSqlConverter(
    const SqlCData&, const SqlData&, IWarningListener*)
{
    return AutoPtr<ICToSqlConverter>();
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewCustomSqlToSqlConverter(
    const SqlData&, const SqlData&, IWarningListener*)
{
    return AutoPtr<ISqlToSqlConverter>();
}

} // namespace Support
} // namespace Orvex
