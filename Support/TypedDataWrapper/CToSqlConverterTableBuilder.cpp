#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/CToSqlConverterTableCells.h"
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ICToSqlConverter> CToSqlBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata&)
{
    return AutoPtr<ICToSqlConverter>(new Cvt());
}

// A fixed-size value into a character target: the narrow text converter
// when the target's encoding is ASCII-compatible, the wide one otherwise.
template <typename Narrow, typename Wide>
AutoPtr<ICToSqlConverter> CFixedToSqlCharBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata& target)
{
    if (CharacterConverterChoice::WritesNarrowText(target))
    {
        return AutoPtr<ICToSqlConverter>(new Narrow());
    }
    return AutoPtr<ICToSqlConverter>(new Wide());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_C_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<CToSqlConverterBuilder> { #__VA_ARGS__, &CToSqlBuilder<__VA_ARGS__> }
#define ORVEX_C_TO_SQL_TEXT_BUILDER(...)                                                      \
    NamedConverterBuilder<CToSqlConverterBuilder>                                            \
    {                                                                                        \
        "CFixedToSqlCharBuilder<" #__VA_ARGS__ ">", &CFixedToSqlCharBuilder<__VA_ARGS__> \
    }

void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<CToSqlConverterBuilder>::Fill(table, C_TO_SQL_CONVERTER_CELLS, {
    });
}

#undef ORVEX_C_TO_SQL_BUILDER
#undef ORVEX_C_TO_SQL_TEXT_BUILDER

} // namespace Support
} // namespace Orvex
