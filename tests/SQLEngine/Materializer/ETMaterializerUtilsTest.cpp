// When two type descriptions count as one type, so that no conversion goes between them; where a
// relation's columns start inside joins, and which column references follow a relation onto the
// execution node put over it.

#include "../AETree/AEValueTestNodes.h"
#include "../ETree/ETScriptedRelation.h"
#include "../ETree/ETValueTestSupport.h"

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

#include "SQLEngine/Materializer/ETMaterializerUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvex::SQLEngine::ETMaterializerUtils;
using Orvex::Support::SqlTypeMetadata;

using Adjust = std::function<void(SqlTypeMetadata&)>;

// Builds metadata for one SQL type and then lets the adjuster change it. The factories have to be
// registered before the singleton is dereferenced. An empty adjuster, written {} in the table,
// tests false and leaves the factory defaults alone.
std::unique_ptr<SqlTypeMetadata> Type(short sqlType, const Adjust& adjust)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<SqlTypeMetadata> type(
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED));
    if (adjust)
    {
        adjust(*type);
    }
    return type;
}

// The lambda captures by value because it is stored in the case table and runs long after this
// call has returned.
Adjust Length(SQLULEN length)
{
    return [length](SqlTypeMetadata& t) { t.SetLengthOrIntervalPrecision(length); };
}
Adjust Encoding(Orvex::Support::EncodingType encoding)
{
    return [encoding](SqlTypeMetadata& t) { t.SetEncoding(encoding); };
}
// Sets both values, since the length only separates two character types once they carry a user
// type.
Adjust UserTypeAndLength(unsigned short userType, SQLULEN length)
{
    return [userType, length](SqlTypeMetadata& t) {
        t.SetUserDataType(userType);
        t.SetLengthOrIntervalPrecision(length);
    };
}
Adjust PrecisionScale(short precision, short scale)
{
    return [precision, scale](SqlTypeMetadata& t) {
        t.SetPrecision(precision);
        t.SetScale(scale);
    };
}
// The leading precision of an interval goes through the same setter as a character length, while
// the precision of its seconds has a setter of its own.
Adjust LeadingAndPrecision(SQLULEN leading, short precision)
{
    return [leading, precision](SqlTypeMetadata& t) {
        t.SetLengthOrIntervalPrecision(leading);
        t.SetPrecision(precision);
    };
}

// One comparison: each side is a type code plus an optional adjustment of its metadata.
struct EqualityCase
{
    const char* m_name;
    short m_aType;
    Adjust m_a;
    short m_bType;
    Adjust m_b;
    bool m_expected;
};

class ETMaterializerUtilsEqualityTest : public testing::TestWithParam<EqualityCase>
{
};

TEST_P(ETMaterializerUtilsEqualityTest, DecidesByTheTypeFamilysRule)
{
    const EqualityCase& c = GetParam();
    auto a = Type(c.m_aType, c.m_a);
    auto b = Type(c.m_bType, c.m_b);
    EXPECT_EQ(c.m_expected, ETMaterializerUtils::IsMetadataEqual(*a, *b));
}

