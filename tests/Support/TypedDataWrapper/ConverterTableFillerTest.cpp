/*
 * Fills a table of function pointers from a list of named cells and a list of named builders, and
 * checks which cells are set. The two lists are matched by name, and a mismatch is tolerated in
 * one direction only.
 */
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConverterTableFiller.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace Support {
namespace {

typedef int (*TestBuilder)();

int One() { return 1; }
int Two() { return 2; }

// "One" appears twice, so a single builder has to serve several cells; "Missing" has no builder in
// either test.
constexpr ConverterTableCell CELLS[] = {
    { "One", TDW_SQL_CHAR, TDW_SQL_C_CHAR },
    { "Two", TDW_SQL_CHAR, TDW_SQL_C_BIT },
    { "One", TDW_SQL_BIT, TDW_SQL_C_CHAR },
    { "Missing", TDW_SQL_GUID, TDW_SQL_C_GUID },
};

class ConverterTableFillerTest : public ::testing::Test
{
protected:
    TestBuilder m_table[TDW_TYPE_COUNT][TDW_TYPE_COUNT] = {};
};

TEST_F(ConverterTableFillerTest, CellsGetTheBuilderOfTheirName)
{
    ConverterTableFiller<TestBuilder>::Fill(m_table, CELLS, { { "One", &One }, { "Two", &Two } });
    EXPECT_EQ(&One, m_table[TDW_SQL_CHAR][TDW_SQL_C_CHAR]);
    EXPECT_EQ(&Two, m_table[TDW_SQL_CHAR][TDW_SQL_C_BIT]);
    EXPECT_EQ(&One, m_table[TDW_SQL_BIT][TDW_SQL_C_CHAR]);
    // A converter without a builder leaves its cell empty, and no other cell is written.
    int filled = 0;
    for (const auto& row : m_table)
    {
        for (TestBuilder cell : row)
        {
            filled += nullptr != cell ? 1 : 0;
        }
    }
    EXPECT_EQ(3, filled);
}

TEST_F(ConverterTableFillerTest, BuilderNoCellNamesIsAWiringFault)
{
    // "Tow" is misspelled on purpose: a builder whose name matches no cell has to throw, whereas a
    // cell without a builder is accepted.
    EXPECT_THROW(ConverterTableFiller<TestBuilder>::Fill(m_table, CELLS, { { "One", &One }, { "Tow", &Two } }),
                 InvalidOperationException);
}

} // namespace
} // namespace Support
} // namespace Orvex
