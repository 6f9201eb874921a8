// A sort or cache over an outer join keeps only the start of each long value and reads the rest
// again through the joined row's bookmark, after the join has run to its end: rows whose one side
// was NULL-extended, and rows met before the join's last state, must still read back whole.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "ETScriptedRelation.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETSort.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};

// A value well past the 256 bytes a copied row keeps, told apart by its id at both ends.
std::string LongValue(const std::string& id)
{
    return id + std::string(700 + 61 * static_cast<std::size_t>(id.back() - '0'), id[0]) + id;
}

// The current row's column read in pieces of `piece` bytes (-1: whole), joined; "NULL" for NULL.
std::string ReadValue(ETRelationalExpr& relation, std::uint16_t column, short sqlType, std::intptr_t piece)
{
    std::string value;
    auto request = MakeRequest(sqlType, 0, piece);
    for (;;)
    {
        request->SetOffset(static_cast<std::intptr_t>(value.size()));
        const bool more = relation.RetrieveData(column, *request);
        value += Shown(*request);
        if (!more)
        {
            return value;
        }
    }
}

// key = key on column 0 of both operands; UNKNOWN when either is NULL.
class KeysMeet : public ETBooleanExpr
{
public:
    KeysMeet(ETRelationalExpr* left, ETRelationalExpr* right) : m_left(left), m_right(right) {}

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_COMPARISON; }
    unsigned int GetChildCount() const override { return 0; }
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("KeysMeet"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("KeysMeet"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() override { return true; }
    ETBoolean Evaluate() override
    {
        const std::string left = ReadValue(*m_left, 0, SQL_VARCHAR, -1);
        const std::string right = ReadValue(*m_right, 0, SQL_VARCHAR, -1);
        if ("NULL" == left || "NULL" == right)
        {
            return ET_UNKNOWN;
        }
        return (left == right) ? ET_TRUE : ET_FALSE;
    }

private:
    ETRelationalExpr* m_left;
    ETRelationalExpr* m_right;
};

enum class OuterKind
{
    Left,
    Right,
    Full
};

// Operand rows as (key, id); the row's long value is LongValue(id). The last row of each side
// meets no one, so the join ends on a NULL-extended row.
const std::vector<std::pair<const char*, const char*>> LEFT_ROWS = {
    {"k1", "L0"}, {"k2", "L1"}, {"k1", "L2"}, {nullptr, "L3"}};
const std::vector<std::pair<const char*, const char*>> RIGHT_ROWS = {
    {"k1", "R0"}, {"k3", "R1"}, {"k1", "R2"}, {nullptr, "R3"}};

struct CopyCase
{
    const char* m_name;
    OuterKind m_kind;
    // Joined rows in join order, as "left id|right id", "-" for a NULL-extended side.
    std::vector<std::string> m_rows;
};

void PrintTo(const CopyCase& copyCase, std::ostream* out)
{
    *out << copyCase.m_name;
}

class OuterJoinCopyTest : public ::testing::TestWithParam<CopyCase>
{
protected:
    OuterJoinCopyTest() : m_storage(Orvex::DSI::MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    static ETScriptedRelation* MakeOperand(
        const char* name, const std::vector<std::pair<const char*, const char*>>& rows, std::vector<std::string>& keep)
    {
        ETScriptedRelation* relation = new ETScriptedRelation(name, ET_NT_TABLE, 2);
        for (const auto& row : rows)
        {
            keep.push_back(LongValue(row.second));
            relation->AddRow({row.first, keep.back().c_str()});
        }
        return relation;
    }

    // (key, long value) of the left operand, then of the right one.
    AutoPtr<ETRelationalExpr> MakeJoin()
    {
        ETScriptedRelation* left = MakeOperand("left", LEFT_ROWS, m_values);
        ETScriptedRelation* right = MakeOperand("right", RIGHT_ROWS, m_values);
        AutoPtr<ETBooleanExpr> condition(new KeysMeet(left, right));
        AutoPtr<ETRelationalExpr> leftPtr(left);
        AutoPtr<ETRelationalExpr> rightPtr(right);
        switch (GetParam().m_kind)
        {
            case OuterKind::Left:
                return AutoPtr<ETRelationalExpr>(
                    new ETLeftOuterJoin(std::move(leftPtr), std::move(rightPtr), std::move(condition)));
            case OuterKind::Right:
                return AutoPtr<ETRelationalExpr>(
                    new ETRightOuterJoin(std::move(leftPtr), std::move(rightPtr), std::move(condition)));
            case OuterKind::Full:
            default:
                return AutoPtr<ETRelationalExpr>(
                    new ETFullOuterJoin(std::move(leftPtr), std::move(rightPtr), std::move(condition)));
        }
    }

    static AutoPtr<Orvex::DSI::IColumns> Columns()
    {
        return AutoPtr<Orvex::DSI::IColumns>(Orvex::DSI::Test::MakeColumns(
            {{SQL_VARCHAR, 20}, {SQL_LONGVARCHAR, 100000}, {SQL_VARCHAR, 20}, {SQL_LONGVARCHAR, 100000}})
                                                 .release());
    }

    // The expected row "key|value|key|value" of a joined row given as "left id|right id".
    static std::string Expected(const std::string& ids)
    {
        const std::string leftId = ids.substr(0, ids.find('|'));
        const std::string rightId = ids.substr(ids.find('|') + 1);
        auto side = [](const std::string& id, const std::vector<std::pair<const char*, const char*>>& rows) {
            for (const auto& row : rows)
            {
                if (id == row.second)
                {
                    return std::string(row.first ? row.first : "NULL") + "|" + LongValue(id);
                }
            }
            return std::string("NULL|NULL");
        };
        return side(leftId, LEFT_ROWS) + "|" + side(rightId, RIGHT_ROWS);
    }

    // Every pass over the copying operator, values whole and in pieces of 300 bytes; rows sorted
    // when `anyOrder`.
    static void ExpectRows(ETRelationalExpr& copier, bool anyOrder)
    {
        std::vector<std::string> expected;
        for (const std::string& ids : GetParam().m_rows)
        {
            expected.push_back(Expected(ids));
        }
        if (anyOrder)
        {
            std::sort(expected.begin(), expected.end());
        }
        for (std::intptr_t piece : {std::intptr_t(-1), std::intptr_t(300)})
        {
            copier.Reset();
            std::vector<std::string> rows;
            while (copier.Move(NEXT))
            {
                rows.push_back(ReadValue(copier, 0, SQL_VARCHAR, -1) + "|" +
                    ReadValue(copier, 1, SQL_LONGVARCHAR, piece) + "|" + ReadValue(copier, 2, SQL_VARCHAR, -1) + "|" +
                    ReadValue(copier, 3, SQL_LONGVARCHAR, piece));
            }
            if (anyOrder)
            {
                std::sort(rows.begin(), rows.end());
            }
            ASSERT_EQ(expected.size(), rows.size()) << "pieces of " << piece;
            for (std::size_t row = 0; row < rows.size(); ++row)
            {
                // Long texts: name the row and the lengths rather than print them.
                EXPECT_TRUE(expected[row] == rows[row]) << "row " << row << " in pieces of " << piece << ": "
                                                        << rows[row].size() << " bytes for "
                                                        << expected[row].size();
            }
        }
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    Orvex::DSI::Test::StorageEnvironment m_storage;
    std::atomic<bool> m_cancel{false};
    std::vector<std::string> m_values;
};

TEST_P(OuterJoinCopyTest, ACacheReadsEveryLongValueBackWhole)
{
    ETRelationalCache cache(MakeJoin(), Columns(), m_cancel);
    cache.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ExpectRows(cache, false);
}

TEST_P(OuterJoinCopyTest, ASortReadsEveryLongValueBackWhole)
{
    DSIExtDataEngineContext context(&m_objects.m_statement);
    // Descending on the right key, so that rows are read back in another order than joined.
    ETSort sort(MakeJoin(), Columns(), {SESortSpec{2, false}}, m_cancel, &context);
    sort.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ExpectRows(sort, true);
}

INSTANTIATE_TEST_SUITE_P(OuterJoins, OuterJoinCopyTest,
    ::testing::Values(CopyCase{"Left", OuterKind::Left, {"L0|R0", "L0|R2", "L1|-", "L2|R0", "L2|R2", "L3|-"}},
        CopyCase{"Right", OuterKind::Right, {"L0|R0", "L2|R0", "-|R1", "L0|R2", "L2|R2", "-|R3"}},
        CopyCase{"Full", OuterKind::Full, {"L0|R0", "L0|R2", "L1|-", "L2|R0", "L2|R2", "L3|-", "-|R1", "-|R3"}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.m_name); });

} // namespace
