/*
 * Checks what happens around the body of an exported function: how an escaped exception becomes a
 * single diagnostic record, and which events reach the driver's event handler. The parameterized
 * tests call ExportFrame::Run directly with a body that throws, while the others go through real
 * exports with RecordEvent installed as Driver::s_dsiEventHandler. RecordEvent writes to
 * file-level state, so SetUp resets that state and a test installs the handler only once the
 * handles it needs exist.
 */
#include "ODBC/CInterface/ExportFrame.h"
#include "ODBC/Fakes/HandleFixture.h"

#include <stdexcept>

namespace Orvex::ODBC::Test
{
namespace
{
std::vector<std::pair<int, std::intptr_t>> g_events;
bool g_throwAtReturn = false;

// Appends before it throws, so the returning event is in g_events even when g_throwAtReturn makes
// the handler fail. Only kind 5 throws.
void RecordEvent(int kind, std::intptr_t value)
{
    g_events.emplace_back(kind, value);
    if (g_throwAtReturn && (5 == kind))
    {
        throw std::runtime_error("handler failed");
    }
}

class ExportFrameTest : public HandleFixture
{
protected:
    void SetUp() override
    {
        HandleFixture::SetUp();
        SetODBC3();
        Connection* connection = AllocConnectedConnection();
        m_statement = AllocStatement(connection, &m_handle);
        // An older record the failure must replace.
        m_statement->GetDiagManager().PostWarning(
            Support::DIAG_01004, Support::ODBC_COMPONENT_ID, Support::orvex_wstring("StrRightTruncWarn"), -1, -1);
        g_events.clear();
        g_throwAtReturn = false;
    }

    void TearDown() override
    {
        // Goes first so that nothing done in the base teardown can reach RecordEvent, which may
        // still be set to throw.
        Driver::s_dsiEventHandler = nullptr;
        HandleFixture::TearDown();
    }

    FakeStatement* m_statement = nullptr;
    void* m_handle = nullptr;
};

struct ClauseCase
{
    const char* label;
    unsigned clauses;
    int thrown;  // 0 runtime_error, 1 bad_alloc, 2 ErrorException HY090
    const char* state;
};

class ExportClauseTest : public ExportFrameTest, public ::testing::WithParamInterface<ClauseCase>
{
};

// Clauses has to be a compile-time constant, so each clause set is its own instantiation. The
// lambda names its return type because it has no return statement and would otherwise be deduced
// as void.
template <unsigned Clauses>
SQLRETURN RunThrowing(void* handle, int thrown)
{
    return ExportFrame::Run<Statement, Clauses>(handle, SQL_API_SQLFETCH, "SQLFetch", [thrown](Statement&) -> SQLRETURN {
        if (0 == thrown)
        {
            throw std::runtime_error("escaped");
        }
        if (1 == thrown)
        {
            throw std::bad_alloc();
        }
        throw Support::ErrorException(Support::DIAG_HY090, Support::ODBC_COMPONENT_ID, "InvalidStrOrBuffLen");
    });
}
}

TEST_P(ExportClauseTest, AnEscapedExceptionLeavesOneRecord)
{
    const ClauseCase& c = GetParam();
    SQLRETURN rc = SQL_SUCCESS;
    // Turns the runtime value into a template argument; CATCH_MEMORY_AND_ERROR takes the default
    // branch.
    switch (c.clauses)
    {
    case CATCH_ALL_ONLY:
        rc = RunThrowing<CATCH_ALL_ONLY>(m_handle, c.thrown);
        break;
    case CATCH_MEMORY:
        rc = RunThrowing<CATCH_MEMORY>(m_handle, c.thrown);
        break;
    default:
        rc = RunThrowing<CATCH_MEMORY_AND_ERROR>(m_handle, c.thrown);
        break;
    }
    EXPECT_EQ(SQL_ERROR, rc);
    const std::vector<Record> records = Records(m_statement->GetDiagManager());
    // A count of one means the 01004 warning from SetUp is gone; the assertion also guards the
    // index below.
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.state, records[0].state);
}

