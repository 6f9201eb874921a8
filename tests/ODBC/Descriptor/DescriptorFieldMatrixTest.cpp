/*
 * Runs one get and one set for each pairing of a descriptor kind with a field id and compares the
 * outcome with the access that DESCRIPTOR_FIELDS grants. AllCases turns the table into parameters,
 * Subject picks the descriptor and ValueFor supplies a value the field should take. Record 1 has
 * to exist before the get: the row descriptor gets it from PopulateRecords, the other two from a
 * write of the concise type.
 */
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Fakes/DescriptorFixture.h"

#include <iterator>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
struct MatrixCase
{
    DescriptorKind kind;
    SQLSMALLINT fieldId;
    DescriptorFieldAccess access;
};

std::vector<MatrixCase> AllCases()
{
    std::vector<MatrixCase> cases;
    for (DescriptorKind kind : {DESC_APPLICATION, DESC_IMPL_PARAM, DESC_IMPL_ROW})
    {
        for (const DescriptorFieldRow& row : DESCRIPTOR_FIELDS)
        {
            // A table row carries three access values, so it yields three cases; the ids added
            // after this loop count as absent for each kind.
            const DescriptorFieldAccess access =
                (DESC_APPLICATION == kind) ? row.app : ((DESC_IMPL_PARAM == kind) ? row.ipd : row.ird);
            cases.push_back({kind, row.id, access});
        }
        // Ids without a value kind.
        for (SQLSMALLINT unknown : {0, 1, 7, 19, 30, 31})
        {
            cases.push_back({kind, unknown, DESC_ABSENT});
        }
    }
    return cases;
}

void PrintTo(const MatrixCase& c, std::ostream* out)
{
    *out << "kind " << c.kind << ", field " << c.fieldId;
}

// GoogleTest needs unique names made of letters, digits and underscores, so the ids added by hand
// must not occur in the table too. Id 7 on the parameter descriptor becomes IPD_field_7.
std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info)
{
    // Indexed by the enum value, so the order must follow DescriptorKind.
    static const char* const KINDS[] = {"ARD", "IPD", "IRD"};
    return std::string(KINDS[info.param.kind]) + "_field_" + std::to_string(info.param.fieldId);
}

// The length a get reports for a field of a value kind; -1 for strings.
SQLINTEGER WidthOf(SQLSMALLINT fieldId)
{
    if (SQL_DESC_BIND_TYPE == fieldId)
    {
        // Handed to the application as 32 bits.
        return 4;
    }
    switch (DescriptorHelper::GetFieldType(fieldId))
    {
        // Strings have no fixed width; ExpectWidth skips them through the negative result.
        case DESC_KIND_STRING:
            return -1;
        case DESC_KIND_SMALLINT:
        case DESC_KIND_USMALLINT:
            return 2;
        case DESC_KIND_INTEGER:
        case DESC_KIND_UINTEGER:
            return 4;
        default:
            return static_cast<SQLINTEGER>(sizeof(SQLLEN));
    }
}

class DescriptorFieldMatrixTest : public DescriptorFixture, public ::testing::WithParamInterface<MatrixCase>
{
protected:
    // A readable numeric or pointer field reports the width of its value kind.
    void ExpectWidth(SQLSMALLINT fieldId, SQLINTEGER length, bool readable)
    {
        if (readable && (WidthOf(fieldId) >= 0))
        {
            EXPECT_EQ(WidthOf(fieldId), length) << "length reported for field " << fieldId;
        }
    }

    Descriptor& Subject()
    {
        switch (GetParam().kind)
        {
            case DESC_APPLICATION:
                return *m_ard;
            case DESC_IMPL_PARAM:
                return *m_ipd;
            default:
                return *m_ird;
        }
    }

