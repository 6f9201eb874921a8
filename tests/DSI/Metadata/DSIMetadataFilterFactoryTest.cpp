// One case table per catalog function: which filters the arguments become
// and which rows of an in-memory source survive them.

#include "DSI/DSIException.h"
#include "DSI/Metadata/BasicFilteredMetadataResult.h"
#include "DSI/Metadata/DSIMetadataFilterFactory.h"
#include "DSI/Metadata/DSIOutputMetadataColumn.h"
#include "DSI/Metadata/IDMetadataFilter.h"
#include "DSI/Metadata/OAMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "DSI/Metadata/SmallIntMetadataFilter.h"
#include "DSI/Metadata/VLMetadataFilter.h"
#include "MetadataTestSupport.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

Variant Text(const char* value)
{
    return Variant(orvex_wstring(value));
}

// A default-constructed Variant serves as the NULL argument. It puts no limit on a column, while
// Text("") accepts just empty and NULL cells: compare Tables_TypeListNullAcceptsAll with
// Tables_TypeListEmptyAcceptsOnlyEmpty.
const Variant NUL;

// The parameter type fixes what the Variant holds; a bare literal in the case table would be an
// int.
Variant Number(std::int16_t value)
{
    return Variant(value);
}

// Builds a source row from pairs of column tag and cell. Plain numbers serve as tags, the same
// numbers that follow the @ in the expected kinds. A column left out is judged like a NULL cell:
// in Tables_NullCellAfterValueIsNoMatch the row R({}) fails the catalog argument cat.
Row R(std::initializer_list<std::pair<int, Cell>> cells)
{
    Row row;
    for (const auto& cell : cells)
    {
        // A tag given twice keeps its last cell.
        row[DSIOutputMetadataColumnTag(cell.first)] = cell.second;
    }
    return row;
}

// Spells out a NULL cell where a case is about NULL. Like NUL, it has to be defined above CASES,
// which copies it while being initialized.
const Cell NULL_CELL;

// "OA@0 PV@1 ..." for the filters in order.
std::string KindsOf(const std::vector<DSIMetadataFilter*>& filters)
{
    std::string kinds;
    for (const DSIMetadataFilter* filter : filters)
    {
        // The label comes from the actual class, so a filter of the wrong kind on the right column
        // fails the comparison. A class not listed here shows as "?".
        const char* kind = dynamic_cast<const IDMetadataFilter*>(filter) ? "ID"
            : dynamic_cast<const OAMetadataFilter*>(filter)              ? "OA"
            : dynamic_cast<const PVMetadataFilter*>(filter)              ? "PV"
            : dynamic_cast<const VLMetadataFilter*>(filter)              ? "VL"
            : dynamic_cast<const SmallIntMetadataFilter*>(filter)        ? "SI"
                                                                          : "?";
        // A blank goes before each entry but the first. An empty filter list gives the empty text
        // that cases such as CatalogList_NoFilters expect.
        kinds += (kinds.empty() ? "" : " ") + std::string(kind) + "@" + std::to_string(filter->GetTag());
    }
    return kinds;
}

// One call of a catalog function and its outcome. CASES fills the members by position, so their
// order matters; quote comes last because all cases but one leave it out.
struct FactoryCase
{
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Cast to DSIMetadataTableID. The cases together use each value from 0 to 14.
    int id;
    // In the order of the catalog function's parameters. An argument need not give a filter: the
    // special columns cases pass six and expect four, with none for the first and the last.
    std::vector<Variant> arguments;
    // When set, name arguments become ID filters, which ignore case, in place of OA and PV
    // filters. The table type list stays a VL filter either way.
    bool metadataId;
    // Decides how function 0 reads its catalog when metadataId is off: c% is a pattern that also
    // accepts cx when this is set, and ordinary text that accepts just c% when it is not.
    bool odbc3;
    // Compared as one text with the output of KindsOf, so the order of the filters counts too.
    const char* kinds;
    // Where a NULL cell follows a value, the row also checks that nothing of the earlier value is
    // carried over into the verdict.
    std::vector<Row> rows;
    std::vector<int> accepted;  // the rows the filtered result returns
    // Columns_MetadataIdQuoted sets a double quote, so that "Col A" loses its quotes, keeps its
    // inner blank and accepts col a but not cola.
    const char* quote = "`";    // the identifier quote
};