// What separates two types depends on the family. Plain VARCHAR ignores lengths (10 equals 200)
// but not encodings; with user type 7 the lengths 10 and 20 do differ. BINARY goes by length,
// DECIMAL by scale, intervals by leading precision and timestamps by fractional precision. The
// table is filled during static initialisation, so it holds only functions; the metadata is
// created when a test runs.
const std::vector<EqualityCase> EQUALITY_CASES = {
    {"SameInteger", SQL_INTEGER, {}, SQL_INTEGER, {}, true},
    {"IntegerAgainstBigInt", SQL_INTEGER, {}, SQL_BIGINT, {}, false},
    {"IntegerAgainstUnsigned", SQL_INTEGER, {}, SQL_INTEGER, [](SqlTypeMetadata& t) { t.SetIsUnsigned(true); }, false},
    {"UserTypeDiffers", SQL_INTEGER, {}, SQL_INTEGER, UserTypeAndLength(7, 4), false},
    {"VarCharLengthsIgnored", SQL_VARCHAR, Length(10), SQL_VARCHAR, Length(200), true},
    {"VarCharEncodingsDiffer", SQL_VARCHAR, Encoding(Orvex::Support::ENC_UTF_8), SQL_VARCHAR,
        Encoding(Orvex::Support::ENC_LATIN1), false},
    {"VarCharAgainstWVarChar", SQL_VARCHAR, {}, SQL_WVARCHAR, {}, false},
    {"UserCharTypeByLength", SQL_VARCHAR, UserTypeAndLength(7, 10), SQL_VARCHAR, UserTypeAndLength(7, 20), false},
    {"UserCharTypeSameLength", SQL_VARCHAR, UserTypeAndLength(7, 10), SQL_VARCHAR, UserTypeAndLength(7, 10), true},
    {"BinaryLengthsDiffer", SQL_BINARY, Length(4), SQL_BINARY, Length(8), false},
    {"BinarySameLength", SQL_BINARY, Length(4), SQL_BINARY, Length(4), true},
    {"DecimalScalesDiffer", SQL_DECIMAL, PrecisionScale(10, 2), SQL_DECIMAL, PrecisionScale(10, 3), false},
    {"DecimalSame", SQL_DECIMAL, PrecisionScale(10, 2), SQL_DECIMAL, PrecisionScale(10, 2), true},
    {"IntervalLeadingDiffers", SQL_INTERVAL_DAY, LeadingAndPrecision(2, 0), SQL_INTERVAL_DAY,
        LeadingAndPrecision(3, 0), false},
    {"IntervalSame", SQL_INTERVAL_DAY_TO_SECOND, LeadingAndPrecision(2, 3), SQL_INTERVAL_DAY_TO_SECOND,
        LeadingAndPrecision(2, 3), true},
    {"TimestampPrecisionDiffers", SQL_TYPE_TIMESTAMP, [](SqlTypeMetadata& t) { t.SetPrecision(3); },
        SQL_TYPE_TIMESTAMP, [](SqlTypeMetadata& t) { t.SetPrecision(6); }, false},
};

// GoogleTest puts the case name into the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, ETMaterializerUtilsEqualityTest, testing::ValuesIn(EQUALITY_CASES),
    [](const testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.m_name); });

namespace SE = Orvex::SQLEngine;
using AERelationPtr = Orvex::Support::AutoPtr<SE::AERelationalExpr>;
using AEConditionPtr = Orvex::Support::AutoPtr<SE::AEBooleanExpr>;
using AEValuePtr = Orvex::Support::SharedPtr<SE::AEValueExpr>;

// Three-column tables t1, t2, t3, each materialized as an execution node of its own, and the
// column references and conditions of trees built over them.
class ETMaterializerUtilsReferencesTest : public testing::Test
{
protected:
    // Ties each table to its execution node. GetColumnOffset is given an execution node, not a
    // table, so without this link it could not find t1, t2 or t3 in a tree.
    void SetUp() override
    {
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
        m_t1->SetMaterializedExpr(&m_et1);
        m_t2->SetMaterializedExpr(&m_et2);
        m_t3->SetMaterializedExpr(&m_et3);
    }