    // A value the field takes on a record typed SQL_C_LONG / SQL_INTEGER.
    SQLPOINTER ValueFor(SQLSMALLINT fieldId)
    {
        // Integer values travel inside the pointer argument itself. SQL_INTEGER is 4, which lets
        // one case serve both as a type code and as a plain length.
        switch (fieldId)
        {
            case SQL_DESC_BIND_TYPE:
            case SQL_DESC_DATETIME_INTERVAL_CODE:
            case SQL_DESC_PRECISION:
            case SQL_DESC_SCALE:
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
                return AsPointer(0);
            case SQL_DESC_CONCISE_TYPE:
            case SQL_DESC_TYPE:
            case SQL_DESC_LENGTH:
            case SQL_DESC_OCTET_LENGTH:
                return AsPointer(SQL_INTEGER);
            case SQL_DESC_NAME:
                // Kept in a member so the pointer is still valid when the caller passes it on.
                m_name = Wide("p");
                return m_name.data();
            case SQL_DESC_ARRAY_STATUS_PTR:
            case SQL_DESC_BIND_OFFSET_PTR:
            case SQL_DESC_ROWS_PROCESSED_PTR:
            case SQL_DESC_OCTET_LENGTH_PTR:
            case SQL_DESC_INDICATOR_PTR:
            case SQL_DESC_DATA_PTR:
                return m_buffer;
            default:
                // 1 also suits coded fields: for SQL_DESC_UNNAMED it is SQL_UNNAMED, whereas the
                // parameter descriptor refuses SQL_NAMED.
                return AsPointer(1);
        }
    }

    std::vector<SQLWCHAR> m_name;
    char m_buffer[64] = {};
};

TEST_P(DescriptorFieldMatrixTest, GetAndSetFollowTheMatrix)
{
    const MatrixCase& c = GetParam();
    Descriptor& descriptor = Subject();
    if (DESC_IMPL_ROW == c.kind)
    {
        Orvex::DSI::DSIResultSetColumns columns;
        columns.AddColumn(Column(SQL_INTEGER, 10, "c1"));
        m_ird->PopulateRecords(&columns);
        char out[64] = {};
        SQLINTEGER length = 0;
        const bool readable = (DESC_READ_ONLY == c.access) || (DESC_READ_WRITE == c.access);
        EXPECT_EQ(readable ? SQL_SUCCESS : SQL_ERROR, descriptor.SQLGetDescFieldW(1, c.fieldId, out, sizeof(out), &length));
        EXPECT_EQ(readable ? "" : "HY091", State(descriptor));
        ExpectWidth(c.fieldId, length, readable);
        // The row descriptor is judged by these two ids and not by c.access, and its refusals give
        // HY016 where the other kinds give HY091.
        const bool writable = (SQL_DESC_ARRAY_STATUS_PTR == c.fieldId) || (SQL_DESC_ROWS_PROCESSED_PTR == c.fieldId);
        EXPECT_EQ(writable ? SQL_SUCCESS : SQL_ERROR, descriptor.SQLSetDescFieldW(1, c.fieldId, m_buffer, 0));
        EXPECT_EQ(writable ? "" : "HY016", State(descriptor));
        // Empties the descriptor before columns goes out of scope. The checks above are EXPECTs,
        // so a failed one still gets here.
        m_ird->PopulateRecords(nullptr);
        return;
    }

    ASSERT_EQ(SQL_SUCCESS, Set(descriptor, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER)) << State(descriptor);
    char out[64] = {};
    SQLINTEGER length = 0;
    const bool readable = (DESC_READ_ONLY == c.access) || (DESC_READ_WRITE == c.access);
    EXPECT_EQ(readable ? SQL_SUCCESS : SQL_ERROR, descriptor.SQLGetDescFieldW(1, c.fieldId, out, sizeof(out), &length));
    EXPECT_EQ(readable ? "" : "HY091", State(descriptor));
    ExpectWidth(c.fieldId, length, readable);

    // Write-only fields pass here although the get above had to fail with HY091.
    const bool writable = (DESC_READ_WRITE == c.access) || (DESC_WRITE_ONLY == c.access);
    EXPECT_EQ(writable ? SQL_SUCCESS : SQL_ERROR, descriptor.SQLSetDescFieldW(1, c.fieldId, ValueFor(c.fieldId), SQL_NTS));
    EXPECT_EQ(writable ? "" : "HY091", State(descriptor));
    if (DESC_READ_ONLY == c.access)
    {
        // Absent and read-only fields share HY091, so only the message text tells the two refusals
        // apart.
        EXPECT_NE(std::string::npos, Text(descriptor).find("read-only")) << Text(descriptor);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndField, DescriptorFieldMatrixTest, ::testing::ValuesIn(AllCases()), CaseName);
}
