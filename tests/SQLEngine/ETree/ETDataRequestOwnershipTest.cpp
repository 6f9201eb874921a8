// Who owns what in a data request: requests over a caller's holder, requests made from an SQL type,
// copies, self-assignment and re-aiming. The sanitizer build reports any holder or description
// deleted twice or left behind.

#include "ETThrownText.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;

// Every test starts with an unsigned INTEGER description and a holder made from it, standing for
// objects that a caller owns. Both stay in the fixture's unique_ptr members, so a request that
// deleted one of them would cause a second delete when the fixture is torn down.
class ETDataRequestOwnershipTest : public ::testing::Test
{
protected:
    ETDataRequestOwnershipTest()
    {
        // Holders and descriptions need the type utilities too, whichever test runs first.
        ETTestSupport::EnsureTypeFactories();
        m_type.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_INTEGER, true, TDW_BUFFER_OWNED));
        m_holder.reset(SingletonWrapperT<SqlDataFactory>::s_instance->CreateNewSqlData(m_type.get()));
    }

    // The holder was made from this description, so the description is declared first: members are
    // destroyed in reverse order, and the holder goes before the description it was given.
    std::unique_ptr<SqlTypeMetadata> m_type;
    std::unique_ptr<SqlData> m_holder;
};

TEST_F(ETDataRequestOwnershipTest, EachConstructorOwnsWhatItMade)
{
    ETDataRequest typed(SQL_BIGINT, true);
    EXPECT_TRUE(typed.OwnsSqlData());
    EXPECT_TRUE(typed.OwnsMetadata());
    ASSERT_NE(nullptr, typed.GetMetadata());
    EXPECT_EQ(SQL_BIGINT, typed.GetMetadata()->GetSqlType());
    EXPECT_TRUE(typed.GetMetadata()->IsUnsigned());
    // The request and its holder share one description object. Two separate objects would leave it
    // unclear which of them the request has to delete.
    EXPECT_EQ(typed.GetMetadata(), typed.GetSqlData()->GetMetadata());
    EXPECT_EQ(0, typed.GetOffset());
    EXPECT_EQ(0, typed.GetMaxSize());

    // A request over a caller's holder owns nothing and reports no description of its own,
    // although the holder was made from one. Code that needs the type of such a request must go
    // through GetSqlData()->GetMetadata().
    ETDataRequest borrowed(m_holder.get());
    EXPECT_FALSE(borrowed.OwnsSqlData());
    EXPECT_FALSE(borrowed.OwnsMetadata());
    EXPECT_EQ(m_holder.get(), borrowed.GetSqlData());
    EXPECT_EQ(nullptr, borrowed.GetMetadata());

    // The cast selects the constructor that takes a holder. A null holder is refused there, so no
    // request without a holder comes out of it.
    EXPECT_EQ("InvalidArgument|ETree/ETDataRequest", ThrownPlace([] { ETDataRequest none(static_cast<SqlData*>(nullptr)); }));
}

// What a copy of each kind of request holds: the caller's holder is shared, an own holder is new.
TEST_F(ETDataRequestOwnershipTest, CopiesShareACallersHolderAndMakeTheirOwnOtherwise)
{
    struct Case
    {
        const char* m_name;
        // Makes the request with new and hands it to the caller, which puts it in a unique_ptr at
        // once so that the test can decide which of source and copy dies first.
        std::function<ETDataRequest*()> m_make;
        bool m_sharesHolder;
        bool m_ownsMetadata;
    };
    // The flag after a description says who owns it: with false the request points at the
    // fixture's m_type, with true it makes a private copy that it must delete. Only the first case
    // works on the fixture's holder.
    const std::vector<Case> cases = {
        {"caller's holder", [&] { return new ETDataRequest(m_holder.get()); }, true, false},
        {"from an SQL type", [] { return new ETDataRequest(SQL_BIGINT, false); }, false, true},
        {"borrowed description", [&] { return new ETDataRequest(m_type.get(), false); }, false, false},
        {"private description", [&] { return new ETDataRequest(m_type.get(), true); }, false, true},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ETDataRequest> source(c.m_make());
        // A new request has offset 0 and maximum size 0, so 8 and -1 show that the copy took the
        // values over and did not start from the defaults.
        source->SetOffset(8);
        source->SetMaxSize(-1);
        // In the first case this marks the fixture's own holder as NULL, because the source merely
        // points at it. In the other three it touches a holder that belongs to the source.
        source->GetSqlData()->SetNull(true);
        std::unique_ptr<ETDataRequest> copy(new ETDataRequest(*source));
        EXPECT_EQ(8, copy->GetOffset()) << c.m_name;
        EXPECT_EQ(-1, copy->GetMaxSize()) << c.m_name;
        EXPECT_EQ(c.m_ownsMetadata, copy->OwnsMetadata()) << c.m_name;
        EXPECT_EQ(!c.m_sharesHolder, copy->OwnsSqlData()) << c.m_name;
        if (c.m_sharesHolder)
        {
            EXPECT_EQ(source->GetSqlData(), copy->GetSqlData()) << c.m_name;
            EXPECT_EQ(nullptr, copy->GetMetadata()) << c.m_name;
        }
        else
        {
            EXPECT_NE(source->GetSqlData(), copy->GetSqlData()) << c.m_name;
            // Values are never copied: the new holder is empty, of the same type.
            EXPECT_FALSE(copy->GetSqlData()->IsNull()) << c.m_name;
            EXPECT_EQ(source->GetMetadata()->GetSqlType(), copy->GetMetadata()->GetSqlType()) << c.m_name;
            // A private description is copied again for the copy, so the pointers differ; a
            // borrowed one is passed on, so both requests point at m_type. Two owners of one
            // private description would delete it twice.
            EXPECT_EQ(c.m_ownsMetadata, copy->GetMetadata() != source->GetMetadata()) << c.m_name;
        }
        // Either may go first without taking the other's holder along.
        source.reset();
        // The source is gone by now, so this write would reach freed memory if the copy relied on
        // anything the source owned. In the first case it also clears the NULL flag that was set
        // on the fixture's holder above.
        copy->GetSqlData()->SetNull(false);
        EXPECT_FALSE(copy->GetSqlData()->IsNull()) << c.m_name;
    }
    // The shared holder was set to NULL through the source and cleared through the copy, and the
    // other cases had holders of their own, so the fixture's holder ends as it began.
    EXPECT_FALSE(m_holder->IsNull());
}

