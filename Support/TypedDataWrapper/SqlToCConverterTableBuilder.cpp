#include "Support/TypedDataWrapper/SqlToCConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/SqlToCConverterTableCells.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ISqlToCConverter> SqlToCBuilder(const SqlTypeMetadata&, const SqlCTypeMetadata&)
{
    return AutoPtr<ISqlToCConverter>(new Cvt());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_C_BUILDER(...) \
    NamedConverterBuilder<SqlToCConverterBuilder> { #__VA_ARGS__, &SqlToCBuilder<__VA_ARGS__> }

void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<SqlToCConverterBuilder>::Fill(table, SQL_TO_C_CONVERTER_CELLS, {
    });
}

#undef ORVEX_SQL_TO_C_BUILDER

} // namespace Support
} // namespace Orvex