// A row survives when every filter accepts its cell. In Tables_Odbc3Patterns row 1 fails because
// S% is case-sensitive, row 2 because _ stands for one character and t12 has two after the t, and
// row 4 because SYSTEM TABLE is not listed; row 3 passes with the type view, since types ignore
// case. Scope is a minimum: in SpecialColumns_ScopeAtLeast the argument 1 refuses 0 and accepts 1,
// 2 and NULL, while row 4 fails by its schema S.
const std::vector<FactoryCase> CASES = {
    // SQLTables
    { "Tables_Odbc3Patterns", 0, { Text("%"), Text("S%"), Text("t_"), Text("'TABLE','VIEW'") }, false, true,
        "PV@0 PV@1 PV@2 VL@3",
        { R({ { 0, "c" }, { 1, "S1" }, { 2, "t1" }, { 3, "TABLE" } }),
            R({ { 0, "c" }, { 1, "s1" }, { 2, "t1" }, { 3, "TABLE" } }),
            R({ { 0, "c" }, { 1, "S1" }, { 2, "t12" }, { 3, "VIEW" } }),
            R({ { 0, "c" }, { 1, "S2" }, { 2, "tx" }, { 3, "view" } }),
            R({ { 0, "c" }, { 1, "S2" }, { 2, "tx" }, { 3, "SYSTEM TABLE" } }) },
        { 0, 3 } },
    { "Tables_Odbc2CatalogIsOrdinary", 0, { Text("c%"), NUL, NUL, NUL }, false, false, "OA@0 PV@1 PV@2 VL@3",
        { R({ { 0, "c%" } }), R({ { 0, "cx" } }), R({ { 0, "C%" } }) }, { 0 } },
    { "Tables_Odbc3CatalogIsPattern", 0, { Text("c%"), NUL, NUL, NUL }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 0, "c%" } }), R({ { 0, "cx" } }), R({ { 0, "C%" } }) }, { 0, 1 } },
    { "Tables_MetadataIdIgnoresCaseAndTrailingBlanks", 0, { NUL, Text("sales"), Text("t1   "), Text("TABLE") }, true,
        true, "ID@0 ID@1 ID@2 VL@3",
        { R({ { 1, "SALES" }, { 2, "T1" }, { 3, "TABLE" } }), R({ { 1, "sales" }, { 2, "t1" }, { 3, "table" } }),
            R({ { 1, "sales" }, { 2, "t1 " }, { 3, "TABLE" } }), R({ { 1, "sale" }, { 2, "t1" }, { 3, "TABLE" } }) },
        { 0, 1 } },
    { "Tables_MetadataIdQuotedKeepsBlanks", 0, { NUL, NUL, Text("`My Table`"), NUL }, true, true,
        "ID@0 ID@1 ID@2 VL@3", { R({ { 2, "MY TABLE" } }), R({ { 2, "my table" } }), R({ { 2, "MYTABLE" } }) },
        { 0, 1 } },
    { "Tables_MetadataIdLeadingBlanksStay", 0, { NUL, NUL, Text("   My Table"), NUL }, true, true,
        "ID@0 ID@1 ID@2 VL@3", { R({ { 2, "MY TABLE" } }), R({ { 2, "   MY TABLE" } }) }, { 1 } },
    { "Tables_PatternIsCaseSensitiveWithoutMetadataId", 0, { NUL, NUL, Text("t1"), NUL }, false, true,
        "PV@0 PV@1 PV@2 VL@3", { R({ { 2, "t1" } }), R({ { 2, "T1" } }), R({ { 2, "t1  " } }) }, { 0, 2 } },
    { "Tables_NullCellAfterValueIsNoMatch", 0, { Text("cat"), NUL, NUL, NUL }, false, false, "OA@0 PV@1 PV@2 VL@3",
        { R({ { 0, "cat" } }), R({ { 0, NULL_CELL } }), R({ { 0, "cat" } }), R({}) }, { 0, 2 } },
    { "Tables_EmptyArgumentMatchesNullCells", 0, { Text(""), Text(""), NUL, NUL }, false, true,
        "PV@0 PV@1 PV@2 VL@3",
        { R({ { 0, "c" }, { 1, "s" } }), R({ { 0, NULL_CELL }, { 1, NULL_CELL } }), R({ { 0, "" }, { 1, "s" } }),
            R({ { 0, "" }, { 1, "" } }) },
        { 1, 3 } },
    { "Tables_TypeListQuoted", 0, { NUL, NUL, NUL, Text("'TABLE', 'VIEW'") }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, "view" } }), R({ { 3, "View" } }), R({ { 3, "SYSTEM TABLE" } }),
            R({ { 3, NULL_CELL } }) },
        { 0, 1, 2 } },
    { "Tables_TypeListUnquotedLowerCase", 0, { NUL, NUL, NUL, Text(" table ,  view ") }, false, true,
        "PV@0 PV@1 PV@2 VL@3", { R({ { 3, "TABLE" } }), R({ { 3, "VIEW" } }), R({ { 3, "SYSTEM TABLE" } }) },
        { 0, 1 } },
    { "Tables_TypeListPercentAcceptsAll", 0, { NUL, NUL, NUL, Text("%") }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, "ANYTHING" } }), R({ { 3, NULL_CELL } }) }, { 0, 1, 2 } },
    { "Tables_TypeListTrailingComma", 0, { NUL, NUL, NUL, Text("TABLE,") }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, "" } }), R({ { 3, "VIEW" } }) }, { 0, 1 } },
    { "Tables_TypeListEmptyAcceptsOnlyEmpty", 0, { NUL, NUL, NUL, Text("") }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, "" } }), R({ { 3, NULL_CELL } }) }, { 1, 2 } },
    { "Tables_TypeListNullAcceptsAll", 0, { NUL, NUL, NUL, NUL }, false, true, "PV@0 PV@1 PV@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, "X" } }) }, { 0, 1 } },
    { "Tables_TypeNullAfterTable", 0, { NUL, NUL, NUL, Text("'TABLE'") }, true, true, "ID@0 ID@1 ID@2 VL@3",
        { R({ { 3, "TABLE" } }), R({ { 3, NULL_CELL } }), R({ { 3, "TABLE" } }) }, { 0, 2 } },
    // The special SQLTables lists and their catalog-and-schema sibling.
    { "CatalogList_NoFilters", 1, { Text("%"), Text(""), Text("") }, false, true, "",
        { R({ { 0, "a" } }), R({ { 0, "b" } }) }, { 0, 1 } },
    { "SchemaList_NoFilters", 2, { Text("cat"), Text("%"), Text("") }, true, true, "",
        { R({ { 1, "a" } }), R({ { 1, "b" } }) }, { 0, 1 } },
    { "TableTypeList_NoFilters", 3, { Text(""), Text(""), Text(""), Text("%") }, false, false, "",
        { R({ { 3, "TABLE" } }) }, { 0 } },
    { "CatalogSchemaList_Patterns", 14, { Text("c%"), Text("s_") }, false, true, "PV@0 PV@1",
        { R({ { 0, "c1" }, { 1, "s1" } }), R({ { 0, "c1" }, { 1, "s12" } }), R({ { 0, "d" }, { 1, "s1" } }) }, { 0 } },
    { "CatalogSchemaList_MetadataId", 14, { Text("c1"), Text("S1") }, true, true, "ID@0 ID@1",
        { R({ { 0, "C1" }, { 1, "s1" } }), R({ { 0, "c1" }, { 1, "s2" } }) }, { 0 } },
    // SQLTablePrivileges
    { "TablePrivileges_Arguments", 4, { Text("Sales"), Text("s%"), Text("t%") }, false, true, "OA@0 PV@1 PV@2",
        { R({ { 0, "Sales" }, { 1, "s1" }, { 2, "t1" } }), R({ { 0, "SALES" }, { 1, "s1" }, { 2, "t1" } }),
            R({ { 0, "Sales" }, { 1, "x" }, { 2, "t1" } }) },
        { 0 } },
    { "TablePrivileges_MetadataId", 4, { Text("Sales"), Text("s1"), NUL }, true, false, "ID@0 ID@1 ID@2",
        { R({ { 0, "SALES" }, { 1, "S1" } }), R({ { 0, "Sales" }, { 1, "s2" } }) }, { 0 } },
    // SQLColumns
    { "Columns_Arguments", 5, { NUL, Text("S"), Text("T"), Text("c%") }, false, true, "OA@0 PV@1 PV@2 PV@10",
        { R({ { 1, "S" }, { 2, "T" }, { 10, "c1" } }), R({ { 1, "S" }, { 2, "T" }, { 10, "d1" } }),
            R({ { 1, "S" }, { 2, "TT" }, { 10, "c2" } }), R({ { 1, "S" }, { 2, "T" }, { 10, "c3" } }) },
        { 0, 3 } },
    { "Columns_MetadataIdQuoted", 5, { NUL, Text("\"s\""), Text("T "), Text("\"Col A\"") }, true, true,
        "ID@0 ID@1 ID@2 ID@10", { R({ { 1, "s" }, { 2, "t" }, { 10, "col a" } }), R({ { 1, "s" }, { 2, "t" }, { 10, "cola" } }) },
        { 0 }, "\"" },
    { "Columns_EmptyOrdinaryCatalog", 5, { Text(""), NUL, NUL, NUL }, false, true, "OA@0 PV@1 PV@2 PV@10",
        { R({ { 0, "x" } }), R({ { 0, "" } }), R({ { 0, NULL_CELL } }) }, { 1, 2 } },
    // SQLColumnPrivileges
    { "ColumnPrivileges_Arguments", 6, { NUL, Text("S"), Text("T"), Text("c_") }, false, true, "OA@0 OA@1 OA@2 PV@10",
        { R({ { 1, "S" }, { 2, "T" }, { 10, "c1" } }), R({ { 1, "s" }, { 2, "T" }, { 10, "c1" } }),
            R({ { 1, "S" }, { 2, "T%" }, { 10, "c1" } }) },
        { 0 } },
    { "ColumnPrivileges_MetadataId", 6, { NUL, Text("s"), Text("t"), Text("c1") }, true, true, "ID@0 ID@1 ID@2 ID@10",
        { R({ { 1, "S" }, { 2, "T" }, { 10, "C1" } }) }, { 0 } },
    // SQLForeignKeys
    { "ForeignKeys_Arguments", 7, { NUL, Text("ps"), Text("pt"), NUL, Text("fs"), Text("ft") }, false, true,
        "OA@29 OA@30 OA@31 OA@34 OA@35 OA@36",
        { R({ { 30, "ps" }, { 31, "pt" }, { 35, "fs" }, { 36, "ft" } }),
            R({ { 30, "ps" }, { 31, "pt" }, { 35, "fs" }, { 36, "FT" } }) },
        { 0 } },
    { "ForeignKeys_MetadataId", 7, { NUL, Text("ps"), Text("pt"), NUL, NUL, Text("ft") }, true, true,
        "ID@29 ID@30 ID@31 ID@34 ID@35 ID@36", { R({ { 30, "PS" }, { 31, "PT" }, { 36, "Ft" } }) }, { 0 } },
    // SQLPrimaryKeys
    { "PrimaryKeys_Arguments", 8, { NUL, Text("s"), Text("t%") }, false, true, "OA@29 OA@30 OA@31",
        { R({ { 30, "s" }, { 31, "t%" } }), R({ { 30, "s" }, { 31, "t1" } }) }, { 0 } },
    { "PrimaryKeys_MetadataId", 8, { NUL, Text("s"), Text("t") }, true, false, "ID@29 ID@30 ID@31",
        { R({ { 30, "S" }, { 31, "T" } }), R({ { 30, "S" }, { 31, "U" } }) }, { 0 } },
    // SQLSpecialColumns: identifier type, catalog, schema, table, scope, nullable
    { "SpecialColumns_ScopeAtLeast", 9, { Number(1), NUL, Text("s"), Text("t"), Number(1), Number(1) }, false, true,
        "OA@0 OA@1 OA@2 SI@65",
        { R({ { 1, "s" }, { 2, "t" }, { 65, std::int16_t(0) } }), R({ { 1, "s" }, { 2, "t" }, { 65, std::int16_t(1) } }),
            R({ { 1, "s" }, { 2, "t" }, { 65, std::int16_t(2) } }), R({ { 1, "s" }, { 2, "t" }, { 65, NULL_CELL } }),
            R({ { 1, "S" }, { 2, "t" }, { 65, std::int16_t(2) } }) },
        { 1, 2, 3 } },
    { "SpecialColumns_MetadataId", 9, { Number(1), NUL, Text("s"), Text("t"), Number(0), Number(1) }, true, true,
        "ID@0 ID@1 ID@2 SI@65", { R({ { 1, "S" }, { 2, "T" }, { 65, std::int16_t(0) } }) }, { 0 } },
    // SQLStatistics: catalog, schema, table, unique, reserved
    { "Statistics_Arguments", 10, { NUL, Text("s"), Text("t"), Number(0), Number(1) }, false, true, "OA@0 OA@1 OA@2",
        { R({ { 1, "s" }, { 2, "t" } }), R({ { 1, "s" }, { 2, "T" } }) }, { 0 } },
    { "Statistics_MetadataId", 10, { NUL, Text("s"), Text("t"), Number(0), Number(1) }, true, true, "ID@0 ID@1 ID@2",
        { R({ { 1, "s" }, { 2, "T" } }) }, { 0 } },
    // SQLProcedures
    { "Procedures_Arguments", 11, { NUL, Text("s%"), Text("p_") }, false, true, "OA@0 PV@1 PV@5",
        { R({ { 1, "s1" }, { 5, "p1" } }), R({ { 1, "s1" }, { 5, "p12" } }) }, { 0 } },
    { "Procedures_MetadataId", 11, { NUL, Text("s1"), Text("p1") }, true, true, "ID@0 ID@1 ID@5",
        { R({ { 1, "S1" }, { 5, "P1" } }) }, { 0 } },
    // SQLProcedureColumns
    { "ProcedureColumns_Arguments", 12, { NUL, Text("s%"), Text("p%"), Text("c") }, false, true,
        "OA@0 PV@1 PV@5 PV@10", { R({ { 1, "s" }, { 5, "p" }, { 10, "c" } }), R({ { 1, "s" }, { 5, "p" }, { 10, "C" } }) },
        { 0 } },
    { "ProcedureColumns_MetadataId", 12, { NUL, Text("s"), Text("p"), Text("c") }, true, true,
        "ID@0 ID@1 ID@5 ID@10", { R({ { 1, "S" }, { 5, "P" }, { 10, "C" } }) }, { 0 } },
    // SQLGetTypeInfo
    { "TypeInfo_AllTypesNoFilter", 13, { Number(0) }, false, true, "",
        { R({ { 15, std::int16_t(4) } }), R({ { 15, std::int16_t(12) } }) }, { 0, 1 } },
    { "TypeInfo_OneType", 13, { Number(12) }, true, false, "SI@15",
        { R({ { 15, std::int16_t(12) } }), R({ { 15, std::int16_t(4) } }), R({ { 15, NULL_CELL } }),
            R({ { 15, std::int16_t(12) } }) },
        { 0, 3 } },
};