    static AETestNodes::FakeTable* Table(const char* name)
    {
        return new AETestNodes::FakeTable("c", "s", name, {{"a"}, {"b"}, {"c"}});
    }
    // Keeps a shared reference in m_refs, so the returned raw pointer remains valid while the test
    // inspects the column. Row wraps the same pointer in a second SharedPtr, which relies on the
    // reference count living in the node itself.
    SE::AEColumn* Col(AETestNodes::FakeTable* table, std::uint16_t column)
    {
        m_refs.push_back(AETestNodes::MakeColumnRef(table, column));
        return m_refs.back()->GetAsColumn();
    }
    static Orvex::Support::AutoPtr<SE::AEValueList> Row(SE::AEColumn* column)
    {
        Orvex::Support::AutoPtr<SE::AEValueList> row(new SE::AEValueList());
        row->AddNode(AEValuePtr(column));
        return row;
    }
    // A comparison takes a row of values on each side, so both columns are wrapped in one-element
    // lists. The condition receives the address of m_handler, which is declared before m_tree and
    // therefore outlives it.
    AEConditionPtr Equal(SE::AEColumn* left, SE::AEColumn* right)
    {
        return AEConditionPtr(new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, Row(left), Row(right)));
    }

    SE::DSIExtCoercionHandler m_handler;
    // The tree stores plain addresses of these nodes. They are declared before m_tree, so they are
    // destroyed after it.
    ETTestSupport::ETScriptedRelation m_et1{"et1"};
    ETTestSupport::ETScriptedRelation m_et2{"et2"};
    ETTestSupport::ETScriptedRelation m_et3{"et3"};
    ETTestSupport::ETScriptedRelation m_target{"target"};
    std::vector<AEValuePtr> m_refs;
    AETestNodes::FakeTable* m_t1 = Table("t1");
    AETestNodes::FakeTable* m_t2 = Table("t2");
    AETestNodes::FakeTable* m_t3 = Table("t3");
    // Takes the tables over once a test builds a tree of them.
    AERelationPtr m_tree;
};

