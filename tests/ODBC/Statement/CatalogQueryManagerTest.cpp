/*
 * Sends catalog calls through a real statement and checks what reaches the data engine and how the
 * statement behaves on the result. The fixture registers a maker of fake query managers, Columns()
 * issues a catalog call whose last argument is null, and the shared Script() records the metadata
 * request. The tests need Columns() to succeed before they look at the manager, the result or the
 * statement's state.
 */
#include "ODBC/Fakes/StatementCallFixture.h"
#include "ODBC/Statement/CatalogQueryManager.h"
#include "Support/ErrorException.h"

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
// A real statement whose catalog calls get the catalog query manager.
class CatalogQueryManagerTest : public StatementCallFixture
{
protected:
    void SetUp() override
    {
        StatementCallFixture::SetUp();
        // This maker yields a FakeQueryManager, so the dynamic_cast in the first test shows that a
        // catalog call got its own kind of manager instead.
        QueryManager::SetMakers(
            [](Statement* statement, Orvex::DSI::IQueryExecutor* executor) -> QueryManager* {
                return new FakeQueryManager(statement, executor, Script().prepared);
            },
            nullptr);
    }

    SQLRETURN Columns()
    {
        return m_statement->ExecuteCatalogFunction(
            CATALOG_FUNCTION_COLUMNS, {orvex_wstring("c"), orvex_wstring("s"), orvex_wstring("t"), orvex_wstring()});
    }
};

TEST_F(CatalogQueryManagerTest, AsksTheDataEngineForTheFunctionsTableAndServesItsResult)
{
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_METADATA_ID, AsPointer(SQL_TRUE), 0));
    ASSERT_EQ(SQL_ERROR, Columns()) << "a null column is refused as an identifier";
    // -1 is the script's value while no metadata was asked for: the refusal came before the data
    // engine was reached.
    ASSERT_EQ(-1, Script().metadataTable);

    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_METADATA_ID, AsPointer(SQL_FALSE), 0));
    ASSERT_EQ(SQL_SUCCESS, Columns()) << State();
    EXPECT_EQ(5, Script().metadataTable);
    ASSERT_EQ(4u, Script().metadataArguments.size());
    EXPECT_EQ("t", Script().metadataArguments[2].GetWStringValue().GetAsUTF8());
    EXPECT_EQ("\\", Script().metadataEscape);
    EXPECT_EQ("\"", Script().metadataQuote);
    EXPECT_FALSE(Script().metadataIsId);

    EXPECT_EQ(5, m_statement->GetStateNumber());
    EXPECT_NE(nullptr, dynamic_cast<CatalogQueryManager*>(m_statement->GetQueryManager()));
    SQLSMALLINT columns = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&columns));
    EXPECT_EQ(1, columns) << "the IRD describes the metadata result";
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLFetch());
}

TEST_F(CatalogQueryManagerTest, HasOneResultNoExecutorAndNothingToCancel)
{
    ASSERT_EQ(SQL_SUCCESS, Columns()) << State();
    QueryManager* manager = m_statement->GetQueryManager();
    EXPECT_FALSE(manager->MoveToNextResult());
    // Caught by hand rather than with EXPECT_THROW, because both the key and the state are
    // compared.
    try
    {
        manager->GetQueryExecutor();
        ADD_FAILURE() << "a catalog result has no executor";
    }
    catch (const Orvex::Support::ErrorException& error)
    {
        EXPECT_EQ("NoQueryExecutor", error.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(Orvex::Support::DIAG_HY000, error.GetStateKey());
    }
    // Cancelling succeeds without closing the result: the state stays at 5, where Columns() left
    // it.
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCancel());
    EXPECT_EQ(5, m_statement->GetStateNumber());
}

TEST_F(CatalogQueryManagerTest, MoreResultsEndsTheCatalogResult)
{
    ASSERT_EQ(SQL_SUCCESS, Columns()) << State();
    EXPECT_EQ(SQL_NO_DATA, m_statement->SQLMoreResults());
}
}