class FilterFactoryCases : public testing::TestWithParam<FactoryCase>
{
protected:
    // Runs before the test body and so before the first filter is built. The plain tests below
    // have no fixture and make the same call themselves.
    FilterFactoryCases() { EnsureCatalogSingletons(); }
};

// Checks each case twice: which filters the arguments turn into, then which rows pass them when a
// result walks the source. The second check catches a filter of the right kind that was given the
// wrong value.
TEST_P(FilterFactoryCases, FiltersAndSurvivingRows)
{
    const FactoryCase& c = GetParam();
    // These go to the result below and the test deletes none of them. MissingArgumentsCountAsNull
    // builds no result and deletes its own.
    std::vector<DSIMetadataFilter*> filters;
    DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(c.arguments, DSIMetadataTableID(c.id), orvex_wstring(L"\\"),
        orvex_wstring(c.quote), c.metadataId, c.odbc3, filters);
    // Compared before the filters are handed to the result. EXPECT lets the rows be checked even
    // when the kinds differ.
    EXPECT_EQ(c.kinds, KindsOf(filters));

    // The pointer is kept because the loop reads the position from the source. The restriction map
    // is empty, so the filters alone narrow the rows.
    InMemorySource* source = new InMemorySource(DSIMetadataRestrictionMap(), c.rows);
    // Left empty, since the test looks at row positions and never retrieves a cell.
    std::vector<DSIOutputMetadataColumn*> columns;
    BasicFilteredMetadataResult result(source, columns, filters, nullptr, true);
    std::vector<int> accepted;
    // Move passes over refused rows, so each stop is at an accepted one.
    while (result.Move(DIR_NEXT, 0))
    {
        // The position is the index of the current row in c.rows: stops at the first and the
        // fourth row give { 0, 3 }.
        accepted.push_back(static_cast<int>(source->m_position));
    }
    EXPECT_EQ(c.accepted, accepted);
}