// The same bad_alloc gives HY000 under CATCH_ALL_ONLY but HY001 under CATCH_MEMORY, and the HY090
// ErrorException keeps its state only under CATCH_MEMORY_AND_ERROR. Labels become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ExportClauseTest,
    ::testing::Values(
        ClauseCase{"OtherIsGeneral", CATCH_MEMORY_AND_ERROR, 0, "HY000"},
        ClauseCase{"MemoryWithoutClauseIsGeneral", CATCH_ALL_ONLY, 1, "HY000"},
        ClauseCase{"MemoryWithClause", CATCH_MEMORY, 1, "HY001"},
        ClauseCase{"ErrorWithoutClauseIsGeneral", CATCH_MEMORY, 2, "HY000"},
        ClauseCase{"ErrorPostedUnchanged", CATCH_MEMORY_AND_ERROR, 2, "HY090"}),
    [](const ::testing::TestParamInfo<ClauseCase>& info) { return std::string(info.param.label); });

TEST_F(ExportFrameTest, EventsAroundACall)
{
    Driver::s_dsiEventHandler = &RecordEvent;
    EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(m_handle, SQL_UNBIND));
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(4, g_events[0].first);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(m_statement->GetDSIStatement()), g_events[0].second);
    EXPECT_EQ(5, g_events[1].first);
    EXPECT_EQ(SQL_API_SQLFREESTMT, g_events[1].second);

    g_events.clear();
    // A null handle leads to no statement, so there is no event 4 that could carry one.
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(nullptr, SQL_UNBIND));
    ASSERT_EQ(1u, g_events.size()) << "only the returning event for an unknown handle";
    EXPECT_EQ(5, g_events[0].first);
}

// The exception raised at event 5 must alter neither the return code nor the number of records.
// The count is compared with one taken beforehand because SetUp has already posted a warning.
TEST_F(ExportFrameTest, AThrowingHandlerChangesNothing)
{
    Driver::s_dsiEventHandler = &RecordEvent;
    g_throwAtReturn = true;
    const SQLSMALLINT before = m_statement->GetDiagManager().GetNumberOfRecords();
    EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(m_handle, SQL_UNBIND));
    EXPECT_EQ(before, m_statement->GetDiagManager().GetNumberOfRecords());
}
}

namespace Orvex::ODBC::Test
{
// A copy is one call: one event before it, naming the source's connection,
// and one on the way out, whether the handles are known or not.
TEST_F(ExportFrameTest, CopyingADescriptorRaisesOneEventPair)
{
    void* source = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_handle, SQL_ATTR_APP_ROW_DESC, &source, 0, nullptr));
    void* target = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLAllocHandle(SQL_HANDLE_DESC, m_statement->GetParentConnection()->GetHandle(), &target));
    // Installed only now, so the two calls that obtain the descriptors leave no events.
    Driver::s_dsiEventHandler = &RecordEvent;
    EXPECT_EQ(SQL_SUCCESS, SQLCopyDesc(source, target));
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(3, g_events[0].first);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(m_statement->GetParentConnection()->GetDSIConnection()), g_events[0].second);
    EXPECT_EQ(5, g_events[1].first);
    EXPECT_EQ(SQL_API_SQLCOPYDESC, g_events[1].second);
    // m_handle is live but of the wrong kind, a statement where a descriptor is expected, and is
    // refused just like null. Each value is tried as target and as source.
    for (void* unknown : {static_cast<void*>(nullptr), m_handle})
    {
        g_events.clear();
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLCopyDesc(source, unknown));
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLCopyDesc(unknown, target));
        ASSERT_EQ(2u, g_events.size()) << "the returning event of each call, no more";
        EXPECT_EQ(5, g_events[0].first);
        EXPECT_EQ(5, g_events[1].first);
    }
    Driver::s_dsiEventHandler = nullptr;
    EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_DESC, target));
}
}
