/*
 * Checks who owns the parts of a table specification and how its constraints behave when cast or
 * copied. The first test passes constraints and columns to a TableSpecification and watches,
 * through WatchedColumns, when they are freed. The second clones both constraint kinds and asks
 * each for the wrong kind, which must throw.
 */
#include "SQLEngine/DSIExt/PrimaryKeyConstraint.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/DSIExt/UniqueConstraint.h"

#include "../AETree/AETableTestNodes.h"

#include <gtest/gtest.h>

using namespace AETestNodes;
using Orvex::SQLEngine::PrimaryKeyConstraint;
using Orvex::SQLEngine::TableConstraint;
using Orvex::SQLEngine::TableSpecification;
using Orvex::SQLEngine::UniqueConstraint;

namespace {

// Columns that report their own destruction.
class WatchedColumns : public DSIResultSetColumns
{
public:
    // The flag is held by reference and written by the destructor, so it has to be declared before
    // whatever owns the columns.
    explicit WatchedColumns(bool& deleted) : m_deleted(deleted) {}
    ~WatchedColumns() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST(TableSpecificationTest, TakesConstraintsAndColumnsAndFreesThemWithTheLastShare)
{
    bool columnsDeleted = false;
    auto* columns = new WatchedColumns(columnsDeleted);
    columns->AddColumn(MakeColumn({"a"}));
    AutoVector<TableConstraint> constraints;
    constraints.push_back(new PrimaryKeyConstraint({1}));
    constraints.push_back(new UniqueConstraint({2, 0}));
    {
        SharedPtr<TableSpecification> newTable(
            new TableSpecification(orvex_wstring(L"k"), orvex_wstring(), orvex_wstring(L"t"), constraints, columns));
        // The specification empties the caller's vector, so the constraints have one owner and are
        // not freed twice.
        EXPECT_TRUE(constraints.empty());
        EXPECT_EQ("k", newTable->GetCatalog().GetAsUTF8());
        EXPECT_TRUE(newTable->GetSchema().IsNull());
        EXPECT_EQ("t", newTable->GetName().GetAsUTF8());
        EXPECT_EQ(columns, newTable->GetColumns());
        ASSERT_EQ(2u, newTable->GetConstraints().size());
        EXPECT_EQ(Orvex::SQLEngine::CONSTRAINT_PRIMARY_KEY, newTable->GetConstraints()[0]->GetConstraintType());
        EXPECT_EQ(Orvex::SQLEngine::CONSTRAINT_UNIQUE, newTable->GetConstraints()[1]->GetConstraintType());
        // Resetting the first pointer leaves `second` as the only share, so the columns must
        // survive it; they go when `second` leaves the scope.
        SharedPtr<TableSpecification> second = newTable;
        newTable.Reset();
        EXPECT_FALSE(columnsDeleted);
    }
    EXPECT_TRUE(columnsDeleted);

    AutoVector<TableConstraint> none;
    // An empty constraint list is valid. The columns object is passed without keeping a pointer,
    // since the specification frees it.
    TableSpecification bare(orvex_wstring(L"k"), orvex_wstring(L"s"), orvex_wstring(L"t"), none, new DSIResultSetColumns());
    EXPECT_TRUE(bare.GetConstraints().empty());
}

TEST(TableSpecificationTest, ConstraintCastsAndClones)
{
    AutoPtr<TableConstraint> unique;
    {
        UniqueConstraint original({2, 0});
        // The clone is taken inside the block so that `original` is already destroyed when the
        // copy's columns are read below.
        unique.Attach(original.Clone());
        EXPECT_EQ(&original, original.GetAsUniqueConstraint());
        EXPECT_EQ("InvalidOperation GetAsPrimaryKeyConstraint DDL/TableConstraint",
            Thrown([&] { original.GetAsPrimaryKeyConstraint(); }));
    }
    // The copy keeps the declared order and outlives its source.
    EXPECT_EQ((std::vector<std::uint16_t>{2, 0}), unique->GetAsUniqueConstraint()->GetUniqueColumns());

    PrimaryKeyConstraint key({3, 1});
    AutoPtr<TableConstraint> keyCopy(key.Clone());
    EXPECT_EQ(Orvex::SQLEngine::CONSTRAINT_PRIMARY_KEY, keyCopy->GetConstraintType());
    EXPECT_EQ((std::vector<std::uint16_t>{3, 1}), keyCopy->GetAsPrimaryKeyConstraint()->GetPrimaryKeyColumns());
    EXPECT_EQ("InvalidOperation GetAsUniqueConstraint DDL/TableConstraint", Thrown([&] { key.GetAsUniqueConstraint(); }));
}

} // namespace