// The lambda names each test after its case, so a failure shows a name such as
// Tables_TypeListQuoted instead of an index.
INSTANTIATE_TEST_SUITE_P(EveryCatalogFunction, FilterFactoryCases, testing::ValuesIn(CASES),
    [](const testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

// 15 is one past the highest id in CASES. The filter list must still be empty after the exception,
// as the caller would otherwise be left with filters to delete.
TEST(FilterFactory, UnknownIdFails)
{
    EnsureCatalogSingletons();
    std::vector<DSIMetadataFilter*> filters;
    // The lambda captures filters by reference, so the list can be inspected after the exception
    // was caught.
    const DSIException e = CatchError<DSIException>([&] {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(
            {}, DSIMetadataTableID(15), orvex_wstring(L"\\"), orvex_wstring(L"`"), false, true, filters);
    });
    EXPECT_EQ("InvalidMetadataTableID", KeyOf(e));
    // The refused id is carried in the exception as decimal text.
    EXPECT_EQ(std::vector<std::string>{ "15" }, ParamsOf(e));
    EXPECT_TRUE(filters.empty());
}

// Function 5 takes four arguments and is given one. The other three columns must still get their
// filters, built as if NULL had been passed, without reading past the end of the vector.
TEST(FilterFactory, MissingArgumentsCountAsNull)
{
    EnsureCatalogSingletons();
    std::vector<DSIMetadataFilter*> filters;
    DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(
        { Text("c") }, DSIMetadataTableID(5), orvex_wstring(L"\\"), orvex_wstring(L"`"), false, true, filters);
    // ASSERT, not EXPECT: the index 3 and the static casts below are valid only if a fourth filter
    // exists and is a PVMetadataFilter.
    ASSERT_EQ("OA@0 PV@1 PV@2 PV@10", KindsOf(filters));
    EXPECT_FALSE(static_cast<PVMetadataFilter*>(filters[3])->HasSearchPattern()) << "a NULL pattern";
    EXPECT_TRUE(static_cast<PVMetadataFilter*>(filters[3])->IsNull());
    // No result has taken these filters over, so they are deleted here.
    for (DSIMetadataFilter* filter : filters)
    {
        delete filter;
    }
}

} // namespace
