#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/SqlToSqlConverterTableCells.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata&, const SqlTypeMetadata&)
{
    return AutoPtr<ISqlToSqlConverter>(new Cvt());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<SqlToSqlConverterBuilder> { #__VA_ARGS__, &SqlToSqlBuilder<__VA_ARGS__> }

void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<SqlToSqlConverterBuilder>::Fill(table, SQL_TO_SQL_CONVERTER_CELLS, {
    });
}

#undef ORVEX_SQL_TO_SQL_BUILDER

} // namespace Support
} // namespace Orvex