// (t1 JOIN (SELECT FROM t2)) CROSS JOIN t3, the join materialized as the target.
TEST_F(ETMaterializerUtilsReferencesTest, ColumnOffsetsAddTheColumnsLeftOfTheRelation)
{
    // The raw pointers to the selection and the join are kept because ownership passes into the
    // tree, yet both still need their execution nodes set below.
    auto* selection = new SE::AESelect(AERelationPtr(m_t2), Equal(Col(m_t2, 0), Col(m_t2, 1)));
    auto* join = new SE::AEJoin(SE::AE_INNER_JOIN, AERelationPtr(m_t1), AERelationPtr(selection),
        Equal(Col(m_t1, 0), Col(m_t2, 0)));
    m_tree.Attach(new SE::AECrossJoin(AERelationPtr(join), AERelationPtr(m_t3)));
    ETTestSupport::ETScriptedRelation selected("selected");
    ETTestSupport::ETScriptedRelation unknown("unknown");
    selection->SetMaterializedExpr(&selected);
    join->SetMaterializedExpr(&m_target);

    // m_start is the value the offset holds before the call and m_offset the value expected after
    // it, since the function adds to its argument.
    struct Case
    {
        const char* m_name;
        SE::ETRelationalExpr* m_target;
        std::uint16_t m_start;
        bool m_found;
        std::uint16_t m_offset;
    };
    // Every table has three columns. t2 starts after t1, at 3, and the selection over it adds
    // nothing. t3 starts after the whole join, at 3 + 3 = 6, so a start of 10 becomes 16. The join
    // itself is matched before its operands are searched and stays at 0. When nothing is found the
    // start value is left as it was: 2 stays 2.
    const std::vector<Case> cases{
        {"left of everything", &m_et1, 0, true, 0},
        {"right of a join, through a selection", &m_et2, 0, true, 3},
        {"the selection itself", &selected, 0, true, 3},
        {"right of a cross join, added to the start", &m_et3, 10, true, 16},
        {"a join found before its operands", &m_target, 0, true, 0},
        {"not in the tree", &unknown, 2, false, 2},
        {"no execution node", nullptr, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        std::uint16_t offset = c.m_start;
        EXPECT_EQ(c.m_found, ETMaterializerUtils::GetColumnOffset(m_tree.Get(), c.m_target, offset));
        EXPECT_EQ(c.m_offset, offset);
    }
    // Only joins and selections are looked into.
    std::uint16_t offset = 0;
    EXPECT_FALSE(ETMaterializerUtils::GetColumnOffset(Col(m_t1, 0), &m_et1, offset));
}

// SELECT ... FROM t1 JOIN (t2 CROSS JOIN t3) ON ... WHERE ..., with an execution node put over
// the cross join: references to t2 and t3 move onto it, t3's columns after t2's three.
TEST_F(ETMaterializerUtilsReferencesTest, ReferencesBelowTheRelationMoveOntoTheTarget)
{
    auto* cross = new SE::AECrossJoin(AERelationPtr(m_t2), AERelationPtr(m_t3));
    // Kept to show later that a condition inside the skipped join is left alone.
    SE::AEColumn* inJoinCondition = Col(m_t3, 1);
    auto* join = new SE::AEJoin(
        SE::AE_INNER_JOIN, AERelationPtr(m_t1), AERelationPtr(cross), Equal(Col(m_t1, 0), inJoinCondition));
    SE::AEColumn* t3ByName = Col(m_t3, 2);
    SE::AEColumn* t1Column = Col(m_t1, 0);
    SE::AEColumn* t2ByNode = Col(m_t2, 1);
    SE::AEColumn* alreadyMoved = Col(m_t3, 0);
    // This reference already points at the execution node of t2, so it has to be recognised by
    // that node and not by its table.
    t2ByNode->SetMaterializedRelationalExpr(&m_et2);
    // Already on the target with column number 0. Shifting it again by the three columns of t2
    // would wrongly give 3.
    alreadyMoved->SetMaterializedRelationalExpr(&m_target);
    // Two-value rows put all four references under the one condition of the selection, so a single
    // walk meets each kind.
    Orvex::Support::AutoPtr<SE::AEValueList> left(new SE::AEValueList());
    left->AddNode(AEValuePtr(t3ByName));
    left->AddNode(AEValuePtr(t2ByNode));
    Orvex::Support::AutoPtr<SE::AEValueList> right(new SE::AEValueList());
    right->AddNode(AEValuePtr(t1Column));
    right->AddNode(AEValuePtr(alreadyMoved));
    m_tree.Attach(new SE::AESelect(AERelationPtr(join),
        AEConditionPtr(new SE::AEComparison(&m_handler, SE::SE_COMP_EQUAL, std::move(left), std::move(right)))));
    cross->SetMaterializedExpr(&m_target);
    // A copy of the join condition, outside the tree.
    SE::AEColumn* inCopy = Col(m_t3, 1);
    AEConditionPtr copy = Equal(Col(m_t1, 1), inCopy);

    // The first call walks the tree but leaves out the join, whose condition must keep its old
    // references. The second starts at a bare condition with nothing to skip, which is how a copy
    // of that condition gets updated.
    ETMaterializerUtils::UpdateColumnReferences(m_tree.Get(), join, cross, &m_target);
    ETMaterializerUtils::UpdateColumnReferences(copy.Get(), nullptr, cross, &m_target);

    struct Case
    {
        const char* m_name;
        SE::AEColumn* m_column;
        SE::ETRelationalExpr* m_relation;
        std::uint16_t m_number;
    };
    // A moved reference gets the start of its table within the cross join plus its old number: t3
    // column 2 becomes 3 + 2 = 5, t3 column 1 becomes 4, and t2 column 1 stays 1 because t2 comes
    // first. A reference that was not moved keeps its number and still has a null relation.
    const std::vector<Case> cases{
        {"t3 read through its table", t3ByName, &m_target, 5},
        {"t2 read through its execution node", t2ByNode, &m_target, 1},
        {"t3 in the condition copy", inCopy, &m_target, 4},
        {"the outer side", t1Column, nullptr, 0},
        {"already on the target", alreadyMoved, &m_target, 0},
        {"inside the skipped join", inJoinCondition, nullptr, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_relation, c.m_column->GetMaterializedRelationalExpr());
        EXPECT_EQ(c.m_number, c.m_column->GetColumnNum());
    }
}

} // namespace