TEST_F(ETDataRequestOwnershipTest, AssigningARequestToItselfKeepsItWhole)
{
    ETDataRequest borrowed(m_holder.get());
    // Going through a reference makes the assignment below a real self-assignment without naming
    // the same variable on both sides, which some compilers warn about.
    ETDataRequest& sameBorrowed = borrowed;
    borrowed = sameBorrowed;
    EXPECT_EQ(m_holder.get(), borrowed.GetSqlData());
    EXPECT_FALSE(borrowed.OwnsSqlData());

    // This request owns both its holder and its description. An assignment that released the old
    // content before reading from the right-hand side would read a deleted description here, since
    // both sides are the same object.
    ETDataRequest typed(SQL_VARCHAR, false);
    typed.SetMaxSize(-1);
    ETDataRequest& sameTyped = typed;
    typed = sameTyped;
    ASSERT_NE(nullptr, typed.GetMetadata());
    EXPECT_EQ(SQL_VARCHAR, typed.GetMetadata()->GetSqlType());
    EXPECT_EQ(typed.GetMetadata(), typed.GetSqlData()->GetMetadata());
    EXPECT_EQ(-1, typed.GetMaxSize());
    // Writing a length and reading it back uses the holder itself, so a dangling pointer shows up
    // even if the pointer comparisons above happen to agree.
    typed.GetSqlData()->SetLength(3);
    EXPECT_EQ(3u, typed.GetSqlData()->GetLength());
}

TEST_F(ETDataRequestOwnershipTest, ReAimingReleasesTheOldContentAndStartsAfresh)
{
    struct Case
    {
        const char* m_name;
        std::function<void(ETDataRequest&)> m_reAim;
        bool m_ownsHolder;
        bool m_ownsMetadata;
        // Zero marks the case that ends on the caller's holder, where the request has no
        // description to compare.
        short m_sqlType;
    };
    const std::vector<Case> cases = {
        {"onto a caller's holder", [&](ETDataRequest& r) { r.SetSqlData(m_holder.get()); }, false, false, 0},
        {"onto an SQL type", [](ETDataRequest& r) { r.CreateSqlData(SQL_DOUBLE, false); }, true, true, SQL_DOUBLE},
        {"onto a borrowed description", [&](ETDataRequest& r) { r.CreateSqlData(m_type.get(), false); }, true, false,
            SQL_INTEGER},
        {"onto a private description", [&](ETDataRequest& r) { r.CreateSqlData(m_type.get(), true); }, true, true,
            SQL_INTEGER},
    };
    for (const Case& c : cases)
    {
        // The starting request owns a holder and a description, so re-aiming has something to
        // release in every case, and its VARCHAR type differs from each type expected afterwards.
        ETDataRequest request(SQL_VARCHAR, false);
        // Offset, maximum size and default flag all differ from a new request's values, so a
        // setting that survived the re-aim would be seen.
        request.SetOffset(4);
        request.SetMaxSize(-1);
        request.SetUseDefault(true);
        c.m_reAim(request);
        EXPECT_EQ(0, request.GetOffset()) << c.m_name;
        EXPECT_EQ(0, request.GetMaxSize()) << c.m_name;
        EXPECT_FALSE(request.IsUseDefault()) << c.m_name;
        EXPECT_EQ(c.m_ownsHolder, request.OwnsSqlData()) << c.m_name;
        EXPECT_EQ(c.m_ownsMetadata, request.OwnsMetadata()) << c.m_name;
        if (0 == c.m_sqlType)
        {
            EXPECT_EQ(m_holder.get(), request.GetSqlData()) << c.m_name;
            EXPECT_EQ(nullptr, request.GetMetadata()) << c.m_name;
        }
        else
        {
            EXPECT_EQ(c.m_sqlType, request.GetSqlData()->GetMetadata()->GetSqlType()) << c.m_name;
        }
    }
}

TEST_F(ETDataRequestOwnershipTest, AFailedReAimLeavesTheRequestAsItWas)
{
    ETDataRequest request(m_type.get(), false);
    SqlData* before = request.GetSqlData();
    request.SetOffset(4);
    // Both calls must check their argument before they release or reset anything. The holder,
    // description and offset compared below would otherwise already be gone or cleared when the
    // exception leaves the call.
    EXPECT_EQ("InvalidArgument|ETree/ETDataRequest", ThrownPlace([&] { request.CreateSqlData(nullptr, true); }));
    EXPECT_EQ("InvalidArgument|ETree/ETDataRequest", ThrownPlace([&] { request.SetSqlData(nullptr); }));
    EXPECT_EQ(before, request.GetSqlData());
    EXPECT_EQ(m_type.get(), request.GetMetadata());
    EXPECT_EQ(4, request.GetOffset());
}

} // namespace
